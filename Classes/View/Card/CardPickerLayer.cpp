/*
 * Shows a list of cards page by page, with three tables for the page before, the current page and
 * the page after. buildTableView makes the paged view, whose tables then ask this class for row
 * counts, sizes and cells; the table's tag and the current page together decide which cards a
 * table gets. Touches are passed on to the view, and an accepted tap comes back through
 * tableCellTouched and ends in rowTouched. Row nodes are costly to read from the layout, so
 * spareRows_ carries them from one view to the next. The card list must be in place before
 * buildTableView is called.
 */
#include "View/Card/CardPickerLayer.h"

#include <algorithm>

#include "View/Card/SelectUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "models/Card.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kPage = TripleTableView::kUnitsPerPage;

}  // namespace

CardPickerLayer::~CardPickerLayer()
{
    // The tables may outlive the screen by a frame; they must not call it.
    TripleTableView* view = tableView_.get();
    if (view == nullptr) return;
    view->setDelegate(nullptr);
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag}) {
        ScreenList::release(view->tableWithTag(tag));
    }
}

TitleLayer* CardPickerLayer::titleBar()
{
    return ScreenTitle::bar();
}

// Pages count from 1. The view's getPageCount is used here as the number of the page on show;
// without a view, or while that number is 0, the answer is page 1.
int CardPickerLayer::currentPage() const
{
    TripleTableView* view = tableView_.get();
    return view != nullptr && view->getPageCount() > 0 ? view->getPageCount() : 1;
}

// Row 2 of page 3 is card 2 * kPage + 2, counted from 0.
int CardPickerLayer::cardIndexOnPage(int row) const
{
    return (currentPage() - 1) * kPage + row;
}

eng::TableView* CardPickerLayer::currentTable() const
{
    TripleTableView* view = tableView_.get();
    return view != nullptr ? view->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
}

void CardPickerLayer::keepRowsOf(TripleTableView* view)
{
    if (!spareRows_) spareRows_ = eng::List::create();
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag}) {
        eng::TableView* table = view->tableWithTag(tag);
        if (table == nullptr) continue;
        for (int idx : table->visibleIndices()) {
            eng::TableCell* cell = table->visibleCell(idx);
            eng::Node* row = cell != nullptr ? cell->childByTag(kRowTag) : nullptr;
            if (row == nullptr) continue;
            // The list takes the row before it is detached. Detaching drops the cell's hold on it,
            // which could otherwise be the last one.
            spareRows_->push(row);
            row->detach(false);
        }
    }
}

// Takes the last spare row and reads the layout only when none is left. A spare row still shows
// its former card until tableCellAtIndex fills it again. Null means the layout could not be read,
// and the cell then stays empty.
eng::Node* CardPickerLayer::takeRow()
{
    if (spareRows_ && !spareRows_->empty()) {
        eng::Ref<eng::Object> kept(spareRows_->back());
        spareRows_->removeAt(spareRows_->size() - 1);
        return static_cast<eng::Node*>(kept.get());
    }
    eng::Node* row = eng::LayoutReader().read(kRowLayout);
    if (row == nullptr) eng::log("CardPickerLayer: %s could not be read; the row is empty", kRowLayout);
    return row;
}

void CardPickerLayer::buildTableView()
{
    if (TripleTableView* old = tableView_.get()) {
        // The rows must be collected while the old view still has its tables and cells, so this
        // comes before the detach.
        keepRowsOf(old);
        old->detach(true);
    }
    TripleTableView* view = TripleTableView::create();
    // The view is stored and given its delegate before it is prepared, because the row callbacks
    // read the current page through tableView_.
    tableView_ = view;
    view->setDelegate(this);
    add(view, 0, kPagedTableTag);
    view->prepareTableView(cards_ ? static_cast<int>(cards_->size()) : 0);
}

int CardPickerLayer::numberOfCellsInTableView(eng::TableView* table)
{
    if (table == nullptr || table->tag() < 0 || cards_ == nullptr) return 0;
    // The three tables show the page before, at and after the current one.
    const int page = currentPage() + table->tag() - TripleTableView::kCurTableTag;
    // On page 1 the table before it would be page 0. Without this test the count below would
    // exceed the number of cards and fill that table with rows that have no card.
    if (page < 1) return 0;
    // If kPage were 10, 25 cards would leave 5 rows on page 3; page 4 would come to -5, which is
    // clamped to 0.
    const int left = static_cast<int>(cards_->size()) - (page - 1) * kPage;
    return std::clamp(left, 0, kPage);
}

