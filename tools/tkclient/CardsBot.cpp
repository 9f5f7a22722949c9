/*
 * Plays a fixed chain of card chores by tapping and dragging, one small step per frame.
 * afterFrame() runs the handler of the current step; a handler returns without effect until its
 * screen or popup is there and the role's data shows what the last tap should have changed, then
 * makes the next tap and calls enter(). What a later step must compare (the group's order, the
 * hero's id and level, the ids of the foods and of the cards for sale, the card count) is kept in
 * members by an earlier one, so the steps depend on their order. A missing card or button, a wrong
 * count or a stalled screen ends the run through fail().
 */
#include "CardsBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SellCardLayer.h"
#include "View/CardGroup/CardGroupConfigLayer.h"
#include "View/CardGroup/CardGroupLayer.h"
#include "View/CardGroup/CardGroupNode.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/MergerResLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"

namespace tkclient {

namespace {

// The bottom bar's Team button, in design points.
constexpr float kTeamButtonX = 81, kTeamButtonY = 30;
// The editor lists the slot's own card first; the next row is another card.
constexpr int kEditorOtherCardRow = 1;
// The merger's button trading five one-star cards for one.
constexpr int kFiveForOneTag = 2;
// Five cards go in and one comes out, so a good merge leaves the role with four cards fewer;
// stepMerged() checks exactly that.
constexpr int kMergedCards = 5;
constexpr int kFoods = 2;
constexpr int kSales = 2;
// Compared with starOf(), whose 0 for a card without data can therefore never pass as one star.
constexpr int kOneStar = 1;
// The feeding plays for about two seconds once its answer is in.
constexpr unsigned long long kFeedingFrames = 3 * 60;
// An alert box opens in 0.1 s.
constexpr unsigned long long kAlertOpenFrames = 12;
// A screen that shows nothing new for this long has stalled.
constexpr unsigned long long kStallFrames = 60 * 60;

// Looks the card up afresh by its id in the role's dictionary. Steps keep ids between frames and
// not Card pointers, because feeding, merging and selling take cards away; stepFeeding() and
// stepSaleResult() poll this until it gives null for each spent card.
Card* owned(const std::string& playerCardId)
{
    Player* player = mainRole();
    return player != nullptr && player->getCardDict() != nullptr ? player->getCardDict()->get<Card>(playerCardId)
                                                                 : nullptr;
}

// The dialog itself must not be null, which its callers check first; a dialog without its count
// label gives an empty text in the trace.
std::string countOf(const SelectDiyLayer* dialog)
{
    return dialog->_cntLabel != nullptr ? dialog->_cntLabel->text() : std::string();
}

// Gives 0 when the card or its data is missing, so stepSelling() passes over such a row.
int starOf(const Card* card)
{
    return card != nullptr && card->getCardData() != nullptr ? card->getCardData()->getStar() : 0;
}

// Puts a comma between the parts for the trace: "A" and "B" give "A, B", and an empty vector gives
// an empty string.
std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    // The separator depends on whether anything has been written yet, not on the index, so empty
    // parts at the front leave no comma behind.
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

}  // namespace

CardsBot::CardsBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

// Names what the current step waits for; the stall message in afterFrame() ends with this text.
// The switch has no default, so a compiler can warn when a new Step is not listed here.
std::string CardsBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's Team button";
        case Step::Groups:
            return "the card groups";
        case Step::Dragged:
            return "the saved order after the drag";
        case Step::Editor:
        case Step::EditorChosen:
            return "the card editor";
        case Step::Edited:
            return "the card groups after the editor";
        case Step::Workbench:
            return "the level-up workbench";
        case Step::Heroes:
            return "the hero picker";
        case Step::Foods:
            return "the food picker";
        case Step::Fed:
            return "the workbench with two foods";
        case Step::Feeding:
            return "the feeding's answer";
        case Step::Merger:
            return "the merger screen";
        case Step::Merged:
            return "the merger's result";
        case Step::LeaveMerger:
            return "the merger screen after its result";
        case Step::HubAgain:
            return "the hub after the merger";
        case Step::GroupsAgain:
            return "the card groups again";
        case Step::SellList:
            return "the sell list";
        case Step::Filter:
        case Step::FilterFour:
        case Step::FilterSet:
            return "the card filter";
        case Step::Selling:
            return "two one-star cards on the sell list";
        case Step::ConfirmSale:
            return "the sale's confirmation";
        case Step::SaleResult:
            return "the sale's result";
        case Step::Back:
            return "the card groups after the sale";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string CardsBot::doneText() const
{
    return "the bot reordered, fed, merged and sold cards";
}

bool CardsBot::expectsAlert() const
{
    // The merger's and the sale's results, the sale's confirmation, and the
    // moment each closes.
    return step_ == Step::Merged || step_ == Step::LeaveMerger || step_ == Step::ConfirmSale ||
           step_ == Step::SaleResult || step_ == Step::Back;
}

// The one place that changes the step, so markStep() goes with each change. The stall limit and
// the short waits for alerts and the feeding compare framesInStep() with their frame counts and
// rely on that.
void CardsBot::enter(Step step)
{
    step_ = step;
    markStep();
}

// Reads the order from the role's current group, not from what the screen draws, so comparing two
// results tells whether a change has reached the role's data. Without a role, a group or a card
// list the result is empty.
std::vector<std::string> CardsBot::groupIds()
{
    std::vector<std::string> ids;
    Player* player = mainRole();
    CardGroup* group = player != nullptr ? player->getCardGroup() : nullptr;
    if (group == nullptr || group->getCardList() == nullptr) return ids;
    for (eng::Object* entry : *group->getCardList()) {
        auto* card = dynamic_cast<Card*>(entry);
        // An entry that is not a card still adds an empty id, which keeps index and slot in step
        // and the size equal to the length of the list.
        ids.push_back(card != nullptr ? textOf(card->getPlayerCardId()) : std::string());
    }
    return ids;
}

std::string CardsBot::groupOrder()
{
    std::vector<std::string> names;
    for (const std::string& id : groupIds()) names.push_back(cardNameOf(owned(id)));
    return joined(names);
}

// Runs at most one handler per call: a step entered now gets its first turn on a later frame. Once
// finish() or fail() has ended the run, the status check stops everything here.
void CardsBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // The limit is 60 * 60 = 3600 frames in one step, the 60 s of the message at 60 frames a
    // second. It is tested before the handler, so a stalled step makes no further tap.
    if (framesInStep() > kStallFrames) {
        fail("the cards showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub(Step::Groups);
        case Step::Groups:
            return stepGroups();
        case Step::Dragged:
            return stepDragged();
        case Step::Editor:
            return stepEditor();
        case Step::EditorChosen:
            return stepEditorChosen();
        case Step::Edited:
            return stepEdited();
        case Step::Workbench:
            return stepWorkbench();
        case Step::Heroes:
            return stepHeroes();
        case Step::Foods:
            return stepFoods();
        case Step::Fed:
            return stepFed();
        case Step::Feeding:
            return stepFeeding();
        case Step::Merger:
            return stepMerger();
        case Step::Merged:
            return stepMerged();
        case Step::LeaveMerger:
            return stepLeaveMerger();
        case Step::HubAgain:
            return stepHub(Step::GroupsAgain);
        case Step::GroupsAgain:
            return stepGroupsAgain();
        case Step::SellList:
            return stepSellList();
        case Step::Filter:
            return stepFilter();
        case Step::FilterFour:
            return stepFilterFour();
        case Step::FilterSet:
            return stepFilterSet();
        case Step::Selling:
            return stepSelling();
        case Step::ConfirmSale:
            return stepConfirmSale();
        case Step::SaleResult:
            return stepSaleResult();
        case Step::Back:
            return stepBack();
        case Step::Done:
            return;
    }
}

// Serves both visits to the hub; `next` tells whether the card groups are opened for reordering
// or, after the merger, for selling. The button is hit by its fixed place on the screen, not
// looked up as a node.
void CardsBot::stepHub(Step next)
{
    if (settledMainScreen<HomeLayer>() == nullptr) return;
    tap(kTeamButtonX, kTeamButtonY, "Team");
    enter(next);
}

void CardsBot::stepGroups()
{
    CardGroupLayer* groups = settledMainScreen<CardGroupLayer>();
    if (groups == nullptr || groups->getBoard() == nullptr) return;
    // Kept as the state before the drag; stepDragged() waits until the group differs from it.
    groupBefore_ = groupIds();
    // With a single card the first and the last slot are the same, so the drag could change
    // nothing and the next step would wait until the stall limit.
    if (groupBefore_.size() < 2) {
        fail("the group has fewer than two cards to reorder");
        return;
    }
    trace_.line("bot", "the card groups: " + groupOrder());
    CardGroupNode* board = groups->getBoard();
    // The slot's rectangle is in the board's coordinates and the fingers need world ones, hence
    // the conversion. With five cards the drag goes from slot 0 to slot 4.
    const auto slotCentre = [board](std::size_t slot) {
        return board->localToWorld(board->_tableCard[slot]->rectInParent().center());
    };
    drag(slotCentre(0), slotCentre(groupBefore_.size() - 1), "the first card onto the last slot");
    enter(Step::Dragged);
}

void CardsBot::stepDragged()
{
    CardGroupLayer* groups = settledMainScreen<CardGroupLayer>();
    // Three things must hold before going on: the screen is settled, the finger's card is no
    // longer being dragged, and the group's ids differ from those noted before the drag.
    if (groups == nullptr || groups->isDragging() || groupIds() == groupBefore_) return;
    trace_.line("bot", "saved after the drag: " + groupOrder());
    // Noted again so that stepEdited() sees the editor's change and does not mistake the drag's
    // for it.
    groupBefore_ = groupIds();
    CardGroupNode* board = groups->getBoard();
    // Slot 1 exists because stepGroups() has refused a group of fewer than two cards.
    const eng::Point middle = board->localToWorld(board->_tableCard[1]->rectInParent().center());
    tap(middle.x, middle.y, "the second slot");
    enter(Step::Editor);
}

void CardsBot::stepEditor()
{
    CardGroupConfigLayer* editor = settledMainScreen<CardGroupConfigLayer>();
    if (editor == nullptr) return;
    if (!tapPickerRow(editor, kEditorOtherCardRow, "another card for the slot")) {
        fail("the card editor shows no other card");
        return;
    }
    enter(Step::EditorChosen);
}

void CardsBot::stepEditorChosen()
{
    if (settledMainScreen<CardGroupConfigLayer>() == nullptr) return;
    // The model's choice shows whether the tap on the row took effect. A null choice is tolerated
    // for the first 12 frames of the step and then fails the run, well before the stall limit.
    Card* chosen = CardGroupModel::sharedCardGroupModel()->getChooseCard();
    if (chosen == nullptr) {
        if (framesInStep() > kAlertOpenFrames) fail("the editor's row chose no card");
        return;
    }
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "confirm " + cardNameOf(chosen))) {
        enter(Step::Edited);
    }
}

