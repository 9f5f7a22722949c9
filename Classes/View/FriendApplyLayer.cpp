/*
 * Shows one player in a popup with the buttons that fit the case: friend request, friend, guild
 * member or guild applicant. openFor stores the player in the friend model, reads the layout, adds
 * the popup to the main scene and calls prepareLayer, which takes the player back from the model.
 * The button handlers send commands about that player, and the answers observed since loading come
 * back to doGetResult, doSentDone and doTransferDone. Transfer and kick first ask through the
 * alert box, whose OK arrives in onClickAlertOK.
 */
#include "View/FriendApplyLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/Guild/GuildMemberLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::setText;
using ScreenText::show;
using ScreenText::text;

constexpr const char* kLayout = "friendApplyLayer.ccbi";
constexpr const char* kCardHeadLayout = "cardHeadNode.ccbi";
constexpr int kTapCardDetail = 1;
// Battle types, set by challenge() in both the stage and the battle model.
constexpr int kFriendPk = 3;
constexpr int kGuildPk = 4;
// Values of pendingConfirm_: the question the alert box is asking.
constexpr int kConfirmTransfer = 1;
constexpr int kConfirmKick = 2;
// A post above these may not hand the leadership over, or kick.
constexpr int kTransferPost = 0;
constexpr int kKickPost = 1;
// Indexed by post, 0 to 4; showGroups checks the range before it reads a name.
const char* const kPostNames[] = {kGuildPost1, kGuildPost2, kGuildPost3, kGuildPost4, kGuildPost5};

void enable(eng::MenuItem* button, bool enabled)
{
    if (button != nullptr) button->setEnabled(enabled);
}

/// The result byte of a raw answer, read from a copy: other observers of
/// the same answer read the body after this one.
unsigned char resultOf(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    // An answer that is no text counts as 0, which the callers take as a failure, leaving the
    // popup as it is.
    if (body == nullptr) return result;
    eng::Ref<eng::Text> copy = body->clone();
    if (!ParseUtil::readByte(*copy, result)) eng::log("FriendApplyLayer: answer without its result byte");
    return result;
}

}  // namespace

FriendApplyLayer::~FriendApplyLayer()
{
    // The notification centre is shared and outlives the popup; an observer left behind would be
    // called on a deleted object.
    eng::Notifications::shared().forgetAll(this);
}

FriendApplyLayer* FriendApplyLayer::openFor(Friend* player, int kind)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr || player == nullptr) {
        eng::log("FriendApplyLayer: no main scene or player; the popup stays shut");
        return nullptr;
    }
    // Has to happen before prepareLayer, which takes the player from the model and not as an
    // argument.
    FriendModel::sharedFriendModel()->setCurFriend(player);
    auto* popup = eng::LayoutReader().readAs<FriendApplyLayer>(kLayout);
    if (popup == nullptr) {
        eng::log("FriendApplyLayer: %s could not be read; the popup stays shut", kLayout);
        return nullptr;
    }
    // This tag is the one shown() looks for, so closeShown() can find the popup without a stored
    // pointer.
    main->add(popup, kZ, kTag);
    popup->prepareLayer(kind);
    return popup;
}

FriendApplyLayer* FriendApplyLayer::shown()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return nullptr;
    // The alert box shares the tag: look for the popup among them.
    for (eng::Node* child : main->children()) {
        auto* popup = dynamic_cast<FriendApplyLayer*>(child);
        // Both tests count: the type rules out an alert box with the same tag, the tag a popup of
        // this type added under another one.
        if (popup != nullptr && popup->tag() == kTag) return popup;
    }
    return nullptr;
}

void FriendApplyLayer::closeShown()
{
    if (FriendApplyLayer* popup = shown()) popup->playActionRemove();
}

