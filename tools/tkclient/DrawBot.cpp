/*
 * Plays a round of card draws and one treasure opening through the game's own screens, as a chain
 * of steps. afterFrame() runs the handler of the current step; a handler returns without acting
 * until its screen has settled, then taps and calls enter() for the next step. The road leads from
 * the hub to the card-draw shop, through a first draw, a draw again and a ten-card draw, then to
 * the treasures and home. A settled screen without the expected row fails the run at once, while a
 * screen that does not come fails it through the stall limit.
 */
#include "DrawBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "ShopHubRows.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Card/BigCardNode.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/CardLuckydrawLayer.h"
#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/ShopCardLayer.h"
#include "View/Shop/ShopLayer.h"
#include "View/Shop/TreasureLayer.h"
#include "engine/core/List.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Shop/ShopItemData.h"
#include "models/Shop/Treasure.h"
#include "models/ShopModel.h"

namespace tkclient {

namespace {

// 3600 frames, which are 60 s at 60 frames a second. The limit counts frames, so on a stepped
// clock it can pass in less real time.
constexpr unsigned long long kStallFrames = 60 * 60;
// The first box, and the box of the ten-card draw.
constexpr int kFirstBox = 100;
constexpr int kTenDraw = 102;
/// How many treasures the role holds, all kinds together.
int treasureCount()
{
    // Adds up the count of each entry, not the entries: two kinds held 3 and 2 times give 5.
    int count = 0;
    for (eng::Object* object : *ShopModel::sharedShopModel()->getTreasureList())
        count += static_cast<Treasure*>(object)->getCnt();
    return count;
}

/// The row of shop item `item` in the card-draw shop, or -1.
int rowOf(ShopCardLayer* draws, int item)
{
    // The index in the item list serves as the table row: with items 100, 101 and 102 on offer,
    // the ten-card draw is row 2. A missing list gives -1, like an item not on offer.
    eng::List* items = draws->getItems();
    for (std::size_t i = 0; items != nullptr && i < items->size(); ++i) {
        auto* offer = items->at<ShopItemData>(i);
        if (offer != nullptr && offer->getShopItemSeqId() == item) return static_cast<int>(i);
    }
    return -1;
}

/// The draw-again button the result shows (silver or gold), or null.
eng::MenuItem* drawAgainButton(CardLuckydrawLayer* result)
{
    // A hidden menu counts as no button. stepReveal() relies on this to tell that the result is
    // ready to be read.
    if (result->_luckydrawMenu == nullptr || !result->_luckydrawMenu->isVisible()) return nullptr;
    return TapTargets::bySelector(result->_luckydrawMenu, "onClickLuckydraw");
}

}  // namespace

DrawBot::DrawBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

// The text completes "waiting for ..." in the stall message, so each one names what the step needs
// to see next.
std::string DrawBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the bottom bar's shop button";
        case Step::ShopHub:
            return "the shop hub's card-draw row";
        case Step::FirstBox:
            return "the card-draw shop with the first box";
        case Step::FirstAlert:
            return "the first box's alert";
        case Step::FirstReveal:
            return "the first draw's cards";
        case Step::AgainReveal:
            return "the cards drawn again";
        case Step::Draws:
            return "the card-draw shop with the ten-card draw";
        case Step::TenAlert:
            return "the ten-card draw's alert";
        case Step::TenReveal:
            return "the ten cards";
        case Step::Shop:
            return "the shop hub";
        case Step::TreasureRow:
            return "the shop hub's treasure row";
        case Step::Treasures:
            return "the treasure list";
        case Step::TreasureCard:
            return "the card the treasure held";
        case Step::TreasuresAgain:
            return "the treasure list after the opening";
        case Step::Home:
            return "the way back to the hub";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string DrawBot::doneText() const
{
    return "the bot drew cards free, again and ten at once, and opened a treasure";
}

// Step changes go through here, so that each step starts with no tap noted and with its own stall
// count.
void DrawBot::enter(Step step)
{
    step_ = step;
    tapped_ = false;
    markStep();
}

// Used in the trace before, between and after the draws, so that a reader can work out what each
// one cost.
std::string DrawBot::currencies()
{
    const Player* role = mainRole();
    const PlayerAsset* assets = role != nullptr ? role->getPlayerAsset() : nullptr;
    if (assets == nullptr) return "no assets";
    return "gold " + std::to_string(assets->getGold()) + ", silver " + std::to_string(assets->getSilver()) +
           ", pieces " + std::to_string(assets->getPiece());
}

// Children of the placeholder that are no card faces, or faces without data, are passed over. The
// result reads like "A (3 stars), B (4 stars)", or "no cards" when nothing is left.
std::string DrawBot::cardsOf(CardLuckydrawLayer* result)
{
    std::string out;
    if (result->_cardPlaceholder == nullptr) return out;
    for (eng::Node* child : result->_cardPlaceholder->children()) {
        auto* face = dynamic_cast<BigCardNode*>(child);
        const CardData* data = face != nullptr ? face->getCardData() : nullptr;
        if (data == nullptr) continue;
        if (!out.empty()) out += ", ";
        out += textOf(data->getName()) + " (" + std::to_string(data->getStar()) + " stars)";
    }
    return out.empty() ? "no cards" : out;
}

// At most one step is handled per frame, so a screen opened by a tap is looked at in a later frame
// at the earliest. Once the status has left Playing, nothing more is tapped.
void DrawBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    if (framesInStep() > kStallFrames) {
        fail("the draw screens showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::ShopHub:
            return stepShopHub();
        case Step::FirstBox:
            return stepBox(kFirstBox, Step::FirstAlert);
        case Step::FirstAlert:
            return stepAlert(Step::FirstReveal);
        case Step::FirstReveal:
            // The draw again starts from the result screen itself, so this step leads straight to
            // the next reveal, with no shop row or alert between.
            return stepReveal(Step::AgainReveal);
        case Step::AgainReveal:
            return stepReveal(Step::Draws);
        case Step::Draws:
            return stepBox(kTenDraw, Step::TenAlert);
        case Step::TenAlert:
            return stepAlert(Step::TenReveal);
        case Step::TenReveal:
            return stepReveal(Step::Shop);
        case Step::Shop:
            return stepShop();
        case Step::TreasureRow:
            return stepTreasureRow();
        case Step::Treasures:
            return stepTreasures();
        case Step::TreasureCard:
            return stepTreasureCard();
        case Step::TreasuresAgain:
            return stepTreasuresAgain();
        case Step::Home:
            return stepHome();
        case Step::Done:
            return;
    }
}

void DrawBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    BottomBarLayer* bottom = main != nullptr ? main->getBottomBarLayer() : nullptr;
    trace_.line("bot", "before the draws: " + currencies());
    // The step changes only if the tap was made; with no button to be found the next frame tries
    // again.
    if (tapNode(bottom != nullptr ? TapTargets::bySelector(bottom, "onClickShop") : nullptr, "shop"))
        enter(Step::ShopHub);
}

