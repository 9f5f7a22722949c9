/*
 * Buys a gold pack through the shop and then looks at the VIP table, tracing the gold and VIP
 * level before and after. afterFrame runs the handler of the current step, which waits for its
 * screen or alert, acts and enters the next. The purchase passes two alerts in a row, the
 * confirmation and the deposit's notice, told apart by the step and not by their text. The way
 * back goes over the shop hub, whose list may have to be dragged to reach the VIP row, and ends on
 * the hub. The flag for Return and the count of drags are reset on entering the steps that use
 * them.
 */
#include "GoldBot.h"

#include <optional>
#include <utility>

#include "MainScreen.h"
#include "ShopHubRows.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/ShopGoldLayer.h"
#include "View/Shop/ShopGoldNode.h"
#include "View/Shop/ShopLayer.h"
#include "View/Shop/VipInfoLayer.h"
#include "View/Shop/VipLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

// A fifth of a second at 60 frames a second. Alerts wait this long before their OK is tapped, and
// several screens before they are used.
constexpr unsigned long long kAlertOpenFrames = 12;
// The 60 s of the failure text at 60 frames a second, counted within a step.
constexpr unsigned long long kStallFrames = 60 * 60;
// The second row: the first gold pack after the month card.
constexpr int kPackRow = 1;
// A short drag up the shop hub's list that brings its lower rows into the
// view (its glide carries it further), the frames the glide takes to
// settle, and how many it tries.
constexpr eng::Point kListDragFrom{160, 200}, kListDragTo{160, 260};
// One second at 60 frames a second, counted from the last drag.
constexpr unsigned long long kScrollSettleFrames = 60;
constexpr int kMostDrags = 4;

}  // namespace

GoldBot::GoldBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string GoldBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's shop button";
        case Step::ShopHub:
            return "the shop hub's gold shop row";
        case Step::GoldShop:
            return "the gold shop's rows";
        case Step::Confirm:
            return "the purchase's confirmation";
        case Step::Paying:
            return "the deposit after the payment";
        case Step::Told:
            return "the deposit's alert to close";
        case Step::BackToShopHub:
            return "the shop hub after buying gold";
        case Step::VipRow:
            return "the shop hub's VIP row";
        case Step::VipTable:
            return "the VIP level table";
        case Step::VipDetail:
            return "the VIP level's detail";
        case Step::BackToHub:
            return "the hub after the VIP detail";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string GoldBot::doneText() const
{
    return "the bot bought gold";
}

void GoldBot::enter(Step step)
{
    step_ = step;
    markStep();
}

// The gold is the text shown on the top bar, "?" if the label is missing, while the VIP level and
// the total bought come from the player. Without a role nothing is traced.
void GoldBot::traceGold(const std::string& when)
{
    Player* role = mainRole();
    if (role == nullptr) return;
    TopBarLayer* top = MainGameController::sharedMainGameController()->getTopBarLayer();
    const std::string gold = top != nullptr && top->_goldLabel != nullptr ? top->_goldLabel->text() : "?";
    trace_.line("bot", "gold " + when + ": " + gold + ", VIP " + std::to_string(role->getVipLevel()) +
                           ", bought in all " + std::to_string(role->getTotalBuyGold()));
}

void GoldBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // A drag in stepVipRow restarts this count through markStep, so the tries for the VIP row do
    // not share one limit.
    if (framesInStep() > kStallFrames) {
        fail("buying gold showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::ShopHub:
            return stepShopHub();
        case Step::GoldShop:
            return stepGoldShop();
        case Step::Confirm:
            return stepConfirm();
        case Step::Paying:
            return stepPaying();
        case Step::Told:
            return stepTold();
        case Step::BackToShopHub:
            return stepBackToShopHub();
        case Step::VipRow:
            return stepVipRow();
        case Step::VipTable:
            return stepVipTable();
        case Step::VipDetail:
            return stepVipDetail();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

void GoldBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    // The hub must be free of alerts as well as settled before the purchase begins.
    if (hub == nullptr || mainAlert() != nullptr) return;
    traceGold("before");
    BottomBarLayer* bar = MainGameController::sharedMainGameController()->getBottomBarLayer();
    if (tapNode(bar != nullptr ? TapTargets::bySelector(bar, "onClickShop") : nullptr, "shop")) enter(Step::ShopHub);
}

void GoldBot::stepShopHub()
{
    ShopLayer* shops = settledMainScreen<ShopLayer>();
    if (shops == nullptr) return;
    // The row is looked up by its kind, so the step does not depend on where the gold shop stands
    // in the list.
    const std::optional<eng::Point> at =
        TapTargets::rowCentre(shops->table(), ShopHubRows::rowOf(shops, ShopHubRows::kGoldShop));
    if (!at) {
        fail("the shop hub shows no gold shop row");
        return;
    }
    tap(at->x, at->y, "the gold shop");
    enter(Step::GoldShop);
}

void GoldBot::stepGoldShop()
{
    ShopGoldLayer* shop = settledMainScreen<ShopGoldLayer>();
    eng::TableView* table = shop != nullptr ? shop->getTableView() : nullptr;
    // Only a visible cell can be tapped, and the pack's node hangs in it under the row tag. If any
    // link of this chain is missing, the step waits for a later frame.
    eng::TableCell* cell = table != nullptr ? table->visibleCell(kPackRow) : nullptr;
    auto* row = cell != nullptr ? dynamic_cast<ShopGoldNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    if (row == nullptr || row->_titleLabel == nullptr) return;
    // Rows count from zero in the code and from one in the trace: kPackRow is 1, and the trace
    // says row 2.
    trace_.line("bot", "the gold shop: " + std::to_string(shop->getProductList()->size()) + " products; row 2 is \"" +
                           row->_titleLabel->text() + "\"");
    if (tapNode(row->_titleLabel, "row 2")) enter(Step::Confirm);
}

void GoldBot::stepConfirm()
{
    AlertBoxLayer* alert = openedAlert();
    // Lets the box stand for 12 frames after the row was tapped before it is answered.
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "asked: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Paying);
}

void GoldBot::stepPaying()
{
    AlertBoxLayer* alert = openedAlert();
    // The count began again at the confirmation's OK, so a box found in the first 12 frames after
    // it is not yet taken for the deposit's notice.
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "told: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Told);
}

void GoldBot::stepTold()
{
    // The gold is read again only after the notice has closed, as the counterpart to the trace
    // made on the hub.
    if (mainAlert() != nullptr) return;
    traceGold("after");
    returnTapped_ = false;
    enter(Step::BackToShopHub);
}

void GoldBot::stepBackToShopHub()
{
    if (settledMainScreen<ShopGoldLayer>() != nullptr) {
        // Return is tapped once. While the gold shop is still on screen the flag keeps later
        // frames from tapping again.
        if (returnTapped_ || framesInStep() < kAlertOpenFrames) return;
        if (tapNode(mainReturnButton(), "Return to the shop hub")) returnTapped_ = true;
        return;
    }
    if (settledMainScreen<ShopLayer>() == nullptr) return;
    // Starts the count of drags afresh, which also gives stepVipRow its shorter first wait.
    drags_ = 0;
    enter(Step::VipRow);
}

void GoldBot::stepVipRow()
{
    ShopLayer* shops = settledMainScreen<ShopLayer>();
    // Before the first drag 12 frames are enough; after one, the list needs 60 to come to rest, or
    // the row's place would be read while it still moves.
    if (shops == nullptr || framesInStep() < (drags_ > 0 ? kScrollSettleFrames : kAlertOpenFrames)) return;
    const int row = ShopHubRows::rowOf(shops, ShopHubRows::kVip);
    // No VIP row in the list at all, which no drag could bring into view. A row that exists but is
    // not wholly visible is handled below.
    if (row < 0) {
        fail("the shop hub has no VIP row");
        return;
    }
    // The VIP row lies below the first screenful of shops.
    const std::optional<eng::Point> at = TapTargets::wholeRowCentre(shops->table(), row);
    if (!at) {
        // After each drag the row is looked for again. Four drags are allowed, and the look after
        // the fourth fails the run if the row is still not whole.
        if (drags_ >= kMostDrags) {
            fail("the shop hub's VIP row did not come into view after " + std::to_string(drags_) + " drags");
            return;
        }
        ++drags_;
        drag(kListDragFrom, kListDragTo, "up the shop hub's list");
        // Restarts the frame count without leaving the step, so the settling time is measured from
        // this drag.
        markStep();
        return;
    }
    tap(at->x, at->y, "the VIP row");
    enter(Step::VipTable);
}

void GoldBot::stepVipTable()
{
    VipLayer* table = settledMainScreen<VipLayer>();
    eng::List* levels = table != nullptr ? table->getVipList() : nullptr;
    if (levels == nullptr || framesInStep() < kAlertOpenFrames) return;
    Player* role = mainRole();
    const int vip = role != nullptr ? role->getVipLevel() : 0;
    // The table starts at level 1; the bot opens the role's level when it
    // shows, else the first.
    auto* list = dynamic_cast<eng::TableView*>(table->childByTag(ScreenList::kListTag));
    // Level 1 is row 0, so a role at VIP 3 asks for row 2. If that gives no point, row 0 is tried
    // and the tap is named VIP 1.
    std::optional<eng::Point> at = TapTargets::rowCentre(list, vip - 1);
    int shown = vip;
    if (!at) {
        at = TapTargets::rowCentre(list, 0);
        shown = 1;
    }
    if (!at) {
        fail("the VIP table shows no row");
        return;
    }
    trace_.line("bot", "the VIP table: " + std::to_string(levels->size()) + " levels");
    tap(at->x, at->y, "VIP " + std::to_string(shown));
    enter(Step::VipDetail);
}

void GoldBot::stepVipDetail()
{
    VipInfoLayer* detail = settledMainScreen<VipInfoLayer>();
    if (detail == nullptr || framesInStep() < kAlertOpenFrames) return;
    // Taken from the mark on the screen and not worked out from the player's level, so the trace
    // tells what the detail shows.
    const bool reached = detail->_mark != nullptr && detail->_mark->isVisible();
    const std::string toGo = detail->_needBuyLabel != nullptr && detail->_needBuyLabel->isVisible()
                                 ? "; \"" + detail->_needBuyLabel->text() + "\""
                                 : "";
    trace_.line("bot", "the VIP detail of level " + std::to_string(detail->getShownVipLevel()) +
                           (reached ? ": reached" : ": not reached") + toGo);
    enter(Step::BackToHub);
}

void GoldBot::stepBackToHub()
{
    // Called again on later frames until it returns true; until then the step stays open under the
    // stall limit.
    if (!towardHub()) return;
    enter(Step::Done);
    finish(doneText());
}

}  // namespace tkclient
