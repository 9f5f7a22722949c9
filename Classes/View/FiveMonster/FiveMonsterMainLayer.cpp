/*
 * Draws the tournament's main screen from the model: up to five featured players with their counts
 * and waiting times, the role's charm and the daily worship button. A repeating timer works out
 * each waiting time anew from the server's clock. Presses send requests, and their observed
 * answers change the model and the labels only when they are accepted and complete. worshipIndex_
 * ties a worship answer to its player, as the values read from the answer do not name one. Moving
 * on to the shop or ready screen waits for a post from the model.
 */
#include "View/FiveMonster/FiveMonsterMainLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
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

// Sets how often the clocks are redrawn, not how fast they run, since updateCD derives the time
// left from the server's clock.
constexpr float kCountdownSeconds = 1.0f;

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

Fives* featured(std::size_t index)
{
    // Callers keep the index below featuredCount(); the model's list may be longer than the screen
    // has slots.
    return model()->getFives()->at<Fives>(index);
}

std::size_t featuredCount()
{
    // Caps the count at the slots of the layout: 3 players give 3, 8 give 5. Loops up to this
    // count therefore stay inside both the list and the slot arrays.
    const std::size_t count = model()->getFives()->size();
    return count < static_cast<std::size_t>(FiveMonsterMainLayer::kSlots)
               ? count
               : static_cast<std::size_t>(FiveMonsterMainLayer::kSlots);
}

long serverNow()
{
    return MainGameModel::sharedMainGameModel()->getServerTime();
}

std::string ownId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // Without a player the id is empty. Callers test for that before comparing, so that a featured
    // player with an empty id is not taken for the role itself.
    return role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
}

void enable(eng::MenuItem* item, bool enabled)
{
    if (item != nullptr) item->setEnabled(enabled);
}

/// Hours, minutes and seconds, each at least two digits; hours do not wrap at a day.
std::string clockText(long left)
{
    // For 90061 seconds this gives 25 hours, then 61 seconds remain, which make 1 minute and 1
    // second: "25:01:01". Callers pass only values above 0.
    const long hours = left / 3600;
    const long minutes = (left - 3600 * hours) / 60;
    const long seconds = left - 3600 * hours - 60 * minutes;
    return eng::formatString("%02ld:%02ld:%02ld", hours, minutes, seconds);
}

void alert(const std::string& message, AlertBoxDelegate* delegate = nullptr, int buttons = 1)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(message.c_str(), buttons, delegate);
}

std::string configText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

/// The answer's result byte and, when it is not 0, `count` integers after it.
bool readAnswer(eng::Object* object, const char* what, int* values, int count)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    // An object that is not a Text is treated like an empty answer: it is logged and refused.
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("FiveMonsterMainLayer %s: the answer has no result byte; nothing changes", what);
        return false;
    }
    // A refusal by the server is a normal outcome and is not logged.
    if (result == 0) return false;
    for (int k = 0; k < count; ++k) {
        // Values are stored as they are read, so a cut answer may leave some entries filled.
        // Callers must use the array only after a true result.
        if (!ParseUtil::readInt(*body, values[k])) {
            eng::log("FiveMonsterMainLayer %s: the answer is cut; nothing changes", what);
            return false;
        }
    }
    return true;
}

}  // namespace

FiveMonsterMainLayer::~FiveMonsterMainLayer()
{
    // Drops the registrations made in onNodeLoaded, so that no answer or post reaches a destroyed
    // screen.
    eng::Notifications::shared().forgetAll(this);
}

bool FiveMonsterMainLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    for (int k = 0; k < kSlots; ++k) {
        // The number in a layout name is the slot plus one: "_n1", "_card1" and "_btn1" all belong
        // to slot 0.
        const std::string n = std::to_string(k + 1);
        if (bind(("_n" + n).c_str(), _n[k]) || bind(("_card" + n).c_str(), _card[k]) ||
            bind(("_node" + n).c_str(), _node[k]) || bind(("_add" + n).c_str(), _add[k]) ||
            bind(("_time" + n).c_str(), _time[k]) || bind(("_btn" + n).c_str(), _btn[k])) {
            return true;
        }
    }
    return bind("_timeMain", _timeMain) || bind("_btnOk", _btnOk) || bind("_charmLabel", _charmLabel) ||
           bind("_maxCharmLabel", _maxCharmLabel) || bind("_lastCntLabel", _lastCntLabel) ||
           bind("_fivesNode", _fivesNode) || bind("_menu1Node", _menu1Node) || bind("_fiveInfoLabel", _fiveInfoLabel) ||
           bind("_btnMe", _btnMe);
}

