/*
 * Shows one player in a popup and carries its button presses to the server and back. An open
 * function reads the layout, fills it from the player and starts the opening motion. A press that
 * sends a request notes its command in pending_, and the answer is acted on only while that
 * command is pending. A successful answer changes the model, lets other screens know and closes
 * the popup, while a refused one leaves it open. Once closing_ is set, further presses do nothing.
 */
#include "View/FiveMonster/FiveMonsterInfoNode.h"

#include "View/FiveMonster/FiveMonsterApplyLayer.h"
#include "View/FiveMonster/FiveMonsterPCLNode.h"
#include "View/PopupMotion.h"
#include "View/PopupOnScene.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr const char* kLayout = "fiveMonsterInfoNode.ccbi";

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

void alert(const char* key)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(ScreenText::text(key).c_str(), nullptr);
}

/// True when the answer's result byte is there and not 0.
bool succeeded(eng::Object* answer, const char* what)
{
    // The result has three cases: missing is logged and fails, 0 fails without a log line, and any
    // other value succeeds.
    const auto result = AnswerBody::resultOf(answer);
    if (!result) eng::log("FiveMonsterInfoNode %s: the answer has no result byte; nothing changes", what);
    return result && *result != 0;
}

}  // namespace

FiveMonsterInfoNode::~FiveMonsterInfoNode()
{
    // The answers are observed with this object as the target, so the registrations must go before
    // the object does.
    eng::Notifications::shared().forgetAll(this);
}

FiveMonsterInfoNode* FiveMonsterInfoNode::readOnRunning()
{
    return addPopupOnScene<FiveMonsterInfoNode>(kLayout, kZ, "FiveMonsterInfoNode");
}

FiveMonsterInfoNode* FiveMonsterInfoNode::openForMember(Fives* member)
{
    // A null player is caught before the layout is read, so no empty popup is left on the scene.
    FiveMonsterInfoNode* popup = member != nullptr ? readOnRunning() : nullptr;
    if (popup == nullptr) return nullptr;
    // onNodeLoaded clears curFives_, so a member set before the layout has loaded would be lost.
    popup->initWithFives(member);
    popup->playAction();
    return popup;
}

FiveMonsterInfoNode* FiveMonsterInfoNode::openForApplicant(Fives* applicant)
{
    FiveMonsterInfoNode* popup = applicant != nullptr ? readOnRunning() : nullptr;
    if (popup == nullptr) return nullptr;
    popup->initWithApplyFives(applicant);
    popup->playAction();
    return popup;
}

void FiveMonsterInfoNode::setCurFives(Fives* value)
{
    curFives_ = value;
}

bool FiveMonsterInfoNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    for (int k = 0; k < kSlots; ++k) {
        // Layout names count from 1 and the array from 0: "_pos1" goes to _pos[0] and "_pos5" to
        // _pos[4].
        if (bind(("_pos" + std::to_string(k + 1)).c_str(), _pos[k])) return true;
    }
    return bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel) || bind("_mask", _mask) ||
           bind("_alertNode", _alertNode) || bind("_alertMenu1", _alertMenu1) || bind("_alertMenu2", _alertMenu2) ||
           bind("_menuNode1", _menuNode1) || bind("_menuNode2", _menuNode2) || bind("_leftText", _leftText) ||
           bind("_exitBtn", _exitBtn);
}

eng::MenuSelector FiveMonsterInfoNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &FiveMonsterInfoNode::onClickOK},
                             {"onClickCancel", &FiveMonsterInfoNode::onClickCancel},
                             {"onClickIn", &FiveMonsterInfoNode::onClickIn},
                             {"onClickOut", &FiveMonsterInfoNode::onClickOut}});
}

void FiveMonsterInfoNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    for (eng::Menu* menu : {_alertMenu1, _alertMenu2}) {
        // The menus stand at -142, ahead of the popup's own -141; otherwise the popup would
        // swallow the touches meant for its buttons.
        if (menu != nullptr) menu->setPriority(kMenuPriority);
    }
    PopupMotion::prepare(_mask, _alertNode);
    operation_ = kRefuse;
    curFives_ = nullptr;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    observeCommand(this, kCmdFiveDecideApply, &FiveMonsterInfoNode::doGotResult);
    observeCommand(this, kCmdFiveLeave, &FiveMonsterInfoNode::doLeaveDone);
    observeCommand(this, kCmdFiveKick, &FiveMonsterInfoNode::doKickDone);
}

bool FiveMonsterInfoNode::ccTouchBegan(eng::Touch*)
{
    return true;
}

// Shared by members and applicants. The player must not be null; both callers check that first.
void FiveMonsterInfoNode::showPlayer(Fives* player)
{
    ScreenText::setText(_nameLabel, TextValue::of(player->getName()));
    ScreenText::setText(_levelLabel, std::to_string(player->getLevel()));
    // The cards get the same priority as the buttons, so they too come before the popup's own
    // touch handling.
    FiveMonsterPCLNode::showCards(player->getCardList(), _pos, kMenuPriority);
}