bool FriendApplyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_cardHeadNode", _cardHeadNode) ||
           bind("_nameLabel", _nameLabel) || bind("_cardTypeLabel", _cardTypeLabel) ||
           bind("_lastLoginLabel", _lastLoginLabel) || bind("_lvLabel", _lvLabel) || bind("_menu1Node", _menu1Node) ||
           bind("_menu2Node", _menu2Node) || bind("_menu3Node", _menu3Node) || bind("_menu4Node", _menu4Node) ||
           bind("_menu5Node", _menu5Node) || bind("_alertMenu1", _alertMenu1) || bind("_alertMenu2", _alertMenu2) ||
           bind("_alertMenu3", _alertMenu3) || bind("_alertMenu4", _alertMenu4) || bind("_alertMenu5", _alertMenu5) ||
           bind("_transferBtn", _transferBtn) || bind("_kickBtn", _kickBtn) || bind("_pKInGuildBtn", _pKInGuildBtn) ||
           bind("_friendInGuildBtn", _friendInGuildBtn);
}

eng::MenuSelector FriendApplyLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &FriendApplyLayer::onClickOK},
                             {"onClickOKInGuild", &FriendApplyLayer::onClickOKInGuild},
                             {"onClickDelete", &FriendApplyLayer::onClickDelete},
                             {"onClickCancel", &FriendApplyLayer::onClickCancel},
                             {"onClickRemove", &FriendApplyLayer::onClickRemove},
                             {"onClickPK", &FriendApplyLayer::onClickPK},
                             {"onClickPKInGuild", &FriendApplyLayer::onClickPKInGuild},
                             {"onClickApply", &FriendApplyLayer::onClickApply},
                             {"onClickDoNotApply", &FriendApplyLayer::onClickDoNotApply},
                             {"onClickTransfer", &FriendApplyLayer::onClickTransfer},
                             {"onClickKick", &FriendApplyLayer::onClickKick}});
}

void FriendApplyLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    // Only these three answers are handled here. The popup does not itself react to the answers to
    // a kick, a friend removal or a challenge.
    observeCommand(this, kCmdGuildDecideApply, &FriendApplyLayer::doGetResult);
    observeCommand(this, kCmdFriendRequest, &FriendApplyLayer::doSentDone);
    observeCommand(this, kCmdGuildTransfer, &FriendApplyLayer::doTransferDone);
}

void FriendApplyLayer::registerWithTouchDispatcher()
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Together with ccTouchBegan, which claims each touch, this keeps touches from listeners asked
    // later, so the screen behind the popup does not react.
    setSwallowsTouches(true);
    BaseLayer::registerWithTouchDispatcher();
}

bool FriendApplyLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void FriendApplyLayer::prepareLayer(int kind)
{
    kind_ = kind;
    // Taken once when the popup is prepared. The commands name this player, even if the model's
    // current friend changes while the popup is open.
    player_ = FriendModel::sharedFriendModel()->getCurFriend();
    Friend* player = player_.get();
    if (player != nullptr) {
        if (_cardHeadNode != nullptr && player->getFriendCard() != nullptr) {
            auto* head = eng::LayoutReader().readAs<CardHeadNode>(kCardHeadLayout);
            // The head is added only when it could be read and filled; otherwise the popup still
            // opens, without a head.
            if (head != nullptr && head->initWithCard(player->getFriendCard(), kTapCardDetail, kMenuPriority)) {
                _cardHeadNode->add(head);
            } else {
                eng::log("FriendApplyLayer: the player's card head could not be shown");
            }
        }
        setText(_nameLabel, TextValue::of(player->getFriendName()));
        setText(_lvLabel, eng::formatString("Lv.%d", player->getFriendLV()));
        setText(_lastLoginLabel, text(kBoxInfo5) + TextValue::of(player->getFriendLastOnlineTime()));
    }
    showGroups();
    // Comes after showGroups and only for a guild member, since the buttons it guards belong to
    // that form.
    if (kind_ == kKindGuildMember) guardGuildButtons();
    for (eng::Menu* menu : {_alertMenu1, _alertMenu2, _alertMenu3, _alertMenu4, _alertMenu5}) {
        // The layer claims each touch it is offered, so the menus need a priority of their own;
        // asked after the layer, their buttons would get no touches.
        if (menu != nullptr) menu->setPriority(kMenuPriority);
    }
    // The start of the opening motion: playAction grows the content from 0 to 1 and fades the mask
    // in from 0. Without these two resets the motion would start from the layout's own values.
    if (_contentNode != nullptr) _contentNode->setScale(0);
    if (_mask != nullptr) _mask->setOpacity(0);
    playAction();
}