eng::Size CardPickerLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* CardPickerLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    // Only a new cell needs a row node; a reused one still has its row under kRowTag.
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (eng::Node* row = takeRow()) {
            row->setPosition(0, 0);
            cell->add(row, 0, kRowTag);
        }
    }
    auto* row = dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag));
    const int page = currentPage() + table->tag() - TripleTableView::kCurTableTag;
    const int index = (page - 1) * kPage + idx;
    Card* card = cardAt(index);
    if (row != nullptr && card != nullptr) {
        row->initWithCardAndType(card, rowType());
        // The mark is set both ways each time, since a reused row may still carry the mark of the
        // card it showed before.
        if (row->getSelected() != nullptr) row->getSelected()->setVisible(isMarked(card));
        rowShown(card, row);
    }
    return cell;
}

void CardPickerLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    // The side tables hold other pages, while cardIndexOnPage counts from the current one, so a
    // touch on them would pick the wrong card.
    if (table->tag() != TripleTableView::kCurTableTag) return;
    auto* row = dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag));
    Card* card = cardAt(cardIndexOnPage(cell->index()));
    // The test uses the point where the finger came down, not where it was lifted.
    if (row == nullptr || card == nullptr || !row->isClickBar(touchStart_)) return;
    rowTouched(card, row);
}

// Keeps at most one card chosen. The marks of all visible rows on the current page are cleared
// first; touching the chosen card again then leaves nothing chosen, and another card replaces it.
void CardPickerLayer::toggleChoice(eng::Ref<Card>& choice, Card* card, SelectUnitNode* row)
{
    if (eng::TableView* table = currentTable()) {
        for (int idx : table->visibleIndices()) {
            eng::TableCell* cell = table->visibleCell(idx);
            auto* shown = cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag)) : nullptr;
            if (shown != nullptr && shown->getSelected() != nullptr) shown->getSelected()->setVisible(false);
        }
    }
    if (card == choice.get()) {
        choice = nullptr;
        return;
    }
    // The new choice is stored before the side pages reload, because filling a row asks isMarked
    // for its card. The current table is not reloaded, so its mark is set directly on the row
    // below.
    choice = card;
    // The pages either side were filled with the old choice marked.
    if (TripleTableView* view = tableView_.get()) {
        view->reloadView(TripleTableView::kPrevTableTag);
        view->reloadView(TripleTableView::kNextTableTag);
    }
    if (row != nullptr && row->getSelected() != nullptr) row->getSelected()->setVisible(true);
}

Card* CardPickerLayer::cardAt(int index) const
{
    // A negative index is refused before the cast, which would turn -1 into a huge unsigned
    // number.
    if (cards_ == nullptr || index < 0) return nullptr;
    return cards_->at<Card>(static_cast<std::size_t>(index));
}

// Searches only the rows now visible on the current page, so a card on another page or scrolled
// out of sight gives null.
SelectUnitNode* CardPickerLayer::rowOf(Card* card) const
{
    eng::TableView* table = currentTable();
    if (table == nullptr || cards_ == nullptr || card == nullptr) return nullptr;
    for (int idx : table->visibleIndices()) {
        eng::TableCell* cell = table->visibleCell(idx);
        if (cell == nullptr || cardAt(cardIndexOnPage(idx)) != card) continue;
        return dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag));
    }
    return nullptr;
}

void CardPickerLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // Stored before the view sees the touch, so the point is ready when tableCellTouched tests it.
    // With several fingers only the first counts.
    if (!touches.empty()) touchStart_ = touches.front()->location();
    if (TripleTableView* view = tableView_.get()) view->ccTouchesBegan(touches);
}

void CardPickerLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (TripleTableView* view = tableView_.get()) view->ccTouchesMoved(touches);
}

void CardPickerLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // The end of a touch is not passed on while the pages are still moving.
    if (getIsMoving()) return;
    if (TripleTableView* view = tableView_.get()) view->ccTouchesEnded(touches);
}
