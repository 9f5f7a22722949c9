/*
 * Draws the team room from the shared FiveMonsterModel and sends the player's choices on as
 * requests, screen changes or popups. onNodeLoaded fills the screen once and then starts
 * observing; from there the notifications redraw just the parts they concern, reading the model
 * again instead of the notification's object. The sign-up takes a longer path: onClickGo asks,
 * onClickAlertOK sends, and doGotApply records the result in the model, which changes what the
 * next tap on the same button does. Helpers that index the slot arrays take their limit from
 * shownCount.
 */
#include "View/FiveMonster/FiveMonsterReadyLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/Card/CardNode.h"
#include "View/FiveMonster/FiveMonsterEncourageLayer.h"
#include "View/FiveMonster/FiveMonsterInfoNode.h"
#include "View/FiveMonster/FiveMonsterRound1Layer.h"
#include "View/FiveMonster/FiveMonsterRound2Layer.h"
#include "View/FiveMonster/FiveMonsterRound3Layer.h"
#include "View/PopupOnScene.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::setText;
using ScreenText::show;
using ScreenText::text;

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// Keeps every loop index inside the slot arrays, whatever the model holds: a null list gives 0,
// three entries give 3, seven give 5.
std::size_t shownCount(eng::List* list)
{
    const std::size_t count = list != nullptr ? list->size() : 0;
    constexpr auto slots = static_cast<std::size_t>(FiveMonsterReadyLayer::kSlots);
    return count < slots ? count : slots;
}

bool isEmpty(eng::List* list)
{
    return list == nullptr || list->size() == 0;
}

// Empty when there is no player yet. Callers have to treat that as "unknown" and not compare it as
// if it were an id.
std::string ownId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
}

/// My own member entry, or null when I am not among the members.
Fives* ownEntry()
{
    const std::string self = ownId();
    eng::List* members = model()->getTeamMate();
    // Without this check an empty own id would match a member whose id is also empty.
    if (self.empty() || members == nullptr) return nullptr;
    for (std::size_t k = 0; k < members->size(); ++k) {
        auto* member = members->at<Fives>(k);
        if (member != nullptr && TextValue::of(member->getRoleID()) == self) return member;
    }
    return nullptr;
}

// Both showAction and onClickGo ask here, so the button's caption and what a tap does follow the
// same rule. With kLastSignUpPhase at 2, phase 3 counts as under way even for a team that has not
// signed up.
bool signedUpOrUnderWay()
{
    return model()->getHasSignUp() || model()->getFiveMatchStatus() > FiveMonsterReadyLayer::kLastSignUpPhase;
}

// Plain messages pass no delegate, so closing one does not reach onClickAlertOK and cannot send a
// sign-up. Only the question in onClickGo passes this layer, with two buttons. With no running
// scene the message is dropped.
void alert(const std::string& message, AlertBoxDelegate* delegate = nullptr, int buttons = 1)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(message.c_str(), buttons, delegate);
}

/// Opens the tournament popup `T` from `layout` on the running scene at `z`.
template <class T>
void openPopup(const char* layout, int z)
{
    if (T* popup = addPopupOnScene<T>(layout, z, "FiveMonsterReadyLayer")) popup->playAction();
}

}  // namespace

FiveMonsterReadyLayer::~FiveMonsterReadyLayer()
{
    // The observers are registered with this layer's address; left in place, a later notification
    // would call into a destroyed object.
    eng::Notifications::shared().forgetAll(this);
}

bool FiveMonsterReadyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The layout numbers its slots from 1, so "_card3" is bound to _card[2]. The first name that
    // matches ends the search.
    for (int k = 0; k < kSlots; ++k) {
        const std::string n = std::to_string(k + 1);
        if (bind(("_name" + n).c_str(), _name[k]) || bind(("_card" + n).c_str(), _card[k]) ||
            bind(("_node" + n).c_str(), _node[k]) || bind(("_add" + n).c_str(), _add[k]) ||
            bind(("_tableCard" + n).c_str(), _tableCard[k])) {
            return true;
        }
    }
    return bind("_label1", _label1) || bind("_label2", _label2) || bind("_idLabel", _idLabel) ||
           bind("_keyLabel", _keyLabel) || bind("_menu1Node", _menu1Node) || bind("_btnName", _btnName);
}