void FriendApplyLayer::showGroups()
{
    show(_menu1Node, kind_ == kKindRequest);
    show(_menu2Node, kind_ == kKindFriend);
    // A guild member is the one kind that shows two button groups, 3 and 5; the other kinds show
    // one each.
    show(_menu3Node, kind_ == kKindGuildMember);
    show(_menu5Node, kind_ == kKindGuildMember);
    show(_menu4Node, kind_ == kKindGuildApplicant);
    show(_cardTypeLabel, kind_ != kKindGuildApplicant);
    if (kind_ == kKindRequest) setText(_cardTypeLabel, text(kBoxInfo1));
    if (kind_ == kKindFriend) setText(_cardTypeLabel, text(kBoxInfo2));
    if (kind_ == kKindGuildMember) {
        // Without a player the post is -1 and the caption stays empty, as it does for a post of 5
        // or more. Post 2 shows kGuildPost3, because the names count from 1.
        const int post = player_ != nullptr ? player_->getMemberPost() : -1;
        setText(_cardTypeLabel, post >= 0 && post < 5 ? text(kPostNames[post]) : std::string());
    }
}

void FriendApplyLayer::guardGuildButtons()
{
    const int myPost = GuildModel::sharedGuildModel()->getMyPost();
    // A lower number means more rights: post 0 may transfer and kick, post 1 may only kick, and
    // from post 2 on both buttons are off.
    enable(_transferBtn, myPost <= kTransferPost);
    enable(_kickBtn, myPost <= kKickPost);
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // The ids are compared as text. If either player is missing the result is false, and the
    // buttons stay as the posts set them.
    const bool self = me != nullptr && player_ != nullptr &&
                      TextValue::of(player_->getFriendId()) == TextValue::of(me->getPlayerId());
    if (!self) return;
    // Runs after the post checks and overrides them: even a leader can't challenge, befriend,
    // transfer to or kick themselves.
    for (eng::MenuItem* button : {_pKInGuildBtn, _friendInGuildBtn, _transferBtn, _kickBtn}) enable(button, false);
}

void FriendApplyLayer::playAction()
{
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kActionSeconds, kMaskOpacity));
    if (_contentNode != nullptr) _contentNode->run(eng::ScaleTo::create(kActionSeconds, 1));
}

void FriendApplyLayer::playActionRemove()
{
    // The layer stops claiming touches as soon as the closing starts, not when it ends.
    setTouchEnabled(false);
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kActionSeconds, 0));
    // Without a content node the popup shrinks as a whole, so the sequence below has a target in
    // either case.
    eng::Node* content = _contentNode != nullptr ? _contentNode : this;
    // The sequence runs on the popup although the scaling acts on the content, because RemoveSelf
    // removes the node that runs it. As the last step it waits until the shrinking is over.
    run(eng::Sequence::create(
        {eng::OnTarget::create(content, eng::ScaleTo::create(kActionSeconds, 0)), eng::RemoveSelf::create()}));
}

// Sends the body shared by removal, challenge, friend request, transfer and kick: the own player
// id, then the id of the player shown. The order is part of the message. Without a player a text
// is still written, so the body keeps its two fields.
void FriendApplyLayer::sendAboutShown(short command)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, player_ != nullptr ? TextValue::of(player_->getFriendId()) : std::string());
    SocketClient::shareSocketClient()->sendData(command, body);
}

void FriendApplyLayer::answerRequest(int op)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    // The request may have left the list while the popup was open. Then nothing is sent, and only
    // the notice that the requests changed goes out.
    if (!model->getRequestList()->contains(model->getCurFriend())) {
        eng::Notifications::shared().post(kPostFriendRequestsChanged);
        return;
    }
    // The model answers requests in lists, so a single one is wrapped in a list of one.
    eng::List* one = eng::List::create();
    one->push(player_.get());
    model->answerRequests(op, one);
}

void FriendApplyLayer::onClickOK(eng::Object*)
{
    answerRequest(1);
}

