#pragma once
#include <string>

#include "View/Social/FriendListScreen.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// The friend list ("myFriendsLayer.ccbi"), a content screen of the main
/// scene that slides in: every friend with its search id, a touched one
/// opening the action popup of kind 2, and the count of friends against the
/// role's limit in the title bar. Reference-counted; owned by the main
/// scene while it is the current screen.
class MyFriendsLayer : public FriendListScreen, public eng::NodeLoadedListener {
public:
    static MyFriendsLayer* create() { return eng::make<MyFriendsLayer>(); }
    ~MyFriendsLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// "got7": the current friend leaves the model's list when still there;
    /// redraws, rebuilds the campaign's helpers, closes the action popup,
    /// refreshes the count and alerts.
    void reloadView(eng::Object* posted);
    /// The count: the friends shown against the role's limit.
    const char* textLeftInfoLabel() override;

protected:
    int popupKind() const override;
    bool showsSearchId() const override { return true; }

private:
    std::string leftInfo_;
};

using MyFriendsLayerLoader = eng::LayerLoaderFor<MyFriendsLayer>;
