#pragma once
#include "View/BaseLayer.h"
#include "engine/core/Geometry.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class TripleTableView;

/// The common part of the arena's list screens (charts, reports): a paged
/// list (tag 196) of rows read from one layout (tag 123 in their 320 x 55
/// cells), 20 to a page, over the entries the screen holds, and the touch
/// road (every touch to the paged list; a lift is dropped while the
/// screen slides). A page before the first or past the last has no rows,
/// so no row ever reads past the entries held. Reference-counted; owned by
/// the main scene while it is the current screen.
class ArenaPagedLayer : public BaseLayer,
                        public eng::NodeLoadedListener,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public TripleTableViewDelegate {
public:
    static constexpr int kRowTag = 123;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    bool init() { return BaseLayer::init(); }
    ~ArenaPagedLayer() override;

    /// The rows a table showing page `page` (from 1) has with `total`
    /// entries: 20 for a full page, the rest on the last, none elsewhere.
    static int rowsOnPage(int total, int page);

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    /// The paged list, or null before it is built.
    TripleTableView* pagedList() const { return list_.get(); }
    /// The page shown, from 1.
    int currentPage() const;
    /// The entries the rows page through.
    int total() const { return total_; }
    /// Where the last touch began (world space).
    eng::Point touchStart() const { return touchStart_; }

protected:
    /// The layout each row is read from.
    virtual const char* rowLayout() const = 0;
    /// Fills `row` with entry `index` (always below total()).
    virtual void fillRow(eng::Node* row, int index) = 0;
    /// The entry row `idx` of `table` shows, or -1 when there is none.
    int entryAt(eng::TableView* table, int idx) const;
    void setTotal(int total) { total_ = total; }
    /// Builds the paged list for total() entries from page 1, replacing an
    /// old one.
    void buildList();

private:
    int total_ = 0;
    // A child; read through a weak link in case it went first.
    eng::WeakRef<TripleTableView> list_;
    eng::Point touchStart_;
};
