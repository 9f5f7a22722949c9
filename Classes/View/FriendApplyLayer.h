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
class ColorLayer;
class Menu;
class MenuItem;
class TextLabel;
}  // namespace eng

/// The action popup about one player ("friendApplyLayer.ccbi") over the
/// main scene (z 980, tag 1001): accept or refuse a friend request (kind
/// 1), remove or challenge a friend (kind 2), befriend, challenge, kick or
/// hand the leadership to a guild member (kind 3), accept or refuse a guild
/// applicant (kind 4). Modal: it swallows every touch at priority -133, its
/// menus sit at -134. The player is the friend model's current friend when
/// prepareLayer runs. Reference-counted; owned by the main scene.
class FriendApplyLayer : public BaseLayer,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener,
                         public AlertBoxDelegate {
public:
    static constexpr int kKindRequest = 1;
    static constexpr int kKindFriend = 2;
    static constexpr int kKindGuildMember = 3;
    static constexpr int kKindGuildApplicant = 4;
    static constexpr int kZ = 980;
    static constexpr int kTag = 1001;
    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuPriority = -134;
    static constexpr float kActionSeconds = 0.1f;
    static constexpr std::uint8_t kMaskOpacity = 160;
    /// The main scene's child a decided guild application takes away.
    static constexpr int kApplyMarkTag = 197;

    static FriendApplyLayer* create() { return eng::make<FriendApplyLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~FriendApplyLayer() override;

    /// Makes `player` the friend model's current friend and opens the popup
    /// of `kind` over the main scene; null (with a log line) without a main
    /// scene or layout.
    static FriendApplyLayer* openFor(Friend* player, int kind);
    /// The popup open on the main scene, or null.
    static FriendApplyLayer* shown();
    /// Plays the closing of the popup open on the main scene, if any.
    static void closeShown();

    /// Shows the current friend with the button groups of `kind` and opens.
    void prepareLayer(int kind);
    /// The opening: the mask fades to 160 and the panel scales to 1 (0.1 s).
    void playAction();
    /// The closing: the panel scales to 0 and the mask fades out (0.1 s),
    /// then the popup removes itself.
    void playActionRemove();

    /// Kind 1: accept (op 1) or refuse (op 0) the request by command 274
    /// while it is still listed; otherwise "got6".
    void onClickOK(eng::Object* sender);
    void onClickDelete(eng::Object* sender);
    /// Kind 2: remove the friend by command 275 while listed; otherwise "got7".
    void onClickRemove(eng::Object* sender);
    /// Friendly PK (battle type 3) with a friend, or (4) with a guild member.
    void onClickPK(eng::Object* sender);
    void onClickPKInGuild(eng::Object* sender);
    /// Kind 3: ask the member to become friends (command 273).
    void onClickOKInGuild(eng::Object* sender);
    /// Kind 3: the confirmation to hand over the leadership, or to kick.
    void onClickTransfer(eng::Object* sender);
    void onClickKick(eng::Object* sender);
    /// Kind 4: accept (1) or refuse (0) the application by command 328.
    void onClickApply(eng::Object* sender);
    void onClickDoNotApply(eng::Object* sender);
    void onClickCancel(eng::Object* sender);
    /// OK of the confirmation: command 340 (transfer) or 332 (kick).
    void onClickAlertOK() override;

    /// Answer 273: `u8 result`; sent from the guild member list it alerts.
    void doSentDone(eng::Object* answer);
    /// Answer 328: `u8 ok | str id`; a decided application closes at once.
    void doGetResult(eng::Object* answer);
    /// Answer 340: `u8 ok | ...`; a handed-over leadership closes.
    void doTransferDone(eng::Object* answer);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    void registerWithTouchDispatcher() override;
    /// Takes every touch: nothing under the popup reacts.
    bool ccTouchBegan(eng::Touch* touch) override;

    /// The player shown, or null before prepareLayer.
    Friend* getFriend() const { return player_.get(); }
    int getKind() const { return kind_; }
    /// 1 transfer, 2 kick, 0 none.
    int getPendingConfirm() const { return pendingConfirm_; }

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _cardHeadNode = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _cardTypeLabel = nullptr;
    eng::TextLabel* _lastLoginLabel = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::Node* _menu2Node = nullptr;
    eng::Node* _menu3Node = nullptr;
    eng::Node* _menu4Node = nullptr;
    eng::Node* _menu5Node = nullptr;
    eng::Menu* _alertMenu1 = nullptr;
    eng::Menu* _alertMenu2 = nullptr;
    eng::Menu* _alertMenu3 = nullptr;
    eng::Menu* _alertMenu4 = nullptr;
    eng::Menu* _alertMenu5 = nullptr;
    eng::MenuItem* _transferBtn = nullptr;
    eng::MenuItem* _kickBtn = nullptr;
    eng::MenuItem* _pKInGuildBtn = nullptr;
    eng::MenuItem* _friendInGuildBtn = nullptr;

private:
    void showGroups();
    void guardGuildButtons();
    void answerRequest(int op);
    void challenge(int battleType);
    void decideApplication(int accept);
    /// Sends `command` with the player id and the shown player's id.
    void sendAboutShown(short command);

    eng::Ref<Friend> player_;
    int kind_ = 0;
    int pendingConfirm_ = 0;
};

using FriendApplyLayerLoader = eng::LayerLoaderFor<FriendApplyLayer>;
