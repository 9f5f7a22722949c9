#include "GoldBot.h"

#include <utility>

#include "MainScreen.h"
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
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

constexpr unsigned long long kAlertOpenFrames = 12;
constexpr unsigned long long kStallFrames = 60 * 60;
// The second row: the first gold pack after the month card.
constexpr int kPackRow = 1;

}  // namespace

GoldBot::GoldBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string GoldBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's gold button";
        case Step::GoldShop:
            return "the gold shop's rows";
        case Step::Confirm:
            return "the purchase's confirmation";
        case Step::Paying:
            return "the deposit after the payment";
        case Step::Told:
            return "the deposit's alert to close";
        case Step::BackToHub:
            return "the hub after buying gold";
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
    if (framesInStep() > kStallFrames) {
        fail("buying gold showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::GoldShop:
            return stepGoldShop();
        case Step::Confirm:
            return stepConfirm();
        case Step::Paying:
            return stepPaying();
        case Step::Told:
            return stepTold();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

void GoldBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr || mainAlert() != nullptr) return;
    traceGold("before");
    if (tapNode(TapTargets::bySelector(hub, "onClickVip"), "the gold button")) enter(Step::GoldShop);
}

void GoldBot::stepGoldShop()
{
    ShopGoldLayer* shop = settledMainScreen<ShopGoldLayer>();
    eng::TableView* table = shop != nullptr ? shop->getTableView() : nullptr;
    eng::TableCell* cell = table != nullptr ? table->visibleCell(kPackRow) : nullptr;
    auto* row = cell != nullptr ? dynamic_cast<ShopGoldNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    if (row == nullptr || row->_titleLabel == nullptr) return;
    trace_.line("bot", "the gold shop: " + std::to_string(shop->getProductList()->size()) + " products; row 2 is \"" +
                           row->_titleLabel->text() + "\"");
    if (tapNode(row->_titleLabel, "row 2")) enter(Step::Confirm);
}

void GoldBot::stepConfirm()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "asked: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Paying);
}

void GoldBot::stepPaying()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "told: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Told);
}

void GoldBot::stepTold()
{
    if (mainAlert() != nullptr) return;
    enter(Step::BackToHub);
}

void GoldBot::stepBackToHub()
{
    // The shop hub is left through the bottom bar, as a player does.
    if (settledMainScreen<ShopLayer>() != nullptr) {
        if (framesInStep() < kAlertOpenFrames) return;
        BottomBarLayer* bar = MainGameController::sharedMainGameController()->getBottomBarLayer();
        if (tapNode(TapTargets::bySelector(bar, "onClickHome"), "home")) markStep();
        return;
    }
    if (!towardHub()) return;
    traceGold("after");
    enter(Step::Done);
    finish(doneText());
}

}  // namespace tkclient
