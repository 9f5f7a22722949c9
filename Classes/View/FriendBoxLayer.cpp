/*
 * Shows the player found by a search or lent as a reinforcement, offers to send that player a
 * friend request, and leads on to the next screen. Loading the layout binds the labels, takes the
 * stage model's current friend as a weak reference and picks the form by that record's type and
 * points. Buttons then either send command 273, whose answer comes back to doSentDone, or lead on
 * through toSearch or leave. The battle type is read afresh at each decision, because a box over a
 * dungeon closes itself while one in the main scene is replaced by another screen.
 */
#include "View/FriendBoxLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/TitleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::setText;
using ScreenText::show;
using ScreenText::text;

constexpr const char* kCardHeadLayout = "cardHeadNode.ccbi";

}  // namespace

FriendBoxLayer::~FriendBoxLayer()
{
    // Pairs with the observer registered in onNodeLoaded: an answer to a request can arrive after
    // the box has gone, and must not call into it then.
    eng::Notifications::shared().forgetAll(this);
}

bool FriendBoxLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that binds, and a name not listed here ends in false. A
    // new layout member needs an entry here, or its pointer stays null and the code that uses it
    // quietly skips it.
    return bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_cardHeadNode", _cardHeadNode) ||
           bind("_nameLabel", _nameLabel) || bind("_cardTypeLabel", _cardTypeLabel) ||
           bind("_lastLoginLabel", _lastLoginLabel) || bind("_lvLabel", _lvLabel) || bind("_titleLabel", _titleLabel) ||
           bind("_subTitleLabel", _subTitleLabel) || bind("_menu1Node", _menu1Node) || bind("_menu2Node", _menu2Node);
}

eng::MenuSelector FriendBoxLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &FriendBoxLayer::onClickOK}, {"onClickCancel", &FriendBoxLayer::onClickCancel}});
}

bool FriendBoxLayer::inDungeon()
{
    const int type = BattleModel::shareBattleModel()->getBattleType();
    return type == kDungeonBattle || type == kDungeonEventBattle;
}

void FriendBoxLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    const bool dungeon = inDungeon();
    MainGameController* main = MainGameController::sharedMainGameController();
    // Over a dungeon the title bar belongs to a scene that is not on show, so it is changed only
    // for a box in the main scene.
    if (!dungeon && main != nullptr) {
        if (TitleLayer* title = main->getTitleLayer()) {
            title->setSwordMenuDelegate(nullptr);
            title->updateSwordMenu();
            title->setVisible(false);
            title->setIsLayerVisible(true);
        }
    }
    Friend* player = StageModel::sharedStageModel()->getCurFriend();
    friend_ = player;
    if (player != nullptr) {
        showFriend(player);
    } else {
        // Nobody to show: the plain form, whose button leads on.
        eng::log("FriendBoxLayer: no current friend; the box shows no player");
        show(_subTitleLabel, false);
        show(_menu1Node, false);
        show(_menu2Node, true);
    }
    if (!dungeon) loadLayerWithAction();
    observeCommand(this, kCmdFriendRequest, &FriendBoxLayer::doSentDone);
}

// Works in two passes: the points first choose between offer and plain form, then a record that is
// no reinforcement overrides that choice with the search form. For a reinforcement with 1 point
// the request menu shows; with 5 points the subtitle is hidden, the second menu shows and the
// title carries the number 5. A search result gets the request menu whatever its points are.
void FriendBoxLayer::showFriend(Friend* player)
{
    if (_cardHeadNode != nullptr && player->getFriendCard() != nullptr) {
        auto* head = eng::LayoutReader().readAs<CardHeadNode>(kCardHeadLayout);
        if (head != nullptr && head->initWithCard(player->getFriendCard())) {
            _cardHeadNode->add(head);
        } else {
            eng::log("FriendBoxLayer: the friend's card head could not be shown");
        }
    }
    setText(_nameLabel, TextValue::of(player->getFriendName()));
    const bool offer = player->getFriendPoint() == 1;
    setText(_cardTypeLabel, text(offer ? "box_info_1" : "box_info_2"));
    show(_subTitleLabel, offer);
    show(_menu1Node, offer);
    show(_menu2Node, !offer);
    setText(_lvLabel, eng::formatString("Lv.%d", player->getFriendLV()));
    setText(_lastLoginLabel, text("box_info_5") + TextValue::of(player->getFriendLastOnlineTime()));
    if (player->getFriendType() == kReinforceType) {
        setText(_titleLabel, eng::formatString("%s%d%s", text("box_info_3").c_str(), player->getFriendPoint(),
                                               text("box_info_4").c_str()));
        // Hides the mask only for a reinforcement; playShowAction makes it visible again when the
        // box opens as a popup.
        show(_mask, false);
    } else {
        show(_subTitleLabel, true);
        show(_menu1Node, true);
        show(_menu2Node, false);
        setText(_cardTypeLabel, text("box_info_1"));
        setText(_titleLabel, text("box_info_7"));
        setText(_subTitleLabel, text("box_info_6"));
    }
}

void FriendBoxLayer::registerWithTouchDispatcher()
{
    // Mode, priority and swallowing are set before the base class registers the layer, so that the
    // registration is made with them.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    BaseLayer::registerWithTouchDispatcher();
}

bool FriendBoxLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

