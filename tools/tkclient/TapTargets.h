#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class MenuItem;
class Node;
class TableView;
}  // namespace eng

namespace tkclient {

/// Where a player's finger goes on what the screen shows, in design points.
namespace TapTargets {

/// The middle of `node`'s content box.
eng::Point centreOf(const eng::Node* node);
/// The first node under `root` (itself included, depth first) that is
/// visible with all its parents up to `root` and passes `match`; null
/// when none does.
eng::Node* find(eng::Node* root, const std::function<bool(eng::Node*)>& match);
/// Every such node, in the same order.
std::vector<eng::Node*> all(eng::Node* root, const std::function<bool(eng::Node*)>& match);
/// The first shown menu item under `root` that its layout bound to the
/// selector `selector` (a button a player sees labelled by its role), or null.
eng::MenuItem* bySelector(eng::Node* root, const std::string& selector);
/// The first shown menu item under `root` with `tag`, or null.
eng::MenuItem* byTag(eng::Node* root, int tag);
/// The middle of the part of row `row` that the table's view shows, or
/// nothing when the row is not on the view.
std::optional<eng::Point> rowCentre(eng::TableView* table, int row);
/// The middle of row `row` when the table's view shows all of it, else
/// nothing (a sliver at the view's edge may lie under a bar).
std::optional<eng::Point> wholeRowCentre(eng::TableView* table, int row);

}  // namespace TapTargets

}  // namespace tkclient