eng::MenuSelector FiveMonsterMainLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    // Each worship button has a handler of its own, which tells the slots apart, while the five
    // "onClickBtnH" names share one handler.
    return eng::selectorFor(this, target, name,
                            {{"onClickBtn1", &FiveMonsterMainLayer::onClickBtn1},
                             {"onClickBtn2", &FiveMonsterMainLayer::onClickBtn2},
                             {"onClickBtn3", &FiveMonsterMainLayer::onClickBtn3},
                             {"onClickBtn4", &FiveMonsterMainLayer::onClickBtn4},
                             {"onClickBtn5", &FiveMonsterMainLayer::onClickBtn5},
                             {"onClickBtnH1", &FiveMonsterMainLayer::onClickBtnH},
                             {"onClickBtnH2", &FiveMonsterMainLayer::onClickBtnH},
                             {"onClickBtnH3", &FiveMonsterMainLayer::onClickBtnH},
                             {"onClickBtnH4", &FiveMonsterMainLayer::onClickBtnH},
                             {"onClickBtnH5", &FiveMonsterMainLayer::onClickBtnH},
                             {"onClickMe", &FiveMonsterMainLayer::onClickMe},
                             {"onClickOK", &FiveMonsterMainLayer::onClickOK}});
}

void FiveMonsterMainLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, text("title_five_1"), "EventListLayer", "eventListLayer.ccbi");
    // The bar is asked for after setUp and may still be null; in that case the phase does not
    // matter.
    if (TitleLayer* bar = ScreenTitle::bar(); bar != nullptr && model()->getFiveMatchStatus() > kLastTournamentPhase)
        bar->setSwordEnable(false);
    showCharm();
    setText(_lastCntLabel, std::to_string(model()->getLastCnt()));
    // The player nodes and the information label exclude each other: with no featured player only
    // the label is shown.
    const bool any = featuredCount() > 0;
    show(_fivesNode, any);
    show(_menu1Node, any);
    show(_fiveInfoLabel, !any);
    // Must run before updateCD: it switches all slot buttons off, and updateCD switches on those
    // whose waiting time is over. In the other order they would stay off until the next tick.
    if (any) showFeatured();
    // Called once directly, so the clocks are filled in before the timer's first tick.
    updateCD();
    addTimer(&FiveMonsterMainLayer::updateCD, kCountdownSeconds);
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdFiveWorship, &FiveMonsterMainLayer::doWorshipDone);
    observeCommand(this, kCmdFiveGainWorship, &FiveMonsterMainLayer::doGainWorshipDone);
    observeCommand(this, kCmdFiveDayWorship, &FiveMonsterMainLayer::doDayWorshipDone);
    centre.observe(this, &FiveMonsterMainLayer::doGotView, kPostFiveView);
    centre.observe(this, &FiveMonsterMainLayer::doGotShopList, kPostFiveShopList);
}

void FiveMonsterMainLayer::showFeatured()
{
    // Slots without a player are not visited by the loop below or by updateCD, so their buttons
    // stay off.
    for (eng::MenuItem* button : _btn) enable(button, false);
    const std::string self = ownId();
    bool featuresMe = false;
    for (std::size_t k = 0; k < featuredCount(); ++k) {
        Fives* player = featured(k);
        show(_node[k], true);
        setText(_add[k], std::to_string(player->getCnt()));
        setText(_n[k], TextValue::of(player->getName()));
        // The evolve icon is added only if there is a card node and showImageOrFrame reports
        // success.
        if (_card[k] != nullptr &&
            PictureUtil::showImageOrFrame(_card[k], eng::formatString("%d_head.png", player->getHead()))) {
            CardHeadNode::addEvolveIcon(_card[k], player->getEvolveStatus());
        }
        featuresMe = featuresMe || (!self.empty() && TextValue::of(player->getRoleID()) == self);
    }
    // Collecting is offered only when the role itself is among the players shown.
    enable(_btnMe, featuresMe);
    enable(_btnOk, !model()->getHasWorship() && model()->getLastCnt() > 0);
}

