/*
 * Drives table views and edit boxes the way a user would, for tests.
 */
#include "support/Widgets.h"

#include <algorithm>

#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "support/Harness.h"

namespace eng::test {

void scrollTableTo(TableView* table, Point offset)
{
    if (table != nullptr) table->setOffset(offset);
}

bool tapCell(Harness& h, TableView* table, int idx)
{
    if (table == nullptr || idx < 0 || idx >= table->cellCount()) return false;
    // Scrolls first, because visibleCell is asked for the cell right after and a null result ends
    // the tap.
    table->setOffset(table->offsetShowing(idx));
    TableCell* cell = table->visibleCell(idx);
    if (cell == nullptr) return false;
    const Size size = table->cellSize();
    const Rect cellRect = table->container()->toWorld().apply(Rect(cell->position(), size));
    const Rect view = table->toWorld().apply(Rect(Point(), table->viewSize()));
    // Taps the middle of the part of the cell that lies inside the view, as the cell's own centre
    // may be clipped. With a cell spanning x 0 to 100 and a view 40 to 200, the tap lands at x =
    // 70.
    const float x0 = std::max(cellRect.minX(), view.minX());
    const float x1 = std::min(cellRect.maxX(), view.maxX());
    const float y0 = std::max(cellRect.minY(), view.minY());
    const float y1 = std::min(cellRect.maxY(), view.maxY());
    if (x0 >= x1 || y0 >= y1) return false;
    h.step(h.tap((x0 + x1) / 2, (y0 + y1) / 2));
    return true;
}

std::vector<int> visibleCellIndices(const TableView* table)
{
    return table ? table->visibleIndices() : std::vector<int>{};
}

void typeInto(EditBox* box, const std::string& text)
{
    if (box == nullptr) return;
    // Holds a reference so the box outlives the calls below, even if a handler they trigger drops
    // it.
    Ref<EditBox> keep(box);
    box->openKeyboard();
    box->typeText(text);
    box->closeKeyboard();
    box->pressReturn();
}

}  // namespace eng::test
