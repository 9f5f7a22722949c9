/*
 * Maps the rows of a paged list's three tables to item indexes and reloads or detaches those
 * tables together. Row counts and indexes both build on one page number, taken from the list's
 * current page and the table's tag, so they agree on what a table shows.
 */
#include "View/Prop/PropListPages.h"

#include <algorithm>

#include "View/ScreenList.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kPage = TripleTableView::kUnitsPerPage;
static_assert(PropListPages::kRowsPerPage == TripleTableView::kUnitsPerPage);
static_assert(PropListPages::kRowTag == ScreenList::kRowTag);

int pageOf(const TripleTableView* list, const eng::TableView* table)
{
    // getPageCount() serves as the current page, counted from 1; a missing list or a value below 1
    // reads as page 1.
    const int current = list != nullptr && list->getPageCount() > 0 ? list->getPageCount() : 1;
    return current + table->tag() - TripleTableView::kCurTableTag;
}

}  // namespace

int PropListPages::rowsOf(const TripleTableView* list, const eng::TableView* table, int total)
{
    if (table == nullptr || table->tag() < 0) return 0;
    const int page = pageOf(list, table);
    if (page < 1) return 0;
    // With 45 items, page 1 gets 20 rows, page 3 gets 45 - 40 = 5, and page 4 gets -15 clamped to
    // 0.
    return std::clamp(total - (page - 1) * kPage, 0, kPage);
}

int PropListPages::indexOf(const TripleTableView* list, const eng::TableView* table, int row)
{
    if (table == nullptr) return -1;
    return (pageOf(list, table) - 1) * kPage + row;
}

void PropListPages::reloadAll(TripleTableView* list)
{
    if (list == nullptr) return;
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
        list->reloadView(tag);
}

void PropListPages::reloadSides(TripleTableView* list)
{
    if (list == nullptr) return;
    list->reloadView(TripleTableView::kPrevTableTag);
    list->reloadView(TripleTableView::kNextTableTag);
}

void PropListPages::release(TripleTableView* list)
{
    if (list == nullptr) return;
    list->setDelegate(nullptr);
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
        ScreenList::release(list->tableWithTag(tag));
}

bool PropListPages::rightOf(const eng::Node* icon, eng::Point touch)
{
    if (icon == nullptr || icon->parent() == nullptr) return true;
    // Takes the icon's position as its centre: x 30 and width 40 put the edge at 50 in the
    // parent's space.
    const eng::Point edge(icon->position().x + icon->contentSize().width / 2, icon->position().y);
    return touch.x > icon->parent()->localToWorld(edge).x;
}
