#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool TableView::init(TableViewDataSource* source, Size viewSize, Node* container)
{
    if (!ScrollView::init(viewSize, container)) return false;
    source_ = source;
    setDirection(ScrollDirection::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setFillOrder(FillOrder order)
{
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (!shown_.empty()) reload();
}

Point TableView::cellOrigin(int idx) const
{
    if (!vertical()) return Point(static_cast<float>(idx) * cellSize_.width, 0);
    if (fillOrder_ == FillOrder::BottomUp) return Point(0, static_cast<float>(idx) * cellSize_.height);
    return Point(0, containerSize().height - static_cast<float>(idx + 1) * cellSize_.height);
}

int TableView::indexAt(Point p) const
{
    const float extent = vertical() ? cellSize_.height : cellSize_.width;
    if (count_ <= 0 || extent <= 0) return -1;
    double along = vertical() ? p.y : p.x;
    if (vertical() && fillOrder_ == FillOrder::TopDown) along = containerSize().height - along;
    if (along < 0) return -1;
    int idx = static_cast<int>(std::floor(along / extent));
    return idx >= 0 && idx < count_ ? idx : -1;
}

Point TableView::offsetShowing(int idx) const
{
    const Point origin = cellOrigin(std::clamp(idx, 0, std::max(0, count_ - 1)));
    Point wanted =
        vertical() ? Point(offset().x, viewSize().height - origin.y - cellSize_.height) : Point(-origin.x, offset().y);
    return clamped(wanted);
}

void TableView::reload()
{
    Ref<TableView> keep(this);
    for (auto it = shown_.begin(); it != shown_.end();) {
        int idx = it->first;
        ++it;
        hide(idx);
    }
    count_ = source_ ? std::max(0, source_->numberOfCellsInTableView(this)) : 0;
    cellSize_ = source_ ? source_->cellSizeForTable(this) : Size();
    const Size view = viewSize();
    if (vertical()) {
        setContainerSize(Size(view.width, static_cast<float>(count_) * cellSize_.height));
    } else {
        setContainerSize(Size(static_cast<float>(count_) * cellSize_.width, view.height));
    }
    // Back to the top: the first row at the top edge (the first column at
    // the left), whatever extra the limits allow.
    const Point lo = minOffset() + minOffsetExtra();
    const Point hi = maxOffset() - maxOffsetExtra();
    setOffset(vertical() ? Point(0, std::min(lo.y, hi.y)) : Point(0, 0));
    refresh();
}

void TableView::hide(int idx)
{
    auto it = shown_.find(idx);
    if (it == shown_.end()) return;
    Ref<TableCell> cell = it->second;
    shown_.erase(it);
    cell->reset();
    if (cell->parent() == container()) container()->remove(cell.get());
    queue_.push_back(cell);
}

TableCell* TableView::reusableCell()
{
    if (queue_.empty()) return nullptr;
    Ref<TableCell> cell = queue_.front();
    queue_.erase(queue_.begin());
    // The queue's reference goes at the end of the frame, unless the data
    // source shows the cell again.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableCell* TableView::visibleCell(int idx) const
{
    auto it = shown_.find(idx);
    return it == shown_.end() ? nullptr : it->second.get();
}

std::vector<int> TableView::visibleIndices() const
{
    std::vector<int> out;
    for (const auto& [idx, cell] : shown_) out.push_back(idx);
    return out;
}

void TableView::offsetChanged()
{
    refresh();
}

void TableView::refresh()
{
    // A data source that scrolls the table from tableCellAtIndex must not
    // start a second pass inside this one.
    if (refreshing_ || !source_) return;
    refreshing_ = true;
    Ref<TableView> keep(this);

    int first = 0;
    int last = -1;
    const float extent = vertical() ? cellSize_.height : cellSize_.width;
    if (count_ > 0 && extent > 0) {
        // The view's span along the axis, in container coordinates, turned
        // into distances from the end cell 0 sits at.
        const Size view = viewSize();
        double lo = vertical() ? -offset().y : -offset().x;
        double hi = lo + (vertical() ? view.height : view.width);
        if (vertical() && fillOrder_ == FillOrder::TopDown) {
            const double h = containerSize().height;
            std::swap(lo, hi);
            lo = h - lo;
            hi = h - hi;
        }
        // Cells that overlap the span (touching an edge is not overlapping;
        // the slack keeps rounding from making a touch an overlap).
        constexpr double kSlack = 1e-4;
        first = std::max(0, static_cast<int>(std::floor(lo / extent + kSlack)));
        last = std::min(count_ - 1, static_cast<int>(std::ceil(hi / extent - kSlack)) - 1);
    }

    std::vector<int> leaving;
    for (const auto& [idx, cell] : shown_) {
        if (idx < first || idx > last) leaving.push_back(idx);
    }
    for (int idx : leaving) hide(idx);

    for (int idx = first; idx <= last; ++idx) {
        if (shown_.count(idx)) continue;
        // Asked anew for each cell: one made before may have ended the source.
        TableViewDataSource* source = source_.get();
        if (source == nullptr) break;
        ++requests_;
        TableCell* cell = source->tableCellAtIndex(this, idx);
        if (cell == nullptr) continue;
        cell->setIndex(idx);
        cell->setPosition(cellOrigin(idx));
        if (cell->parent() != container()) {
            if (cell->parent() != nullptr) cell->detach();
            container()->add(cell);
        }
        shown_[idx] = cell;
    }
    trimReuseQueue();
    refreshing_ = false;
}

void TableView::trimReuseQueue()
{
    // A data source that makes new cells instead of reusing would otherwise
    // grow the queue by every cell scrolled past. More than the shown cells
    // are never needed at once: the oldest go.
    if (queue_.size() <= shown_.size()) return;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queue_.size() - shown_.size()));
}

void TableView::tapped(Point world)
{
    if (!tableDelegate_ || !viewContains(world)) return;
    TableCell* cell = visibleCell(indexAt(container()->worldToLocal(world)));
    if (cell == nullptr) return;
    Ref<TableView> keep(this);
    Ref<TableCell> keepCell(cell);
    if (TableViewDelegate* delegate = tableDelegate_.get()) delegate->tableCellTouched(this, cell);
}

std::string TableView::describe() const
{
    return ScrollView::describe() + " cells=" + std::to_string(count_);
}

}  // namespace eng