// onNodeLoaded does not start this in a dungeon; opening the popup with it is left to the caller.
void FriendBoxLayer::playShowAction()
{
    if (_contentNode != nullptr) {
        _contentNode->setScale(0);
        _contentNode->run(eng::ScaleTo::create(kActionSeconds, 1));
    }
    if (_mask != nullptr) {
        _mask->setVisible(true);
        _mask->run(eng::FadeTo::create(kActionSeconds, kMaskOpacity));
    }
}

eng::Action* FriendBoxLayer::hideAction()
{
    // A missing node is replaced by the box itself, so both halves have a target and leave can put
    // the result in its sequence unconditionally.
    eng::Node* content = _contentNode != nullptr ? _contentNode : this;
    eng::Node* mask = _mask != nullptr ? static_cast<eng::Node*>(_mask) : this;
    return eng::Parallel::create({eng::OnTarget::create(content, eng::ScaleTo::create(kActionSeconds, 0)),
                                  eng::OnTarget::create(mask, eng::FadeTo::create(kActionSeconds, 0))});
}

// Decides where the buttons and the failure alert lead: true to leave, false to the search. Since
// the record is held weakly, the result can turn from false to true while a search box is open.
bool FriendBoxLayer::isReinforcement() const
{
    // Without a record there is nothing to befriend: the box only leads on.
    Friend* player = getFriend();
    return player == nullptr || player->getFriendType() == kReinforceType;
}

// The dungeon is tested first, then exploring, and only then the fast battle, so the flag matters
// on the campaign road alone. With a fast battle, leave(true) opens StageLayer and leave(false)
// opens ChooseLevelLayer.
void FriendBoxLayer::leave(bool byFastBattle)
{
    if (inDungeon()) {
        setTouchEnabled(false);
        // The steps run in order: the box shrinks for 0.1 s, the dungeon shows its clear
        // information, and the box removes itself last. The callback captures nothing and looks
        // the dungeon up when it runs, so a scene that has ended by then is skipped.
        run(eng::Sequence::create({hideAction(), eng::CallFunc::create([] {
                                       if (DungeonController* dungeon = DungeonController::sharedDungeonController()) {
                                           dungeon->showClearInfo();
                                       }
                                   }),
                                   eng::RemoveSelf::create()}));
        return;
    }
    StageModel* stages = StageModel::sharedStageModel();
    if (stages->getIsExplore()) {
        if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToBattleReady();
        return;
    }
    if (byFastBattle && stages->getIsFastBattle()) {
        changeLayerWithAction("StageLayer", "stageLayer.ccbi");
    } else {
        changeLayerWithAction("ChooseLevelLayer", "chooseLevelLayer.ccbi");
    }
}

void FriendBoxLayer::toSearch()
{
    changeLayerWithAction("FindFriendLayer", "findFriendLayer.ccbi");
}

void FriendBoxLayer::sendRequest()
{
    Friend* player = getFriend();
    // The record may have vanished since the box was filled; without an id to ask for, the box
    // leaves as the plain button would.
    if (player == nullptr) {
        leave(true);
        return;
    }
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    // The sender's id comes first, the other player's second. Without an own player an empty
    // string is still written, so the second field keeps its place.
    ParseUtil::writeString(body, me != nullptr ? TextValue::of(me->getPlayerId()) : std::string());
    ParseUtil::writeString(body, TextValue::of(player->getFriendId()));
    SocketClient::shareSocketClient()->sendData(kCmdFriendRequest, body);
}

void FriendBoxLayer::onClickOK(eng::Object* sender)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    // One handler serves several buttons and only the tag tells them apart; a sender that is no
    // node counts as a button that leads on.
    if (button != nullptr && button->tag() == kSendTag) {
        sendRequest();
    } else if (isReinforcement()) {
        leave(true);
    } else {
        toSearch();
    }
}

void FriendBoxLayer::onClickCancel(eng::Object*)
{
    if (isReinforcement()) {
        leave(true);
    } else {
        toSearch();
    }
}

void FriendBoxLayer::doSentDone(eng::Object* answer)
{
    // An answer without its byte is no success.
    unsigned char result = 1;
    if (auto* body = dynamic_cast<eng::Text*>(answer)) ParseUtil::readByte(*body, result);
    if (result != 0) {
        // The cast gives both branches of the conditional a common pointer type. Without a scene
        // no alert appears and the box stays open; otherwise OK on the alert returns through
        // onClickAlertOK.
        BaseController* scene = inDungeon() ? static_cast<BaseController*>(DungeonController::sharedDungeonController())
                                            : MainGameController::sharedMainGameController();
        if (scene != nullptr) scene->showAlertBox(kAlertInfo4, this);
        return;
    }
    // After a successful request the friend model's search flag picks the road, not the player's
    // type as for the buttons. Dungeon and exploring override the flag, since those roads must end
    // where leave takes them.
    const bool fromSearch = !inDungeon() && !StageModel::sharedStageModel()->getIsExplore() &&
                            FriendModel::sharedFriendModel()->getIsSearchFriend();
    // After a request the campaign road goes back to the level list, wherever
    // the battle was started from.
    if (fromSearch) {
        toSearch();
    } else {
        leave(false);
    }
}

void FriendBoxLayer::onClickAlertOK()
{
    if (isReinforcement()) {
        leave(false);
    } else {
        toSearch();
    }
}