void FriendApplyLayer::onClickDelete(eng::Object*)
{
    answerRequest(0);
}

void FriendApplyLayer::onClickRemove(eng::Object*)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    // The same check as for requests: a player no longer in the friend list is reported as removed
    // at once, without asking the server.
    if (!model->getFriendList()->contains(model->getCurFriend())) {
        eng::Notifications::shared().post(kPostFriendRemoved);
        return;
    }
    sendAboutShown(kCmdRemoveFriend);
}

void FriendApplyLayer::challenge(int battleType)
{
    StageModel* stages = StageModel::sharedStageModel();
    // Both models get the same battle type before the command goes out, so they agree when the
    // answer arrives.
    stages->setStageType(battleType);
    BattleModel::shareBattleModel()->setBattleType(battleType);
    // Clears what an earlier stage or friend battle may have left, so that the challenge does not
    // run with an old friend, level or stage.
    stages->setCurFriend(nullptr);
    stages->setCurLevel(nullptr);
    stages->setCurStage(nullptr);
    sendAboutShown(kCmdFriendPk);
}

void FriendApplyLayer::onClickPK(eng::Object*)
{
    challenge(kFriendPk);
}

void FriendApplyLayer::onClickPKInGuild(eng::Object*)
{
    challenge(kGuildPk);
}

void FriendApplyLayer::onClickOKInGuild(eng::Object*)
{
    sendAboutShown(kCmdFriendRequest);
}

void FriendApplyLayer::onClickTransfer(eng::Object*)
{
    // Noted before the box opens, because onClickAlertOK serves both questions and has no other
    // way to tell them apart.
    pendingConfirm_ = kConfirmTransfer;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(kAlertInfo58, 2, this);
    }
}

void FriendApplyLayer::onClickKick(eng::Object*)
{
    pendingConfirm_ = kConfirmKick;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(kAlertInfo59, 2, this);
    }
}

void FriendApplyLayer::onClickAlertOK()
{
    // The field holds one value, so at most one of the two commands is sent.
    if (pendingConfirm_ == kConfirmTransfer) sendAboutShown(kCmdGuildTransfer);
    if (pendingConfirm_ == kConfirmKick) sendAboutShown(kCmdGuildKick);
}

void FriendApplyLayer::decideApplication(int accept)
{
    std::string body = RequestBody::withPlayerId();
    // The decision byte stands before the player's id, which is why this body is built here and
    // not by sendAboutShown. Accepting writes 1, refusing 0.
    ParseUtil::writeByte(body, accept);
    ParseUtil::writeString(body, player_ != nullptr ? TextValue::of(player_->getFriendId()) : std::string());
    SocketClient::shareSocketClient()->sendData(kCmdGuildDecideApply, body);
}

void FriendApplyLayer::onClickApply(eng::Object*)
{
    decideApplication(1);
}

void FriendApplyLayer::onClickDoNotApply(eng::Object*)
{
    decideApplication(0);
}

void FriendApplyLayer::onClickCancel(eng::Object*)
{
    playActionRemove();
}

void FriendApplyLayer::doSentDone(eng::Object* answer)
{
    if (resultOf(answer) == 0) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    // The alert appears only while the guild member list is the current screen; elsewhere a
    // successful answer changes nothing here. The popup stays open in both cases.
    if (main != nullptr && dynamic_cast<GuildMemberLayer*>(main->getCurLayer()) != nullptr) {
        main->showAlertBox(kAlertInfo57, nullptr);
    }
}

void FriendApplyLayer::doGetResult(eng::Object* answer)
{
    if (resultOf(answer) == 0) return;
    // The guild model takes the applicant out of its list; the popup goes at once.
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->removeByTag(kApplyMarkTag);
    }
    // Stays last: detaching can release the popup, so no member may be used after it. Unlike the
    // cancel button, this plays no closing motion.
    detach();
}

void FriendApplyLayer::doTransferDone(eng::Object* answer)
{
    // A refused transfer leaves the popup open, so the player can try again or cancel.
    if (resultOf(answer) == 0) return;
    playActionRemove();
}