void CardsBot::stepEdited()
{
    // Being back on the screen is not enough: the group must also differ from the order noted
    // after the drag, which shows that the replaced card is in it.
    if (settledMainScreen<CardGroupLayer>() == nullptr || groupIds() == groupBefore_) return;
    trace_.line("bot", "saved after the editor: " + groupOrder());
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "level up")) enter(Step::Workbench);
}

void CardsBot::stepWorkbench()
{
    UpgradeMainLayer* workbench = settledMainScreen<UpgradeMainLayer>();
    if (workbench == nullptr) return;
    if (tapNode(TapTargets::bySelector(workbench, "onClickHero"), "the hero")) enter(Step::Heroes);
}

// Works in two passes within one step: while no hero is chosen it taps the first row, and on a
// later frame, with the choice made, it confirms. The id and the level are noted before the
// confirmation because the feeding changes the level that stepFeeding() reports.
void CardsBot::stepHeroes()
{
    UpgradeHeroSelectLayer* heroes = settledMainScreen<UpgradeHeroSelectLayer>();
    if (heroes == nullptr) return;
    if (Card* hero = heroes->getChosenCard(); hero != nullptr) {
        heroId_ = textOf(hero->getPlayerCardId());
        heroLevelBefore_ = hero->getLevel();
        TitleLayer* title = mainTitleBar();
        if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "confirm the hero " + cardNameOf(hero))) {
            enter(Step::Foods);
        }
        return;
    }
    if (!tapPickerRow(heroes, 0, "the first hero")) fail("the hero picker lists no card");
}