void FiveMonsterMainLayer::showCharm()
{
    setText(_charmLabel, std::to_string(model()->getCharm()));
    setText(_maxCharmLabel, std::to_string(model()->getMaxCharm()));
}

void FiveMonsterMainLayer::takeCharm(int charm)
{
    model()->setCharm(charm);
    // The maximum only rises: with a maximum of 100, a charm of 120 lifts it to 120, while a charm
    // of 80 leaves it at 100.
    if (charm > model()->getMaxCharm()) model()->setMaxCharm(charm);
}

int FiveMonsterMainLayer::guidePicture() const
{
    return featuredCount() > 0 ? kPictureWithPlayers : kPictureWithoutPlayers;
}

void FiveMonsterMainLayer::updateCD(float)
{
    const long now = serverNow();
    for (std::size_t k = 0; k < featuredCount(); ++k) {
        Fives* player = featured(k);
        // The stored time is a moment on the server's clock, not a duration, so a delayed tick
        // causes no drift. With a stored time of 1000 and a clock at 940, 60 seconds are left,
        // shown as "00:01:00".
        const long left = player->getTimeToWorship() - now;
        if (left > 0) {
            setText(_time[k], clockText(left));
            enable(_btn[k], false);
        } else {
            setText(_time[k], text("text_info_169"));
            // When the wait is over, a player whose count has run out still cannot be worshipped.
            enable(_btn[k], player->getCnt() > 0);
        }
    }
    const long left = model()->getTimeToWorship() - now;
    if (left > 0) {
        setText(_timeMain, clockText(left));
        enable(_btnOk, false);
    } else {
        setText(_timeMain, text("text_info_170"));
        if (model()->getLastCnt() > 0) enable(_btnOk, true);
    }
}

void FiveMonsterMainLayer::worShipFives(int n)
{
    // n counts from 1 like the buttons. Anything outside 1 to featuredCount() gives no player, and
    // then nothing is sent.
    Fives* player =
        n >= 1 && n <= static_cast<int>(featuredCount()) ? featured(static_cast<std::size_t>(n - 1)) : nullptr;
    if (player == nullptr) return;
    // Remembered for doWorshipDone, which needs it to find the player and the slot to update.
    worshipIndex_ = n;
    std::string body = RequestBody::withPlayerId();
    // The worshipped player's role id follows whatever withPlayerId has put at the front; the
    // order is part of the request's format.
    ParseUtil::writeString(body, TextValue::of(player->getRoleID()));
    SocketClient::shareSocketClient()->sendData(kCmdFiveWorship, body);
}

void FiveMonsterMainLayer::doWorshipDone(eng::Object* object)
{
    int values[2] = {};
    // The first value is the moment from which this player can be worshipped again, the second the
    // role's new charm.
    if (!readAnswer(object, "worship", values, 2)) return;
    // The index is checked again because the list is read afresh when the answer arrives. If the
    // slot is gone, the charm is still taken over.
    Fives* player = worshipIndex_ >= 1 && worshipIndex_ <= static_cast<int>(featuredCount())
                        ? featured(static_cast<std::size_t>(worshipIndex_ - 1))
                        : nullptr;
    if (player != nullptr) {
        const std::size_t slot = static_cast<std::size_t>(worshipIndex_ - 1);
        // The count is lowered here and not read from the answer: a player at 3 shows 2
        // afterwards.
        player->setCnt(player->getCnt() - 1);
        player->setCanWorship(false);
        player->setTimeToWorship(values[0]);
        setText(_add[slot], std::to_string(player->getCnt()));
        // Switches the button off at once instead of leaving it usable until the next tick;
        // updateCD then keeps it off while the new waiting time runs.
        enable(_btn[slot], false);
    }
    takeCharm(values[1]);
    showCharm();
    alert(configText("alert_info_119"));
}