void FiveMonsterInfoNode::initWithFives(Fives* member)
{
    if (member == nullptr) return;
    setCurFives(member);
    showPlayer(member);
    // The button has three cases. The role looking at itself may leave (text_info_162), the leader
    // looking at another member may remove them (text_info_161), and an ordinary member looking at
    // another sees text_info_162 on a disabled button.
    const bool self = FiveMonsterModel::isSelf(member);
    const bool leader = model()->isLeader();
    if (_exitBtn != nullptr) _exitBtn->setEnabled(self || leader);
    ScreenText::setText(_leftText, ScreenText::text(!self && leader ? "text_info_161" : "text_info_162"));
}

void FiveMonsterInfoNode::initWithApplyFives(Fives* applicant)
{
    if (applicant == nullptr) return;
    // curFives_ stays null here, which makes onClickOK do nothing. The accept and refuse buttons
    // take the applicant from the model's getCurFive, so the model must already point at the
    // player shown.
    showPlayer(applicant);
    ScreenText::show(_menuNode1, false);
    ScreenText::show(_menuNode2, true);
}

void FiveMonsterInfoNode::playAction()
{
    PopupMotion::open(_mask, _alertNode);
}

void FiveMonsterInfoNode::removeMe()
{
    // Cancel and a late answer can both ask for closing; only the first starts the motion, so
    // detach runs once.
    if (closing_) return;
    closing_ = true;
    PopupMotion::close(_mask, _alertNode, [this] { detach(true); });
}

void FiveMonsterInfoNode::onClickOK(eng::Object*)
{
    Fives* member = curFives_.get();
    if (closing_ || member == nullptr) return;
    // A team that has signed up is frozen: this check stands before both branches, so it blocks
    // removing a member as well as leaving.
    if (model()->getHasSignUp()) {
        alert("alert_info_116");
        return;
    }
    const bool self = FiveMonsterModel::isSelf(member);
    if (model()->isLeader()) {
        if (!self) {
            pending_ = kCmdFiveKick;
            model()->FiveKickMate(TextValue::of(member->getRoleID()));
            return;
        }
        // A leader can leave only a team with nobody else in it: a list of 2 gives the alert, a
        // list of 1 falls through to the leave request.
        if (model()->getTeamMate()->size() > 1) {
            alert("alert_info_109");
            return;
        }
    } else if (!self) {
        // Only the leader acts on another member; the button is off for it.
        return;
    }
    // Set before the request goes out, so that doLeaveDone recognises the answer.
    pending_ = kCmdFiveLeave;
    model()->FiveLeaveTeam();
}

void FiveMonsterInfoNode::onClickCancel(eng::Object*)
{
    removeMe();
}

void FiveMonsterInfoNode::onClickIn(eng::Object*)
{
    decide(kAccept);
}

void FiveMonsterInfoNode::onClickOut(eng::Object*)
{
    decide(kRefuse);
}

void FiveMonsterInfoNode::decide(int operation)
{
    Fives* applicant = model()->getCurFive();
    // Only the leader decides applications; the server refuses anyone else
    // too, so a member's press is spared the round trip.
    if (closing_ || applicant == nullptr || !model()->isLeader()) return;
    // Kept until the answer comes, because doGotResult takes from it whether the applicant was
    // accepted or refused.
    operation_ = operation;
    pending_ = kCmdFiveDecideApply;
    model()->FiveDecideApply(TextValue::of(applicant->getRoleID()), operation == kAccept);
}

void FiveMonsterInfoNode::doGotResult(eng::Object* answer)
{
    // Skips an answer this popup is not waiting for. pending_ is then cleared before the result is
    // read, so a second answer to the same request is ignored even when the first was a refusal.
    if (pending_ != kCmdFiveDecideApply) return;
    pending_ = 0;
    if (!succeeded(answer, "decision")) return;
    // The model is settled before the refresh, so the list is not redrawn from the old state. If
    // another layer is current, the cast gives null and just the refresh is skipped.
    model()->settleApplicant(operation_ == kAccept);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (auto* screen = main != nullptr ? dynamic_cast<FiveMonsterApplyLayer*>(main->getCurLayer()) : nullptr)
        screen->refresh();
    removeMe();
}

void FiveMonsterInfoNode::doLeaveDone(eng::Object* answer)
{
    if (pending_ != kCmdFiveLeave) return;
    pending_ = 0;
    if (!succeeded(answer, "leave")) return;
    // The team is dropped from the model before the post, so observers that read the model find
    // the new state.
    model()->forgetTeam();
    curFives_ = nullptr;
    eng::Notifications::shared().post(kPostFiveTeamLeft);
    removeMe();
}

void FiveMonsterInfoNode::doKickDone(eng::Object* answer)
{
    if (pending_ != kCmdFiveKick) return;
    pending_ = 0;
    if (!succeeded(answer, "kick")) return;
    // The role id is read from curFives_, so the removal must come before the reference is
    // cleared. The outcome of removeMate is dropped on purpose: the post and the closing follow
    // even if the model no longer had that member.
    if (curFives_ != nullptr) (void)model()->removeMate(TextValue::of(curFives_->getRoleID()));
    curFives_ = nullptr;
    eng::Notifications::shared().post(kPostFiveMemberKicked);
    removeMe();
}
