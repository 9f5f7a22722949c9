#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "models/Social/Friend.h"

namespace eng {
class Action;
class ColorLayer;
class TextLabel;
}  // namespace eng

/// The friend box ("friendBoxLayer.ccbi"): the player whose card fought
/// beside the team (or a player the friend search found), an offer to send
/// that player a friend request (command 273), and the way on to the next
/// screen of the campaign, dungeon or search flow. A screen of the main
/// scene, or a popup over the dungeon scene (battle types 2 and 10) that
/// leaves the title bar alone and does not slide in. Modal: it swallows
/// every touch (priority -1).
///
/// The player record is the stage model's current friend, not retained:
/// a box without one (or whose record is gone) shows no player and every
/// button leads on. Leaving after a battle takes one road whatever button
/// or answer led to it: the dungeon's clear information, the battle-ready
/// screen after exploring, else the stage list after a fast battle or the
/// level list. Reference-counted; owned by its scene.
class FriendBoxLayer : public BaseLayer,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public eng::NodeLoadedListener,
                       public AlertBoxDelegate {
public:
    static constexpr int kTouchPriority = -1;
    /// The OK button that sends the request.
    static constexpr int kSendTag = 1;
    /// The battle's reinforcing player (any other type is a search result).
    static constexpr int kReinforceType = 1;
    /// Dungeon battles: the box is a popup over the dungeon scene.
    static constexpr int kDungeonBattle = 2;
    static constexpr int kDungeonEventBattle = 10;
    static constexpr float kActionSeconds = 0.1f;
    static constexpr std::uint8_t kMaskOpacity = 160;

    static FriendBoxLayer* create() { return eng::make<FriendBoxLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~FriendBoxLayer() override;

    /// The popup's opening: the mask fades in and the box scales to 1 (0.1 s).
    void playShowAction();
    /// For the caller to run: the box scales to 0 and the mask fades out
    /// together (0.1 s).
    eng::Action* hideAction();
    /// "onClickOK": tag 1 sends the request; otherwise leads on.
    void onClickOK(eng::Object* sender);
    /// "onClickCancel": leads on.
    void onClickCancel(eng::Object* sender);
    /// OK of the failure alert: leads on.
    void onClickAlertOK() override;
    /// Answer 273: `u8 result` (0: sent); another value (or none) shows
    /// the failure alert.
    void doSentDone(eng::Object* answer);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    void registerWithTouchDispatcher() override;
    /// Takes every touch: nothing under the box reacts.
    bool ccTouchBegan(eng::Touch* touch) override;

    /// The player shown, or null once the record is gone (or there was none).
    Friend* getFriend() const { return friend_.get(); }

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _cardHeadNode = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _cardTypeLabel = nullptr;
    eng::TextLabel* _lastLoginLabel = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _subTitleLabel = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::Node* _menu2Node = nullptr;

private:
    static bool inDungeon();
    void showFriend(Friend* player);
    bool isReinforcement() const;
    /// The road on after a battle: the dungeon, the battle-ready screen of
    /// an exploration, else the level list (the chapter list after a fast
    /// start when `byFastBattle`).
    void leave(bool byFastBattle);
    /// Back to the friend search.
    void toSearch();
    void sendRequest();

    eng::WeakRef<Friend> friend_;
};

using FriendBoxLayerLoader = eng::LayerLoaderFor<FriendBoxLayer>;