eng::MenuSelector FiveMonsterReadyLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickGo", &FiveMonsterReadyLayer::onClickGo},
                             {"onClickBtn1", &FiveMonsterReadyLayer::onClickBtn1},
                             {"onClickBtn2", &FiveMonsterReadyLayer::onClickBtn2},
                             {"onClickBtn3", &FiveMonsterReadyLayer::onClickBtn3},
                             {"onClickBtn4", &FiveMonsterReadyLayer::onClickBtn4},
                             {"onClickBtn5", &FiveMonsterReadyLayer::onClickBtn5}});
}

void FiveMonsterReadyLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, text("title_five_1"), "FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi");
    // These steps only read the model and write to nodes that are already bound, so the screen is
    // filled before the base class slides it in.
    showLineUp();
    showMembers();
    setText(_label1, placementText(model()->getBestStatus()));
    setText(_label2, placementText(model()->getLastStatus()));
    showTeamCodes();
    showAction();
    if (TitleLayer* bar = ScreenTitle::bar(); bar != nullptr) {
        // The encourage popup needs a line-up and a team to raise.
        if (isEmpty(model()->getMyCards()) || isEmpty(model()->getTeamMate())) bar->setSwordEnable(false);
    }
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications& centre = eng::Notifications::shared();
    // Three different events share doInfoReset, because leaving, a kick and a new member list each
    // can change which slots are taken. The three round notifications have a handler each, since
    // each opens its own popup.
    centre.observe(this, &FiveMonsterReadyLayer::doGotTeamList, kPostFiveTeamList);
    centre.observe(this, &FiveMonsterReadyLayer::doGotEnhance, kPostFiveEncouraged);
    centre.observe(this, &FiveMonsterReadyLayer::doInfoReset, kPostFiveTeamLeft);
    centre.observe(this, &FiveMonsterReadyLayer::doInfoReset, kPostFiveMemberKicked);
    centre.observe(this, &FiveMonsterReadyLayer::doInfoReset, kPostFiveTeamMates);
    centre.observe(this, &FiveMonsterReadyLayer::doGotRoundInfo, kPostFiveRound1);
    centre.observe(this, &FiveMonsterReadyLayer::doGotRound2Info, kPostFiveRound2);
    centre.observe(this, &FiveMonsterReadyLayer::doGotRound3Info, kPostFiveRound3);
    observeCommand(this, kCmdFiveSignUp, &FiveMonsterReadyLayer::doGotApply);
    observeCommand(this, kCmdFiveCurrentRound, &FiveMonsterReadyLayer::doGotInfo);
}

// For example 2 gives its own text, 3 and 63 give the number with the suffix, and 0, 64 or a
// negative value gives "---".
std::string FiveMonsterReadyLayer::placementText(int placement)
{
    if (placement == 1) return text("text_info_165");
    if (placement == 2) return text("text_info_164");
    if (placement >= 3 && placement <= kLastNumberedPlacement) return std::to_string(placement) + text("text_info_163");
    return kNone;
}

// Adds a card widget to each filled slot without emptying the slot first, which fits its single
// call from onNodeLoaded. A second call would stack new widgets over the old ones.
void FiveMonsterReadyLayer::showLineUp()
{
    eng::List* cards = model()->getMyCards();
    for (std::size_t k = 0; k < shownCount(cards); ++k) {
        auto* card = cards->at<Card>(k);
        eng::Sprite* slot = _tableCard[k];
        if (card == nullptr || slot == nullptr) continue;
        auto* widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
        if (widget == nullptr) {
            eng::log("FiveMonsterReadyLayer: cardNode.ccbi could not be read; slot %d stays empty",
                     static_cast<int>(k + 1));
            continue;
        }
        // The reset comes before the widget is filled, so the widget reads the card as it stands
        // afterwards. It acts on the model's own card object, not on a copy made here.
        card->resetBattleData();
        widget->initWithDataTable(card);
        // With the anchor at the lower left corner, the widget's origin coincides with the slot's
        // origin and it covers the slot from there.
        widget->setAnchorPoint(eng::Point(0, 0));
        slot->add(widget);
    }
}