void DrawBot::stepShopHub()
{
    ShopLayer* shops = settledMainScreen<ShopLayer>();
    if (shops == nullptr) return;
    auto* list = dynamic_cast<eng::TableView*>(shops->childByTag(ScreenList::kListTag));
    const std::optional<eng::Point> at =
        list != nullptr ? TapTargets::rowCentre(list, ShopHubRows::rowOf(shops, ShopHubRows::kCardDraw)) : std::nullopt;
    // The screen has settled by now, so a missing row will not come by waiting, and the run fails
    // here and not at the stall limit.
    if (!at) {
        fail("the shop hub shows no card-draw row");
        return;
    }
    tap(at->x, at->y, "the card-draw shop");
    enter(Step::FirstBox);
}

// Shared by the first box and the ten-card draw: it finds the item's row, taps its middle and goes
// on to the step that expects the alert. The row is tested first, since -1 names no place in the
// table.
void DrawBot::stepBox(int item, Step next)
{
    ShopCardLayer* draws = settledMainScreen<ShopCardLayer>();
    if (draws == nullptr) return;
    const int row = rowOf(draws, item);
    const std::optional<eng::Point> at = row >= 0 ? TapTargets::rowCentre(draws->getTableView(), row) : std::nullopt;
    if (!at) {
        fail("the card-draw shop shows no row for the draw " + std::to_string(item));
        return;
    }
    tap(at->x, at->y, "the draw " + std::to_string(item));
    enter(next);
}

// The question is traced before the tap, because confirming closes the alert and its text would be
// gone.
void DrawBot::stepAlert(Step next)
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr) return;
    trace_.line("bot", "the alert asks: " + alert->infoText());
    if (tapNode(alertConfirmButton(alert), "OK")) enter(next);
}

// Serves the three reveals. It waits until no alert is open, the result has settled, no answer is
// outstanding and the draw-again button shows; only then are the cards and the new balance traced.
void DrawBot::stepReveal(Step next)
{
    // The confirmed alert is still closing; a refusal's alert stays, and the
    // bot's alert watch reports it.
    if (mainAlert() != nullptr) return;
    CardLuckydrawLayer* result = settledMainScreen<CardLuckydrawLayer>();
    if (result == nullptr || result->isWaiting()) return;
    eng::MenuItem* again = drawAgainButton(result);
    if (again == nullptr) return;
    ++drawn_;
    trace_.line("bot", "draw " + std::to_string(drawn_) + " shows " + cardsOf(result) + "; now " + currencies());
    if (step_ == Step::FirstReveal) {
        // Draw again at once, paid: the screen asks nothing.
        if (tapNode(again, "draw again")) enter(next);
        return;
    }
    // The second and the ten-card result are left by Return, which leads back to the card-draw
    // shop.
    if (tapNode(TapTargets::bySelector(result, "onClickReturn"), "Return")) enter(next);
}