void CardsBot::stepFoods()
{
    UpgradeCardSelectLayer* foods = settledMainScreen<UpgradeCardSelectLayer>();
    if (foods == nullptr) return;
    // The number already chosen is also the next row to tap: 0 taps row 0 as "food 1", 1 taps row
    // 1 as "food 2", and 2 goes on to the confirmation.
    const std::size_t chosen = foods->getChosenFood()->size();
    if (chosen >= static_cast<std::size_t>(kFoods)) {
        // Emptied first because this branch runs again on the next frame if the tap on the confirm
        // button does not succeed; the ids would otherwise pile up.
        foodIds_.clear();
        for (eng::Object* entry : *foods->getChosenFood()) {
            foodIds_.push_back(textOf(static_cast<Card*>(entry)->getPlayerCardId()));
        }
        TitleLayer* title = mainTitleBar();
        if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "confirm the food")) enter(Step::Fed);
        return;
    }
    if (!tapPickerRow(foods, static_cast<int>(chosen), "food " + std::to_string(chosen + 1))) {
        fail("the food picker lists fewer than two cards");
    }
}

void CardsBot::stepFed()
{
    if (settledMainScreen<UpgradeMainLayer>() == nullptr) return;
    // The workbench can be on screen before it has its foods, so feeding waits until the model
    // lists exactly two.
    if (UpgradeModel::sharedUpgradeModel()->getSelectList()->size() != static_cast<std::size_t>(kFoods)) return;
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "feed")) enter(Step::Feeding);
}