// Touches only slots that have a member and never hides one. A redraw after the team has shrunk
// therefore depends on doInfoReset clearing all slots beforehand.
void FiveMonsterReadyLayer::showMembers()
{
    eng::List* members = model()->getTeamMate();
    for (std::size_t k = 0; k < shownCount(members); ++k) {
        auto* member = members->at<Fives>(k);
        if (member == nullptr) continue;
        show(_node[k], true);
        setText(_add[k], eng::formatString("+%d", member->getEncourage()));
        setText(_name[k], TextValue::of(member->getName()));
        // The evolve icon is added only when showImageOrFrame reports success, so it does not end
        // up on a slot whose head picture is missing. Head 1203 asks for "1203_head.png".
        if (_card[k] != nullptr &&
            PictureUtil::showImageOrFrame(_card[k], eng::formatString("%d_head.png", member->getHead()))) {
            CardHeadNode::addEvolveIcon(_card[k], member->getEvolveStatus());
        }
    }
}

void FiveMonsterReadyLayer::showTeamCodes()
{
    setText(_idLabel, std::to_string(model()->getTeamID()));
    const std::string key = TextValue::of(model()->getTeamKey());
    // A team without a join key shows "---" instead of a blank label; the id above is written as
    // it is, even when 0.
    setText(_keyLabel, key.empty() ? std::string(kNone) : key);
}

void FiveMonsterReadyLayer::showAction()
{
    // Tested before the leader check, because asking for the current round is open to all members
    // while signing up is not.
    if (signedUpOrUnderWay()) {
        setText(_btnName, text("text_info_166"));
        show(_menu1Node, true);
        return;
    }
    // Only the leader signs the team up; the others see no action.
    const std::string leader = TextValue::of(model()->getLeaderId());
    // An empty leader id hides the button too; otherwise it would equal an empty own id and offer
    // the sign-up to someone unknown.
    if (leader.empty() || leader != ownId()) show(_menu1Node, false);
}

void FiveMonsterReadyLayer::onClickGo(eng::Object*)
{
    if (signedUpOrUnderWay()) {
        SocketClient::shareSocketClient()->sendData(kCmdFiveCurrentRound, RequestBody::withPlayerId());
        return;
    }
    // Nothing is sent yet: the answer to this question comes back through onClickAlertOK.
    alert(text("text_info_171"), this, 2);
}

void FiveMonsterReadyLayer::onClickAlertOK()
{
    // The team id is appended after what withPlayerId wrote, and that order is part of the
    // request's format.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, model()->getTeamID());
    SocketClient::shareSocketClient()->sendData(kCmdFiveSignUp, body);
}

// A result of 0 means the sign-up did not go through and is passed over silently; any other value
// counts as success.
void FiveMonsterReadyLayer::doGotApply(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("FiveMonsterReadyLayer sign-up: the answer has no result byte; nothing changes");
        return;
    }
    if (result == 0) return;
    setText(_btnName, text("text_info_166"));
    // This flag is what turns the next onClickGo into a request for the current round and makes
    // ccTouchesEnded refuse a change of line-up.
    model()->setHasSignUp(true);
    alert(text("alert_info_115"));
}

void FiveMonsterReadyLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (getIsMoving()) return;
    for (eng::Touch* touch : touches) {
        for (eng::Sprite* slot : _tableCard) {
            if (slot == nullptr || slot->parent() == nullptr) continue;
            // A slot's position is relative to its parent, so the parent converts it to the world
            // coordinates that the touch uses. The point is taken as the slot's centre: at (200,
            // 300) with a size of 100 by 140, the area starts at (150, 230).
            const eng::Point centre = slot->parent()->localToWorld(slot->position());
            const eng::Size size = slot->contentSize();
            const eng::Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
            if (!area.contains(touch->location())) continue;
            if (model()->getHasSignUp()) {
                alert(text("alert_info_116"));
                // Both outcomes return at the first hit, so several fingers lifted together cause
                // one message or one screen change, not several.
                return;
            }
            changeLayerWithAction("FiveMonsterChooseCardLayer", "fiveMonsterChooseCardLayer.ccbi");
            return;
        }
    }
}