// Works in two stages within one step. On the card-draw shop it taps Return once, and tapped_
// keeps it from tapping again while the screens change; when the shop hub has settled it moves on.
void DrawBot::stepShop()
{
    if (step_ == Step::Shop && settledMainScreen<ShopCardLayer>() != nullptr && !tapped_) {
        if (mainReturnButton() == nullptr) return;
        if (tapNode(mainReturnButton(), "Return to the shop hub")) tapped_ = true;
        return;
    }
    if (settledMainScreen<ShopLayer>() == nullptr) return;
    trace_.line("bot", "on the shop hub after the draws: " + currencies());
    enter(Step::TreasureRow);
}

void DrawBot::stepTreasureRow()
{
    ShopLayer* shops = settledMainScreen<ShopLayer>();
    if (shops == nullptr) return;
    const int row = ShopHubRows::rowOf(shops, ShopHubRows::kTreasures);
    // rowOf() may find no treasure row, and a negative row must not reach rowCentre().
    const std::optional<eng::Point> at = row >= 0 ? TapTargets::rowCentre(shops->table(), row) : std::nullopt;
    if (!at) {
        fail("the shop hub shows no treasure row");
        return;
    }
    tap(at->x, at->y, "the treasures");
    enter(Step::Treasures);
}

void DrawBot::stepTreasures()
{
    TreasureLayer* list = settledMainScreen<TreasureLayer>();
    if (list == nullptr) return;
    // The model's first entry is taken to be the table's row 0, so the name in the trace belongs
    // to the row tapped below.
    auto* first = ShopModel::sharedShopModel()->getTreasureList()->at<Treasure>(0);
    const std::optional<eng::Point> at = TapTargets::rowCentre(list->table(), 0);
    if (first == nullptr || !at) {
        fail("the treasure list shows no treasure");
        return;
    }
    trace_.line("bot", "the treasures: " + std::to_string(treasureCount()) + " held; opening \"" +
                           textOf(first->getName()) + "\"");
    // The row's middle, away from its icon (which only describes the box).
    tap(at->x, at->y, "the first treasure");
    enter(Step::TreasureCard);
}

// The card is looked up through the reward id the shop model holds, not read off the screen. An id
// without card data is traced as "no known card" and does not end the run.
void DrawBot::stepTreasureCard()
{
    if (settledMainScreen<CardLuckydrawNormalLayer>() == nullptr) return;
    if (tapped_) return;
    const CardData* card =
        ConfigDataModel::shareConfigDataModel()->getCardData(ShopModel::sharedShopModel()->getRewardCardDataId());
    trace_.line("bot",
                "the treasure held " +
                    (card != nullptr ? textOf(card->getName()) + " (" + std::to_string(card->getStar()) + " stars)"
                                     : std::string("no known card")) +
                    "; now " + currencies());
    if (tapNode(mainReturnButton(), "Return to the treasures")) enter(Step::TreasuresAgain);
}

void DrawBot::stepTreasuresAgain()
{
    if (settledMainScreen<TreasureLayer>() == nullptr || tapped_) return;
    // The count is there to be compared with the one traced before the opening; the bot itself
    // does not compare them.
    trace_.line("bot", "the treasures: " + std::to_string(treasureCount()) + " held after the opening");
    if (tapNode(mainReturnButton(), "Return from the treasures")) {
        tapped_ = true;
        enter(Step::Home);
    }
}

void DrawBot::stepHome()
{
    // Tested first, since the hub is the goal. Until then the step waits for the shop hub to
    // settle and taps the bottom bar's home button once.
    if (settledMainScreen<HomeLayer>() != nullptr) {
        trace_.line("bot", "back on the hub: " + currencies());
        finish(doneText());
        // From here waitingFor() answers "nothing", and afterFrame() has no more steps to take.
        enter(Step::Done);
        return;
    }
    // Home from the shop hub by the bottom bar, as a player goes.
    if (tapped_ || settledMainScreen<ShopLayer>() == nullptr) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    BottomBarLayer* bottom = main != nullptr ? main->getBottomBarLayer() : nullptr;
    if (tapNode(bottom != nullptr ? TapTargets::bySelector(bottom, "onClickHome") : nullptr, "home")) tapped_ = true;
}

}  // namespace tkclient
