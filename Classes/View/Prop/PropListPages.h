#pragma once

#include "engine/core/Geometry.h"

class TripleTableView;

namespace eng {
class Node;
class TableView;
}  // namespace eng

/// The page arithmetic and upkeep the equipment screens share over their
/// paged list: which item a row of one of the three tables shows, how
/// many rows a table has, reloading and letting go of the tables. Static
/// operations only; main thread.
class PropListPages {
public:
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
    /// Whether `touch` (world space) lies right of `icon`'s right edge; true without a placed icon.
    static bool rightOf(const eng::Node* icon, eng::Point touch);
};
