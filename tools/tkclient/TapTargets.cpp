/*
 * Turns nodes and table rows into points to tap, and searches the node tree for them. The searches
 * share one walk that skips hidden branches, so what they return is shown at least as far up as
 * the given root. The row functions share one helper that puts a row and its table's view into
 * world points, and differ in how much of the row must show.
 */
#include "TapTargets.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/layout/LayoutMark.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"

namespace tkclient {

namespace {

// Depth first over the visible nodes, the first child first, while `visit`
// asks for more.
void walk(eng::Node* root, const std::function<bool(eng::Node*)>& visit)
{
    // A missing or hidden root yields no nodes, so the searches then return null or an empty list.
    if (root == nullptr || !root->isVisible()) return;
    std::vector<eng::Node*> stack{root};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        if (!visit(node)) return;
        const auto& children = node->children();
        // Pushed last to first because the stack hands back the newest entry: for children A and
        // B, B goes in first and A comes out first, with A's whole subtree visited before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->isVisible()) stack.push_back(*it);
        }
    }
}

}  // namespace

eng::Point TapTargets::centreOf(const eng::Node* node)
{
    // The middle is taken in the node's own space and then converted, so its scale and its
    // parents' positions count. The node must not be null.
    return node->localToWorld(eng::Point(node->contentSize().width / 2, node->contentSize().height / 2));
}

eng::Node* TapTargets::find(eng::Node* root, const std::function<bool(eng::Node*)>& match)
{
    eng::Node* found = nullptr;
    walk(root, [&](eng::Node* node) {
        if (!match(node)) return true;
        found = node;
        return false;
    });
    return found;
}

std::vector<eng::Node*> TapTargets::all(eng::Node* root, const std::function<bool(eng::Node*)>& match)
{
    std::vector<eng::Node*> found;
    walk(root, [&](eng::Node* node) {
        if (match(node)) found.push_back(node);
        return true;
    });
    return found;
}

eng::MenuItem* TapTargets::bySelector(eng::Node* root, const std::string& selector)
{
    // The static_cast holds because the match accepts only nodes that pass the dynamic_cast to
    // MenuItem; a null from find stays null.
    return static_cast<eng::MenuItem*>(find(root, [&selector](eng::Node* node) {
        const eng::LayoutMark* mark = eng::LayoutMark::of(node);
        return mark != nullptr && mark->selector == selector && dynamic_cast<eng::MenuItem*>(node) != nullptr;
    }));
}

eng::MenuItem* TapTargets::byTag(eng::Node* root, int tag)
{
    return static_cast<eng::MenuItem*>(find(
        root, [tag](eng::Node* node) { return node->tag() == tag && dynamic_cast<eng::MenuItem*>(node) != nullptr; }));
}

namespace {

// Where row `row` lies and what the table's view shows, in world points.
std::optional<std::pair<eng::Rect, eng::Rect>> rowAndView(eng::TableView* table, int row)
{
    // A null table, a negative row and a row without a visible cell all end in the same empty
    // result.
    eng::TableCell* cell = table != nullptr && row >= 0 ? table->visibleCell(row) : nullptr;
    if (cell == nullptr) return std::nullopt;
    // The cell's position is relative to the container and the view's box to the table, so each
    // goes through its own transform before the two can be compared.
    const eng::Rect box = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
    const eng::Rect view = table->toWorld().apply(eng::Rect(eng::Point(), table->viewSize()));
    return std::make_pair(box, view);
}

}  // namespace

std::optional<eng::Point> TapTargets::rowCentre(eng::TableView* table, int row)
{
    const auto boxes = rowAndView(table, row);
    if (!boxes) return std::nullopt;
    const auto& [box, view] = *boxes;
    // The overlap of the row and the view. A row from y 0 to 80 under a view from 30 to 300 shows
    // 30 to 80, so the tap goes to 55 and not to the row's own middle at 40.
    const float x0 = std::max(box.minX(), view.minX());
    const float x1 = std::min(box.maxX(), view.maxX());
    const float y0 = std::max(box.minY(), view.minY());
    const float y1 = std::min(box.maxY(), view.maxY());
    // Boxes that only touch at an edge have no overlap to tap, so equality counts as not shown.
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    return eng::Point((x0 + x1) / 2, (y0 + y1) / 2);
}

std::optional<eng::Point> TapTargets::wholeRowCentre(eng::TableView* table, int row)
{
    const auto boxes = rowAndView(table, row);
    if (!boxes) return std::nullopt;
    const auto& [box, view] = *boxes;
    // Only the height is tested, as rows are cut off at the top and bottom. The row from 0 to 80
    // under a view from 30 to 300 gives nothing here, though rowCentre finds a point on it.
    if (box.minY() < view.minY() || box.maxY() > view.maxY()) return std::nullopt;
    return eng::Point((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2);
}

}  // namespace tkclient
