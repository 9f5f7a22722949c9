#pragma once
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class EditBox;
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

/// Types `text` into the box as a player would, all at once in the current
/// frame: editing begins (unless it is under way), the text arrives (cut to
/// the box's maximum length), editing ends, the return key is pressed; the
/// delegate hears began, textChanged, ended, return in that order.
void typeInto(EditBox* box, const std::string& text);

}  // namespace eng::test
