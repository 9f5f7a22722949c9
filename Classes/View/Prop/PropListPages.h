#pragma once

#include <cstddef>

#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "util/ScreenText.h"

class TripleTableView;

namespace eng {
class Node;
}

/// The page arithmetic and upkeep the equipment screens share over their
/// paged list: which item a row of one of the three tables shows, how
/// many rows a table has, reloading and letting go of the tables. Static
/// operations only; main thread.
class PropListPages {
public:
    /// Rows of a full page, and the tag of a row's widget in its cell.
    static constexpr int kRowsPerPage = 20;
    static constexpr int kRowTag = 123;

    /// Rows of `table` (one of `list`'s three) for `total` items: 20 on a full page, fewer on the last, 0 past it.
    static int rowsOf(const TripleTableView* list, const eng::TableView* table, int total);
    /// The item index row `row` of `table` shows (negative before the first page).
    static int indexOf(const TripleTableView* list, const eng::TableView* table, int row);
    /// Reloads the previous, current and next tables.
    static void reloadAll(TripleTableView* list);
    /// Reloads the previous and next tables (the current one keeps its rows).
    static void reloadSides(TripleTableView* list);
    /// Detaches the tables from the screen that is going.
    static void release(TripleTableView* list);
    /// Item `row` of `table` shows out of `items`, as a `T`; null past the list.
    template <class T>
    static T* itemAt(const TripleTableView* list, const eng::TableView* table, int row, const eng::List* items)
    {
        const int index = indexOf(list, table, row);
        if (index < 0 || items == nullptr) return nullptr;
        return items->at<T>(static_cast<std::size_t>(index));
    }
    /// Hides the selection mark of every shown `Row` of `table` (a row type with getSelected()).
    template <class Row>
    static void hideMarks(eng::TableView* table)
    {
        for (int idx = 0; table != nullptr && idx < kRowsPerPage; ++idx) {
            eng::TableCell* cell = table->visibleCell(idx);
            auto* row = cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(kRowTag)) : nullptr;
            if (row != nullptr) ScreenText::show(row->getSelected(), false);
        }
    }
    /// Whether `touch` (world space) lies right of `icon`'s right edge; true without a placed icon.
    static bool rightOf(const eng::Node* icon, eng::Point touch);
};
