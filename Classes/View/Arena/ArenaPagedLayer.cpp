/*
 * Maps the rows of three neighbouring tables onto one flat list of entries. buildList hands the
 * total to a TripleTableView, whose tables call back for counts and cells; the table's tag and the
 * row give an entry index, and the subclass fills the row from it. A subclass must call setTotal
 * before buildList, because the total is passed on there.
 */
#include "View/Arena/ArenaPagedLayer.h"

#include "View/ScreenList.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "util/TripleTableView.h"

namespace {
constexpr int kPage = TripleTableView::kUnitsPerPage;
}  // namespace

ArenaPagedLayer::~ArenaPagedLayer()
{
    // The tables may outlive the screen by a frame; they must not call it.
    TripleTableView* view = list_.get();
    if (view == nullptr) return;
    view->setDelegate(nullptr);
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag}) {
        ScreenList::release(view->tableWithTag(tag));
    }
}

// With 20 to a page, 45 entries give 20, 20 and 5 rows, and page 4 gives 0. With exactly 40, page
// 3 is already empty.
int ArenaPagedLayer::rowsOnPage(int total, int page)
{
    if (page < 1 || total <= kPage * (page - 1)) return 0;
    return page <= total / kPage ? kPage : total - kPage * (page - 1);
}

// Falls back to page 1 while there is no list or its page is not set, so the index arithmetic
// never starts below the first page.
int ArenaPagedLayer::currentPage() const
{
    TripleTableView* view = list_.get();
    return view != nullptr && view->getPageCount() > 0 ? view->getPageCount() : 1;
}

int ArenaPagedLayer::entryAt(eng::TableView* table, int idx) const
{
    if (table == nullptr) return -1;
    // The tag's distance from kCurTableTag shifts the page: one tag higher means the next page.
    // Row 3 of page 2 is entry 20 + 3 = 23.
    const int page = currentPage() + table->tag() - TripleTableView::kCurTableTag;
    if (idx < 0 || idx >= rowsOnPage(total_, page)) return -1;
    return kPage * (page - 1) + idx;
}

void ArenaPagedLayer::buildList()
{
    if (TripleTableView* old = list_.get()) {
        // The old list is cut off from this screen first, so it cannot call back while it is being
        // detached.
        old->setDelegate(nullptr);
        old->detach(true);
    }
    TripleTableView* view = TripleTableView::create();
    list_ = view;
    view->setDelegate(this);
    add(view, 0, kPagedTableTag);
    view->prepareTableView(total_);
    view->setTitlePageVisible(false);
}

int ArenaPagedLayer::numberOfCellsInTableView(eng::TableView* table)
{
    if (table == nullptr) return 0;
    return rowsOnPage(total_, currentPage() + table->tag() - TripleTableView::kCurTableTag);
}

eng::Size ArenaPagedLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* ArenaPagedLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    // A reused cell already carries its row under kRowTag, so the layout is read only for new
    // cells and the row is merely refilled.
    eng::TableCell* cell = table->reusableCell();
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (eng::Node* row = eng::LayoutReader().read(rowLayout())) {
            row->setPosition(0, 0);
            cell->add(row, 0, kRowTag);
        } else {
            eng::log("ArenaPagedLayer: %s could not be read; the row is empty", rowLayout());
        }
    }
    const int index = entryAt(table, idx);
    eng::Node* row = cell->childByTag(kRowTag);
    if (row != nullptr && index >= 0) fillRow(row, index);
    return cell;
}

void ArenaPagedLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (!touches.empty()) touchStart_ = touches.front()->location();
    if (TripleTableView* view = list_.get()) view->ccTouchesBegan(touches);
}

void ArenaPagedLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (TripleTableView* view = list_.get()) view->ccTouchesMoved(touches);
}

void ArenaPagedLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (getIsMoving()) return;
    if (TripleTableView* view = list_.get()) view->ccTouchesEnded(touches);
}
