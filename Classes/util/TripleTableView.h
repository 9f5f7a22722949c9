#pragma once
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/WeakDelegate.h"
#include "engine/input/AllAtOnceTouchHandler.h"
#include "engine/scene/Node.h"
#include "util/TripleTableViewDelegate.h"

namespace eng {
class Sprite;
class TableView;
class TextLabel;
}  // namespace eng

/// The paged list of the list screens: one page of 20 units in a vertical
/// table view (tag 2), the previous and the next page kept ready in two
/// more tables one screen width to the left (tag 1) and right (tag 3), a
/// page bar (tag 4) and two bobbing arrows (tags 1001, 1002). A horizontal
/// swipe or drag, forwarded by the owning screen from its own touch
/// handlers, slides the three tables together and turns the page.
///
/// The owning screen is the delegate: the tables' data source and table
/// delegate (it picks a table's units from the table's tag and the current
/// page), and told through loadNextPage when a neighbour table was made.
/// The screen adds the list as its child tagged 196, so the screen's entry
/// and exit run the list's own. Reference-counted; owned by its screen.
/// Main thread only.
class TripleTableView : public eng::Node {
public:
    static constexpr int kUnitsPerPage = 20;
    // Children.
    static constexpr int kPrevTableTag = 1;
    static constexpr int kCurTableTag = 2;
    static constexpr int kNextTableTag = 3;
    static constexpr int kPageBarTag = 4;
    static constexpr int kLeftArrowTag = 1001;
    static constexpr int kRightArrowTag = 1002;
    /// The tables' slots: one screen width apart, all at this height.
    static constexpr float kSlotWidth = 320;
    static constexpr float kTableY = 53;
    static constexpr float kTableWidth = 320;
    /// Table height on the tall device (id 2), and on the others.
    static constexpr float kTallTableHeight = 428;
    static constexpr float kTableHeight = 340;
    /// How far the last row (first row) can be dragged past its place.
    static constexpr float kLastRowExtra = 56;
    static constexpr float kFirstRowExtra = 10;
    // Gesture, in whole points and 10 ms units.
    static constexpr int kDragStartDx = 24;
    static constexpr int kVerticalDy = 20;
    static constexpr int kSwipeMaxTime = 14;
    static constexpr int kSwipeMinDx = 20;
    static constexpr int kSwipeMaxDy = 19;
    static constexpr int kDragTurnDx = 60;
    // Animations.
    static constexpr float kSnapSeconds = 0.2f;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kArrowBobSeconds = 0.3f;
    static constexpr float kArrowBob = 3;
    static constexpr float kArrowInset = 12;
    static constexpr int kArrowZ = 10;
    static constexpr float kPageBarRise = 39;
    static constexpr int kPageBarZ = 2;
    static constexpr float kPageBarShift = 318;
    static constexpr const char* kArrowPicture = "fenyezuoyoufangxiang.png";
    static constexpr const char* kPageBarFrame = "fenyelan.png";
    static constexpr float kPageLabelSize = 9;

    static TripleTableView* create() { return eng::make<TripleTableView>(); }
    bool init() { return eng::Node::init(); }

    /// prepareTableView(total, 1).
    void prepareTableView(int total) { prepareTableView(total, 1); }
    /// Builds the arrows, the page bar and the tables for `total` units,
    /// starting at page `startPage`; touch on the tables stays off until
    /// the list's entry ends.
    void prepareTableView(int total, int startPage);
    /// Reloads the table with that tag, if present.
    void reloadView(int tag);
    /// Touch on or off for every present table.
    void setViewTouchEnabled(bool enabled);
    /// A new total; the arrows and tables follow at the next turn or snap.
    void updateTotalUnitCount(int total) { totalUnitCount_ = total; }
    /// Shows or hides the page bar and its label.
    void setTitlePageVisible(bool visible);

    /// The paging gesture (the owning screen forwards its touches).
    void ccTouchesBegan(const eng::TouchSet& touches);
    void ccTouchesMoved(const eng::TouchSet& touches);
    void ccTouchesEnded(const eng::TouchSet& touches);

    /// One page forward (back), re-tagging the tables; nothing at the end
    /// (the start) or without a neighbour table.
    void nextpage();
    void lastpage();
    /// Snaps the three tables to their slots in 0.2 s.
    void replaceView();
    /// End of the snap: touch on the current table, neighbours hidden.
    void moveDone();
    /// Entry: the current table and the page bar slide back in (0.3 s).
    void loadLayerWithAction();
    /// Exit: touch off; the tables and the page bar slide away (0.3 s).
    void releaseLayerWithAction();
    /// End of the entry: touch on every table; the screen's entry ends.
    void loadDone();
    /// The gesture clock: the engine's monotonic time in 10 ms units.
    static std::int64_t currentTimeInMS();

    /// The number of pages: ceil(total / 20).
    int pageTotal() const;
    /// The table with that tag, or null.
    eng::TableView* tableWithTag(int tag) const;
    int getTotalUnitCount() const { return totalUnitCount_; }
    eng::TextLabel* getPageLabel() const { return pageLabel_; }
    bool getIsPaging() const { return isPaging_; }
    bool getIsDragging() const { return isDragging_; }
    bool getIsVerticalScroll() const { return isVerticalScroll_; }

    /// The current page, from 1.
    virtual int getPageCount() const { return pageCount_; }
    virtual void setPageCount(int value) { pageCount_ = value; }
    /// Not retained; reads null once the screen is gone.
    virtual TripleTableViewDelegate* getDelegate() const { return delegate_.get(); }
    virtual void setDelegate(TripleTableViewDelegate* value) { delegate_ = value; }

private:
    float tableHeight() const;
    eng::TableView* makeTable(int tag, float x, bool visible);
    eng::Sprite* makeArrow(int tag, float x, float bob, bool flipped);
    void moveTablesBy(float d);

    // Children.
    eng::Sprite* leftArrow_ = nullptr;
    eng::Sprite* rightArrow_ = nullptr;
    eng::Node* pageBar_ = nullptr;
    eng::TextLabel* pageLabel_ = nullptr;

    int totalUnitCount_ = 0;
    eng::Point touchStartPoint_;
    bool isDragging_ = false;
    bool isVerticalScroll_ = false;
    bool isPaging_ = false;
    std::int64_t touchStartTime_ = 0;
    int pageCount_ = 0;
    eng::WeakDelegate<TripleTableViewDelegate> delegate_;
};
