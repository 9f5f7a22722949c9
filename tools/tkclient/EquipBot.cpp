/*
 * Puts an unworn piece of equipment on a card by tapping through the growth screens, then checks
 * that the game shows the result. afterFrame runs once a frame and calls the handler of the
 * current step, which waits for its screen to settle before it taps. The two list steps work in
 * two phases split by rowTapped_: first a row is tapped, then, on a later frame, the selection is
 * confirmed with the title bar's right button. The ids saved on the way, pieceId_ and cardId_, are
 * what the last step compares with the piece list and the role's cards.
 */
#include "EquipBot.h"

#include <algorithm>
#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Prop/PropCardListLayer.h"
#include "View/Prop/PropMyPropListLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "util/TripleTableView.h"

namespace tkclient {

namespace {

// 3600 frames, which the stall message in afterFrame gives as 60 s; change both together.
constexpr unsigned long long kStallFrames = 60 * 60;
// A drag up the growth list that brings its lower rows into the view, and
// the frames its bounce takes to settle.
constexpr eng::Point kListDragFrom{160, 120}, kListDragTo{160, 360};
// Counted from the drag, as stepMenu calls markStep right after it.
constexpr unsigned long long kSettleFrames = 60;

// The title bar's right button while it shows and can be pressed.
eng::MenuItem* rightButton()
{
    TitleLayer* title = mainTitleBar();
    eng::MenuItem* button = title != nullptr ? title->_rightMenuItem : nullptr;
    return button != nullptr && button->isVisible() && button->isEnabled() ? button : nullptr;
}

/// The whole of row `row` lies in the table's view: a row cut by the
/// view's edge may sit under the bottom bar, which would take the tap.
bool wholeRowShown(eng::TableView* table, int row)
{
    // A row that is negative, scrolled out of view or asked of a missing table has no visible cell
    // and counts as not shown.
    eng::TableCell* cell = table != nullptr && row >= 0 ? table->visibleCell(row) : nullptr;
    if (cell == nullptr) return false;
    // The cell's position is relative to the scrolling container and the view to the table, so
    // both are brought into world coordinates before they are compared. With a view from 50 to
    // 400, a row from 30 to 110 is refused and one from 50 to 130 passes. Only the vertical edges
    // matter here.
    const eng::Rect box = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
    const eng::Rect view = table->toWorld().apply(eng::Rect(eng::Point(), table->viewSize()));
    return box.minY() >= view.minY() && box.maxY() <= view.maxY();
}

eng::TableView* currentPage(TripleTableView* list)
{
    return list != nullptr ? list->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
}

/// The role's card that wears the piece with server id `pieceId`, or null.
Card* wearerOf(const std::string& pieceId)
{
    // Walks the role's own cards and not what a list on the screen shows, which gives stepBack a
    // second source to check against. Cards without an equipment list are passed over.
    Player* role = mainRole();
    eng::List* cards = role != nullptr ? role->getCardList() : nullptr;
    if (cards == nullptr) return nullptr;
    for (eng::Object* entry : *cards) {
        auto* card = dynamic_cast<Card*>(entry);
        eng::List* worn = card != nullptr ? card->getEquipList() : nullptr;
        if (worn == nullptr) continue;
        for (eng::Object* object : *worn) {
            auto* piece = dynamic_cast<Equip*>(object);
            if (piece != nullptr && textOf(piece->getRoleEquipId()) == pieceId) return card;
        }
    }
    return nullptr;
}

}  // namespace

EquipBot::EquipBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string EquipBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's growth button";
        case Step::Menu:
            return "the growth list";
        case Step::Pieces:
            return "the equipment list with a piece no card wears";
        case Step::Cards:
            return "the card list for the piece";
        case Step::Wearing:
            return "the alert that the piece is worn";
        case Step::Back:
            return "the equipment list after the alert";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string EquipBot::doneText() const
{
    return "the bot put a piece of equipment on a card";
}

void EquipBot::enter(Step step)
{
    step_ = step;
    // Each step starts with its row not yet tapped; a flag left over from the piece list would
    // make the card list wait for a choice that no tap had made.
    rowTapped_ = false;
    markStep();
}

// Gives, for example, "piece 7 (abc, star 3)" when the piece has no data to take a name from.
std::string EquipBot::pieceText(const Equip* piece)
{
    if (piece == nullptr) return "no piece";
    const EquipData* data = piece->getEquipData();
    const std::string name =
        data != nullptr ? textOf(data->getEquipName()) : "piece " + std::to_string(piece->getEquipId());
    return name + " (" + textOf(piece->getRoleEquipId()) + ", star " + std::to_string(piece->getStar()) + ")";
}

void EquipBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    // The count restarts with each step and after the drag in stepMenu, so the limit applies to a
    // single wait and not to the whole run.
    if (framesInStep() > kStallFrames) {
        fail("the equipment screens showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::Menu:
            return stepMenu();
        case Step::Pieces:
            return stepPieces();
        case Step::Cards:
            return stepCards();
        case Step::Wearing:
            return stepWearing();
        case Step::Back:
            return stepBack();
        case Step::Done:
            return;
    }
}

void EquipBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    if (tapNode(TapTargets::bySelector(hub, "onClickEvolve"), "growth")) enter(Step::Menu);
}

