/*
 * Carries a fight screen from a touched row to an alert, a purchase and its answer. touchPlayer()
 * picks an alert or the subclass's free touch; ask() notes the alert's kind in alertKind_, and
 * onClickAlertOK() reads it to choose the command to send. The answer then lands in doGotNewCnt()
 * or doGotNewCD(). The timer step and the row touch share countDown_, which recount() works out
 * from the subclass's end time and the server's clock. loadFightScreen() has to run first, since
 * it makes the list, starts the countdown if one is due and registers for the answers.
 */
#include "View/Pk/PkFightLayer.h"

#include <cmath>
#include <sstream>

#include "View/ScreenList.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/PkModel.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/RecordFields.h"
#include "util/ScreenText.h"

namespace {

constexpr int kChallengePriceConstant = 31;
constexpr int kMinutePriceConstant = 32;
constexpr int kSecondsPerMinute = 60;
constexpr int kTwoButtons = 2;
constexpr eng::Rgb kRunningTime{255, 0, 0};
constexpr eng::Rgb kEndedTime{0, 0, 0};

int constantNum(int id)
{
    ConstantData* row = ConfigDataModel::shareConfigDataModel()->getConstantData(id);
    // A constant missing from the table counts as 0, so the alert texts then show a price of 0.
    return row != nullptr ? row->getConstantNum() : 0;
}

int serverTime()
{
    return static_cast<int>(MainGameModel::sharedMainGameModel()->getServerTime());
}

/// The leading result byte of a purchase answer, and its figure after it;
/// false (with a log line) when refused or cut.
bool readPurchase(eng::Object* object, const char* what, int& figure)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    bool ok = false;
    if (body == nullptr || !RecordFields::flag(*body, ok)) {
        eng::log("%s: answer ends before its result; nothing changes", what);
        return false;
    }
    // A plain refusal ends here without a log line and with `figure` untouched; the log lines are
    // for answers that are cut short.
    if (!ok) return false;
    if (!RecordFields::i32(*body, figure)) {
        eng::log("%s: answer ends before its figure; nothing changes", what);
        return false;
    }
    return true;
}

}  // namespace

PkFightLayer::~PkFightLayer()
{
    // Observers and timer steps are registered under this object's address, so both must be gone
    // before it is.
    eng::Notifications::shared().forgetAll(this);
    eng::Scheduler::shared().removeAllFor(this);
    ScreenList::release(tableView_.get());
}

bool PkFightLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cntLabel", _cntLabel) || bind("_timeLabel", _timeLabel);
}

std::string PkFightLayer::buyText()
{
    return eng::text::replaceFirst(ScreenText::text(kTextInfo45), "<money>",
                                   std::to_string(constantNum(kChallengePriceConstant)));
}

std::string PkFightLayer::clearText(int seconds)
{
    // Single precision and a stream's default float form, as the price was
    // always shown: whole prices below a million carry no fraction.
    const float price =
        std::ceil(static_cast<float>(seconds) / 60.0f) * static_cast<float>(constantNum(kMinutePriceConstant));
    std::ostringstream out;
    out << price;
    return eng::text::replaceFirst(ScreenText::text(kTextInfo46), "<money>", out.str());
}

void PkFightLayer::loadFightScreen(eng::Node* node, eng::NodeLoader* loader)
{
    eng::TableView* table = ScreenList::addTo(this, this, this, kLabelsHeight, -1);
    table->setClipsToBounds(false);
    tableView_ = table;
    SlideInLayer::onNodeLoaded(node, loader);
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(guidePictureQX());
    // countDown_ starts at 0, so it must be counted before the test below. A cool-down that is
    // already over starts no timer.
    recount();
    if (countDown_ > 0) addTimer(&PkFightLayer::updateFreePkCountDown, kCountdownStepSeconds);
    observeCommand(this, kCmdPkClearCoolDown, &PkFightLayer::doGotNewCD);
    observeCommand(this, kCmdPkBuyChallenge, &PkFightLayer::doGotNewCnt);
}

void PkFightLayer::recount()
{
    // Zero or less means the cool-down is over; the value is not clamped, so readers test against
    // 0 instead of for equality.
    countDown_ = coolDownEnd() - serverTime();
}

void PkFightLayer::updateFreePkCountDown(float)
{
    // Counted before the label check, so that touchPlayer() sees the current value even in a
    // layout without a time label.
    recount();
    if (_timeLabel == nullptr) return;
    if (countDown_ <= 0) {
        _timeLabel->setText("00:00");
        _timeLabel->setColor(kEndedTime);
        removeTimer(&PkFightLayer::updateFreePkCountDown);
        return;
    }
    _timeLabel->setColor(kRunningTime);
    // Minutes do not roll over into hours: 125 seconds shows "02:05" and 3600 shows "60:00".
    _timeLabel->setText(eng::formatString("%02d:%02d", countDown_ / kSecondsPerMinute, countDown_ % kSecondsPerMinute));
}

void PkFightLayer::doGotNewCnt(eng::Object* body)
{
    int count = 0;
    if (!readPurchase(body, "PK challenge bought", count)) return;
    PkModel::sharedPkModel()->setMyCount(count);
    ScreenText::setText(_cntLabel, eng::formatString("%d", count));
}

void PkFightLayer::doGotNewCD(eng::Object* body)
{
    int end = 0;
    if (!readPurchase(body, "PK cool-down cleared", end)) return;
    // The new end must be stored first, because recount() reads it back through coolDownEnd().
    setCoolDownEnd(end);
    recount();
}

eng::Size PkFightLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

void PkFightLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    if (Friend* player = rowAt(cell->index())) touchPlayer(player);
}

void PkFightLayer::touchPlayer(Friend* player)
{
    FriendModel::sharedFriendModel()->setCurFriend(player);
    // The count is tested before the cool-down, so a player with neither a challenge left nor a
    // finished cool-down is asked to buy first.
    if (PkModel::sharedPkModel()->getMyCount() <= 0) {
        ask(kAlertBuy, buyText());
    } else if (countDown_ > 0) {
        ask(kAlertClear, clearText(countDown_));
    } else {
        freeTouch(player);
    }
}

void PkFightLayer::ask(int kind, const std::string& text)
{
    // The alert's OK callback carries no argument, so the kind is kept here for onClickAlertOK().
    alertKind_ = kind;
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), kTwoButtons, this);
}

void PkFightLayer::onClickAlertOK()
{
    StageModel* stages = StageModel::sharedStageModel();
    // This also drops the friend that touchPlayer() selected. The purchase answers start no fight,
    // so the player has to touch a row again afterwards.
    stages->setCurFriend(nullptr);
    stages->setCurLevel(nullptr);
    stages->setCurStage(nullptr);
    if (alertKind_ == kAlertBuy) {
        PkModel::sharedPkModel()->buyChallenge();
    } else if (alertKind_ == kAlertClear) {
        PkModel::sharedPkModel()->clearCoolDown(coolDownKind());
    }
}