void FiveMonsterMainLayer::onClickMe(eng::Object*)
{
    const int gains = model()->getXyCost();
    // With nothing to collect there is only a notice, and no request follows.
    if (gains == 0) {
        alert(configText("text_info_182"));
        return;
    }
    // Two buttons and this screen as delegate make it a question; the request is sent from
    // onClickAlertOK, after the role has agreed.
    alert(eng::text::replaceFirst(configText("text_info_181"), "<cnt>", std::to_string(gains)), this, 2);
}

void FiveMonsterMainLayer::onClickAlertOK()
{
    // Among the alerts raised here only the collecting question names this screen as its delegate,
    // so OK means collecting.
    SocketClient::shareSocketClient()->sendData(kCmdFiveGainWorship, RequestBody::withPlayerId());
}

void FiveMonsterMainLayer::doGainWorshipDone(eng::Object* object)
{
    int values[3] = {};
    // The values are what is left to collect, the amount just collected and the role's new charm,
    // in that order.
    if (!readAnswer(object, "collecting", values, 3)) return;
    model()->setXyCost(values[0]);
    alert(eng::text::replaceFirst(configText("alert_info_120"), "<cnt>", std::to_string(values[1])));
    const std::string self = ownId();
    for (std::size_t k = 0; k < featuredCount(); ++k) {
        Fives* player = featured(k);
        // Only the role's own entry gains the amount: a count of 4 with 10 collected becomes 14.
        // If the role is not featured, no slot changes, but the charm below is still updated.
        if (self.empty() || TextValue::of(player->getRoleID()) != self) continue;
        player->setCnt(player->getCnt() + values[1]);
        setText(_add[k], std::to_string(player->getCnt()));
    }
    takeCharm(values[2]);
    showCharm();
}

void FiveMonsterMainLayer::onClickOK(eng::Object*)
{
    // Nothing is checked before sending; whether a press is possible depends on the state of
    // _btnOk.
    SocketClient::shareSocketClient()->sendData(kCmdFiveDayWorship, RequestBody::withPlayerId());
}

void FiveMonsterMainLayer::doDayWorshipDone(eng::Object* object)
{
    int values[3] = {};
    // The values are the count left, the moment of the next daily worship and the new charm.
    if (!readAnswer(object, "daily worship", values, 3)) return;
    // The count left is shown only: the model keeps the view's count.
    setText(_lastCntLabel, std::to_string(values[0]));
    // The next tick of updateCD reads this time and starts the countdown in _timeMain.
    model()->setTimeToWorship(values[1]);
    takeCharm(values[2]);
    showCharm();
    enable(_btnOk, false);
    alert(configText("alert_info_118"));
}

void FiveMonsterMainLayer::doGotView(eng::Object*)
{
    // The screen changes on the model's post, not on the press in onClickRight, which only asks
    // the model for the view.
    changeLayerWithAction("FiveMonsterReadyLayer", "fiveMonsterReadyLayer.ccbi");
}

void FiveMonsterMainLayer::doGotShopList(eng::Object*)
{
    changeLayerWithAction("FiveMonsterShopLayer", "fiveMonsterShopLayer.ccbi");
}

const char* FiveMonsterMainLayer::textLeftMenuItemLabel()
{
    // The caption is kept in a member because the returned pointer must outlive this call; a local
    // string would be gone by then.
    leftCaption_ = text("title_five_2");
    return leftCaption_.c_str();
}

const char* FiveMonsterMainLayer::textRightMenuItemLabel()
{
    // Chosen anew at each call, so the caption follows the sign-up state. A new call overwrites
    // the string, so an earlier pointer must not be kept.
    rightCaption_ = text(model()->getHasSignUp() ? "title_five_11" : "title_five_3");
    return rightCaption_.c_str();
}

void FiveMonsterMainLayer::onClickLeft()
{
    // Presses during the sliding motion are dropped, so no second change of screen is asked for
    // while one is running.
    if (getIsMoving()) return;
    model()->FiveShopList();
}

void FiveMonsterMainLayer::onClickRight()
{
    if (getIsMoving()) return;
    model()->FiveApplyView();
}