void CardsBot::stepFeeding()
{
    // The foods leaving the role's cards is the sign that the feeding's answer has arrived; while
    // one is still owned the step waits.
    for (const std::string& food : foodIds_) {
        if (owned(food) != nullptr) return;
    }
    // The animation gets 3 * 60 = 180 frames, counted from the start of this step, before the
    // title bar is used again.
    if (framesInStep() < kFeedingFrames || settledMainScreen<UpgradeMainLayer>() == nullptr) return;
    Card* hero = owned(heroId_);
    trace_.line("bot", "fed " + cardNameOf(hero) + " two cards: level " + std::to_string(heroLevelBefore_) + " to " +
                           std::to_string(hero != nullptr ? hero->getLevel() : 0));
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_topButton : nullptr, "the merger")) enter(Step::Merger);
}

void CardsBot::stepMerger()
{
    MergerResLayer* merger = settledMainScreen<MergerResLayer>();
    if (merger == nullptr) return;
    // Must be read before the tap, since stepMerged() measures the merge against it.
    cardsBeforeMerge_ = mainRole()->getCardList()->size();
    if (tapNode(TapTargets::byTag(merger, kFiveForOneTag), "five one-star cards for one")) enter(Step::Merged);
}

void CardsBot::stepMerged()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    const std::size_t cards = mainRole()->getCardList()->size();
    // Written as a sum so that the unsigned count cannot wrap below zero. From 40 cards a good
    // merge leaves 36, and 36 + 5 - 1 is 40; if 40 are left, 44 does not match and the alert's own
    // text goes into the failure.
    if (cards + kMergedCards - 1 != cardsBeforeMerge_) {
        fail("the merger said \"" + alert->infoText() + "\" with " + std::to_string(cards) + " cards left of " +
             std::to_string(cardsBeforeMerge_));
        return;
    }
    trace_.line("bot", "the merger: \"" + alert->infoText() + "\", " + std::to_string(cards) + " cards now");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::LeaveMerger);
}

void CardsBot::stepLeaveMerger()
{
    if (mainAlert() != nullptr || settledMainScreen<MergerResLayer>() == nullptr) return;
    TitleLayer* title = mainTitleBar();
    eng::Node* back = title != nullptr ? title->_backMenu : nullptr;
    // The Return button is the first child of the title bar's back menu, so an absent or empty
    // menu is ruled out before front() is called.
    if (back == nullptr || back->children().empty()) {
        fail("the merger screen shows no Return button");
        return;
    }
    if (tapNode(back->children().front(), "Return")) enter(Step::HubAgain);
}

void CardsBot::stepGroupsAgain()
{
    if (settledMainScreen<CardGroupLayer>() == nullptr) return;
    TitleLayer* title = mainTitleBar();
    // The title bar's top button differs by screen: it leads to the merger on the workbench, to
    // the sell list here and to the filter on the sell list. The settled screen must therefore be
    // checked before each tap.
    if (tapNode(title != nullptr ? title->_topButton : nullptr, "sell")) enter(Step::SellList);
}

