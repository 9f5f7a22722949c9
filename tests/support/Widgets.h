#pragma once
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class TableView;
}  // namespace eng

namespace eng::test {

class Harness;

/// Moves the table's content to `offset` at once, as a finished scroll
/// would (the delegate hears of it, cells in view are asked for).
void scrollTableTo(TableView* table, Point offset);
/// Scrolls cell `idx` into view (to the top, within the limits), then taps
/// the centre of its part inside the view through the real touch
/// dispatcher and steps until the tap is delivered. False (nothing tapped)
/// when the table has no such cell.
bool tapCell(Harness& h, TableView* table, int idx);
/// The indices of the cells the table shows, ascending.
std::vector<int> visibleCellIndices(const TableView* table);

}  // namespace eng::test