void FiveMonsterReadyLayer::showMember(int n)
{
    eng::List* members = model()->getTeamMate();
    // The lower bound matters for 0, which would pass the upper check and then turn into a huge
    // index after the subtraction. With three members, buttons 4 and 5 do nothing.
    if (n < 1 || members == nullptr || static_cast<std::size_t>(n) > shownCount(members)) return;
    auto* member = members->at<Fives>(static_cast<std::size_t>(n - 1));
    if (member == nullptr) return;
    FiveMonsterInfoNode::openForMember(member);
}

void FiveMonsterReadyLayer::doGotTeamList(eng::Object*)
{
    changeLayerWithAction("FiveMonsterTeamListLayer", "fiveMonsterTeamListLayer.ccbi");
}

// Only the bonus can have changed here, so names and heads stay as they are and no picture is
// loaded again.
void FiveMonsterReadyLayer::doGotEnhance(eng::Object*)
{
    eng::List* members = model()->getTeamMate();
    for (std::size_t k = 0; k < shownCount(members); ++k) {
        if (auto* member = members->at<Fives>(k)) setText(_add[k], eng::formatString("+%d", member->getEncourage()));
    }
}

void FiveMonsterReadyLayer::doInfoReset(eng::Object*)
{
    // All slots are hidden and given the empty head first, then showMembers brings back those
    // still in use. When a team goes from four members to three, this is what makes the fourth
    // disappear.
    for (eng::Node* block : _node) show(block, false);
    for (eng::Sprite* head : _card) {
        if (head != nullptr) (void)PictureUtil::showImageOrFrame(head, kEmptyHead);
    }
    showMembers();
    showTeamCodes();
}

void FiveMonsterReadyLayer::doGotRoundInfo(eng::Object*)
{
    openPopup<FiveMonsterRound1Layer>("fiveMonsterRound1Layer", kRound1Z);
}

void FiveMonsterReadyLayer::doGotRound2Info(eng::Object*)
{
    openPopup<FiveMonsterRound2Layer>("fiveMonsterRound2Layer", kRoundZ);
}

void FiveMonsterReadyLayer::doGotRound3Info(eng::Object*)
{
    openPopup<FiveMonsterRound3Layer>("fiveMonsterRound3Layer", kRoundZ);
}

const char* FiveMonsterReadyLayer::textLeftMenuItemLabel()
{
    // The caption is kept in a member because the caller gets a bare pointer into it; a local
    // string would be gone on return. The pointer holds until the next call or the layer's end.
    leftCaption_ = text("title_five_4");
    return leftCaption_.c_str();
}

const char* FiveMonsterReadyLayer::textRightMenuItemLabel()
{
    rightCaption_ = text("title_five_5");
    return rightCaption_.c_str();
}

void FiveMonsterReadyLayer::onClickLeft()
{
    if (getIsMoving()) return;
    if (isEmpty(model()->getMyCards())) {
        alert(text("alert_info_114"));
        return;
    }
    // The screen does not change here but in doGotTeamList, once the list has been announced.
    model()->FiveTeamList();
}

void FiveMonsterReadyLayer::onClickRight()
{
    if (getIsMoving()) return;
    Fives* self = ownEntry();
    const int level = self != nullptr ? self->getEncourage() : 0;
    // Looks up the level after the current one: a bonus of 4 asks for entry 5, and a player
    // without a member entry asks for entry 1. No entry means there is nothing further to raise,
    // so a message replaces the popup.
    if (ConfigDataModel::shareConfigDataModel()->getFiveEnhanceData(level + 1) == nullptr) {
        alert(text("text_info_139"));
        return;
    }
    openPopup<FiveMonsterEncourageLayer>("fiveMonsterEncourageLayer", kEncourageZ);
}
