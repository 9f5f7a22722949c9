#pragma once
#include <string>

#include "View/Social/FriendListScreen.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

namespace eng {
class TextLabel;
}  // namespace eng

/// The friend search ("findFriendLayer.ccbi"), a content screen of the main
/// scene that slides in: the friend requests waiting for the role's answer
/// (a touched one opens the action popup of kind 1), the role's own search
/// id, a field for another player's search id and the search button
/// (command 272, `str playerId | str searchId`). A player found (answer `u8
/// found | friend record`) becomes the campaign's current friend, marked as
/// a search result, and the screen switches to the friend box, which comes
/// back here. The title menu's one entry refuses every request (command
/// 274, op 0). Reference-counted; owned by the main scene while it is the
/// current screen.
class FindFriendLayer : public FriendListScreen,
                        public eng::MemberAssigner,
                        public eng::SelectorResolver,
                        public eng::NodeLoadedListener,
                        public eng::EditBoxDelegate,
                        public TitleMenuDelegate {
public:
    /// At most this many characters fit a search id.
    static constexpr int kSearchIdMaxLength = 12;
    /// The list is this much lower than the usual one, under the search bar.
    static constexpr float kListHeightLess = 50;

    static FindFriendLayer* create() { return eng::make<FindFriendLayer>(); }
    ~FindFriendLayer() override;

    /// "onClickSearch": the role's own id and a full friend list each
    /// alert instead; an empty field sends nothing.
    void onClickSearch(eng::Object* sender);
    /// Answer 272.
    void doGetFriend(eng::Object* answer);
    /// Refuses every request listed (command 274, op 0, the requesters in
    /// list order, kept in the select list); none listed: "got6" at once.
    void menuDelegate(int tag) override;
    /// "got6": unless the server refused, the answered requests (the current
    /// friend and the select list) leave the model's requests; then redraws
    /// and closes the action popup.
    void reloadView(eng::Object* posted);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    void textChanged(eng::EditBox* box, const std::string& text) override;

    virtual eng::TextLabel* getRollIdLabel() const { return _roleIdLabel; }
    virtual void setRollIdLabel(eng::TextLabel* value) { _roleIdLabel = value; }
    virtual eng::Node* getSearchBar() const { return _searchBar; }
    virtual void setSearchBar(eng::Node* value) { _searchBar = value; }
    /// The typed search id.
    virtual const std::string& getSearchID() const { return searchID_; }
    virtual void setSearchID(const std::string& value) { searchID_ = value; }
    /// The search field; null before the layout has loaded.
    virtual eng::EditBox* getInput() const { return input_; }

    eng::TextLabel* _roleIdLabel = nullptr;
    eng::Node* _searchBar = nullptr;

protected:
    int popupKind() const override;
    bool showsSearchId() const override { return false; }

private:
    std::string searchID_;
    eng::EditBox* input_ = nullptr;
};

using FindFriendLayerLoader = eng::LayerLoaderFor<FindFriendLayer>;