void CardsBot::stepSellList()
{
    if (settledMainScreen<SellCardLayer>() == nullptr) return;
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_topButton : nullptr, "the filter")) enter(Step::Filter);
}

void CardsBot::stepFilter()
{
    SelectDiyLayer* dialog = mainPopup<SelectDiyLayer>();
    // The dialog gets the same 12 frames to open as an alert box before the first tap on it.
    if (dialog == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "the filter: " + countOf(dialog));
    if (tapNode(TapTargets::bySelector(dialog, "onClickStar5"), "five stars off")) enter(Step::FilterFour);
}

void CardsBot::stepFilterFour()
{
    // A veteran role's four-star evolution cards would otherwise fill the
    // rows shown ahead of the one-star cards.
    SelectDiyLayer* dialog = mainPopup<SelectDiyLayer>();
    if (dialog == nullptr) return;
    if (tapNode(TapTargets::bySelector(dialog, "onClickStar4"), "four stars off")) enter(Step::FilterSet);
}

void CardsBot::stepFilterSet()
{
    SelectDiyLayer* dialog = mainPopup<SelectDiyLayer>();
    if (dialog == nullptr) return;
    trace_.line("bot", "the filter without four and five stars: " + countOf(dialog));
    if (tapNode(TapTargets::bySelector(dialog, "onClickOK"), "OK")) enter(Step::Selling);
}

// Marks one card per pass and returns, so that the next pass sees the updated selection. When two
// are marked it notes their ids for stepSaleResult() and taps sell.
void CardsBot::stepSelling()
{
    SellCardLayer* sale = settledMainScreen<SellCardLayer>();
    if (sale == nullptr || mainPopup<SelectDiyLayer>() != nullptr) return;
    const std::size_t marked = sale->getSelectedList()->size();
    if (marked >= static_cast<std::size_t>(kSales)) {
        std::vector<std::string> names;
        saleIds_.clear();
        for (eng::Object* entry : *sale->getSelectedList()) {
            names.push_back(cardNameOf(static_cast<Card*>(entry)));
            saleIds_.push_back(textOf(static_cast<Card*>(entry)->getPlayerCardId()));
        }
        trace_.line("bot", "to sell: " + joined(names));
        TitleLayer* title = mainTitleBar();
        if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "sell")) enter(Step::ConfirmSale);
        return;
    }
    // The next one-star card not marked yet, among the rows shown.
    const eng::List* cards = sale->getCards();
    // Rows beyond the shown page cannot be tapped, so the search ends at kPageRows or at the end
    // of the list. With stars 3, 1, 1 the first pass taps row 1 and the next, finding it marked,
    // row 2.
    for (std::size_t row = 0; row < cards->size() && row < CardGroupConfigLayer::kPageRows; ++row) {
        auto* card = cards->at<Card>(row);
        if (starOf(card) != kOneStar || sale->getSelectedList()->contains(card)) continue;
        // A row that cannot be tapped does not end the search; the loop tries the next fitting
        // one, and the failure below is reached when none is left.
        if (tapPickerRow(sale, static_cast<int>(row), "sell " + cardNameOf(card))) return;
    }
    fail("the sell list shows fewer than two one-star cards");
}

void CardsBot::stepConfirmSale()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::SaleResult);
}

void CardsBot::stepSaleResult()
{
    // Waiting for the sold cards to be gone keeps the confirmation, which may still be open, from
    // being taken for the result.
    for (const std::string& sold : saleIds_) {
        if (owned(sold) != nullptr) return;
    }
    // The result replaces the confirmation.
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "the sale: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Back);
}

void CardsBot::stepBack()
{
    // The result's alert must have closed and the card groups must be settled before the last
    // trace line is written and the run finished.
    if (mainAlert() != nullptr || settledMainScreen<CardGroupLayer>() == nullptr) return;
    const std::size_t cards = mainRole()->getCardList()->size();
    message_ = "back on the card groups: " + groupOrder() + "; " + std::to_string(cards) + " cards";
    trace_.line("bot", message_);
    finish(message_);
    enter(Step::Done);
}

}  // namespace tkclient
