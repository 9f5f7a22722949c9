#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableCell.h"

namespace eng {

class TableView;

/// What a table view shows: the number of cells, their one size, and the
/// cell for an index. An interface held weakly by the table: once the
/// reference-counted object behind it is gone the table asks nothing.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size cellSizeForTable(TableView* table) = 0;
    /// A cell for `idx`: one from table->reusableCell() refilled, or a new
    /// one. The table sets its index and position.
    virtual TableCell* tableCellAtIndex(TableView* table, int idx) = 0;
};

/// Told of taps on cells (and, as a scroll view delegate, of scrolling).
/// An interface held weakly by the table, like the data source.
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A gesture that began and ended on `cell` without passing the tap
    /// threshold; never called for a drag.
    virtual void tableCellTouched(TableView* /*table*/, TableCell* /*cell*/) {}
};

/// Which end of a vertical table cell 0 sits at.
enum class FillOrder { TopDown, BottomUp };

/// A scroll view of equal cells from a data source, vertical unless set
/// otherwise. Only the cells that overlap the view are asked for, in
/// ascending index order after the ones that left the view went to the
/// reuse queue; cells of a vertical top-down table run from the top
/// (cell i at y = content height − (i + 1)·cell height), bottom-up from the
/// bottom (y = i·height), horizontal ones from the left (x = i·width).
/// reload() queues every shown cell, takes the count and size anew, goes
/// back to the top (the left) and asks for the cells in view. A tap on a
/// shown cell inside the view tells the delegate. Reference-counted; owned
/// by its parent; its cells are children of its container.
class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* source, Size viewSize, Node* container = nullptr)
    {
        return make<TableView>(source, viewSize, container);
    }
    bool init(TableViewDataSource* source, Size viewSize, Node* container);

    /// The data source, or null when none was set or it is gone.
    TableViewDataSource* dataSource() const { return source_.get(); }
    void setDataSource(TableViewDataSource* source) { source_ = source; }
    /// The delegate of taps, or null when none was set or it is gone.
    TableViewDelegate* tableDelegate() const { return tableDelegate_.get(); }
    /// The delegate of taps and of scrolling.
    void setDelegate(TableViewDelegate* delegate);
    FillOrder fillOrder() const { return fillOrder_; }
    /// A table that shows cells lays them out again.
    void setFillOrder(FillOrder order);

    void reload();
    /// A cell from the reuse queue (oldest first), or null.
    TableCell* reusableCell();
    /// The shown cell of `idx`, or null.
    TableCell* visibleCell(int idx) const;
    /// Indices of the shown cells, ascending.
    std::vector<int> visibleIndices() const;
    /// The index of the cell at a point of the container, or −1.
    int indexAt(Point inContainer) const;
    /// Where cell `idx` sits in the container (its bottom-left corner).
    Point cellOrigin(int idx) const;
    /// The offset that shows cell `idx` at the top (left) of the view, held
    /// within the limits.
    Point offsetShowing(int idx) const;
    int cellCount() const { return count_; }
    Size cellSize() const { return cellSize_; }
    /// How many times tableCellAtIndex was called (tests of reuse).
    std::size_t cellRequestCount() const { return requests_; }
    /// Cells waiting in the reuse queue; never more than are shown once a
    /// pass over the visible range has ended.
    std::size_t reusableCellCount() const { return queue_.size(); }

    std::string describe() const override;

protected:
    void offsetChanged() override;
    void tapped(Point world) override;

private:
    void refresh();
    void hide(int idx);
    void trimReuseQueue();
    bool vertical() const { return direction() != ScrollDirection::Horizontal; }

    WeakDelegate<TableViewDataSource> source_;
    WeakDelegate<TableViewDelegate> tableDelegate_;
    FillOrder fillOrder_ = FillOrder::TopDown;
    int count_ = 0;
    Size cellSize_;
    std::map<int, Ref<TableCell>> shown_;
    std::vector<Ref<TableCell>> queue_;
    std::size_t requests_ = 0;
    bool refreshing_ = false;
};

}  // namespace eng