void EquipBot::stepMenu()
{
    EvolveListLayer* menu = settledMainScreen<EvolveListLayer>();
    // After the drag the list may still be moving, and a row's place read too early would send the
    // tap to the wrong spot.
    if (menu == nullptr || (scrolled_ && framesInStep() < kSettleFrames)) return;
    // The actions behind the rows depend on this flag, so the row is searched by its action and
    // not by a fixed number.
    const bool evilOpen = MainGameModel::sharedMainGameModel()->getIsEvilOpen();
    for (int row = 0; row < menu->getRowCount(); ++row) {
        if (EvolveListLayer::actionAt(row, evilOpen) != EvolveListLayer::Action::kEquipmentMode1) continue;
        if (!wholeRowShown(menu->getTableView(), row)) {
            // One drag is all the bot tries: if the row is still cut off afterwards, the loop ends
            // and the step fails. scrolled_ is not cleared by enter.
            if (scrolled_) break;
            scrolled_ = true;
            drag(kListDragFrom, kListDragTo, "up the growth list");
            markStep();
            return;
        }
        const std::optional<eng::Point> at = TapTargets::rowCentre(menu->getTableView(), row);
        if (!at) break;
        tap(at->x, at->y, "the my-equipment row");
        enter(Step::Pieces);
        return;
    }
    fail("the growth menu shows no my-equipment row");
}

void EquipBot::stepPieces()
{
    PropMyPropListLayer* list = settledMainScreen<PropMyPropListLayer>();
    if (list == nullptr) return;
    if (!rowTapped_) {
        eng::List* pieces = list->pieces();
        // The search stops at the first page, where an index in the list is also the row in the
        // table. A null or empty list gives 0, so the loop is skipped and the step fails.
        const int onPage =
            pieces != nullptr ? std::min<int>(static_cast<int>(pieces->size()), TripleTableView::kUnitsPerPage) : 0;
        for (int idx = 0; idx < onPage; ++idx) {
            auto* piece = pieces->at<Equip>(static_cast<std::size_t>(idx));
            // The lock flag stands for a piece that is already worn, as the check in stepBack also
            // reads it; such pieces are skipped.
            if (piece == nullptr || piece->getIsLock()) continue;
            const std::optional<eng::Point> at = TapTargets::rowCentre(currentPage(list->pagedList()), idx);
            if (!at) break;
            // Kept before the tap so the next frames can tell whether the selection is this piece.
            pieceId_ = textOf(piece->getRoleEquipId());
            tap(at->x, at->y, "the unworn " + pieceText(piece));
            rowTapped_ = true;
            return;
        }
        fail("the equipment list's first page shows no piece that no card wears");
        return;
    }
    Equip* chosen = list->getSelected();
    // The tap takes effect later, so until the list reports this very piece as selected the wear
    // button is left alone; otherwise another piece could be taken along.
    if (chosen == nullptr || textOf(chosen->getRoleEquipId()) != pieceId_) return;
    eng::MenuItem* wear = rightButton();
    if (wear == nullptr) return;
    if (tapNode(wear, "wear")) enter(Step::Cards);
}

void EquipBot::stepCards()
{
    PropCardListLayer* cards = settledMainScreen<PropCardListLayer>();
    if (cards == nullptr) return;
    if (!rowTapped_) {
        // An empty list is told apart from a row that cannot be found, so the two failures carry
        // different messages.
        if (cards->getCards() == nullptr || cards->getCards()->empty()) {
            fail("the card list for the piece lists no card");
            return;
        }
        const std::optional<eng::Point> at = TapTargets::rowCentre(currentPage(cards->getTableView()), 0);
        if (!at) {
            fail("the card list shows no first row");
            return;
        }
        tap(at->x, at->y, "the first card");
        rowTapped_ = true;
        return;
    }
    Card* card = cards->getChosenCard();
    if (card == nullptr) return;
    eng::MenuItem* confirm = rightButton();
    if (confirm == nullptr) return;
    // Saved before the confirm tap, while the card list still holds the choice; stepBack needs it
    // after this screen has gone.
    cardId_ = textOf(card->getPlayerCardId());
    trace_.line("bot", "putting the piece " + pieceId_ + " on " + cardNameOf(card) + " (" + cardId_ + ")");
    if (tapNode(confirm, "confirm")) enter(Step::Wearing);
}

void EquipBot::stepWearing()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr) return;
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Back);
}

void EquipBot::stepBack()
{
    // The list may already be settled under the alert, so the alert must be gone before the result
    // is judged.
    if (mainAlert() != nullptr) return;
    PropMyPropListLayer* list = settledMainScreen<PropMyPropListLayer>();
    if (list == nullptr) return;
    Equip* shown = nullptr;
    if (eng::List* pieces = list->pieces()) {
        for (eng::Object* object : *pieces) {
            auto* piece = dynamic_cast<Equip*>(object);
            if (piece != nullptr && textOf(piece->getRoleEquipId()) == pieceId_) shown = piece;
        }
    }
    Card* wearer = wearerOf(pieceId_);
    // Two views must agree: the list shows the piece as locked, and the role's cards name a wearer
    // whose id is the chosen card's. This is judged once, on the first settled frame, and a
    // mismatch fails right away with no further waiting.
    if (shown == nullptr || !shown->getIsLock() || wearer == nullptr || textOf(wearer->getPlayerCardId()) != cardId_) {
        fail("the equipment list does not show the piece " + pieceId_ + " worn by the card " + cardId_);
        return;
    }
    trace_.line("bot", "the equipment list shows " + pieceText(shown) + " worn by " + cardNameOf(wearer) + " (" +
                           cardId_ + ")");
    // Once finish has ended the play, afterFrame returns at its status check; Done also gives
    // waitingFor a fitting answer.
    finish(doneText());
    enter(Step::Done);
}

}  // namespace tkclient
