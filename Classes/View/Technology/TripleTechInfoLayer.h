#pragma once
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

class Pagination;
class TechShowLayer;

/// The technology information popup, built in code over the main scene:
/// one page per technology kind of the current technology (three for the
/// run of faces, else four), swiped left and right; a tap closes it. Only
/// the visible page carries its example cards, put on when a slide ends.
/// It takes every touch while it is up. Reference-counted; owned by the
/// scene it is added to.
class TripleTechInfoLayer : public eng::Layer {
public:
    /// The technology whose kinds number three.
    static constexpr int kThreeKindTech = 3;
    static constexpr float kPageWidth = 320;
    static constexpr int kTouchPriority = -133;
    /// Tags of the page left of the visible one, the visible one, the one right of it.
    static constexpr int kLeftTag = 1;
    static constexpr int kShownTag = 2;
    static constexpr int kRightTag = 3;
    /// A finger that moves farther than this horizontally drags the pages.
    static constexpr float kDragStart = 24;
    /// A swipe: released within 14 hundredths of a second after moving more
    /// than 20 points, or moved more than 120 points at any speed.
    static constexpr int kQuickSwipeTime = 14;
    static constexpr int kQuickSwipeDistance = 20;
    static constexpr int kLongSwipeDistance = 120;
    static constexpr float kSlideSeconds = 0.2f;

    /// Its place on the main scene.
    static constexpr int kMainSceneZ = 1000;

    static TripleTechInfoLayer* create() { return eng::make<TripleTechInfoLayer>(); }
    /// A new popup of the current technology on the main scene; null without the scene.
    static TripleTechInfoLayer* openOnMainScene();
    /// Page indicator, backdrop, hint, the first page with its cards and
    /// the second beside it; touches on.
    bool init();

    /// Claims every touch; remembers where and when it began (not while busy).
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Past the threshold the pages follow the finger.
    void ccTouchMoved(eng::Touch* touch) override;
    /// A swipe turns the page, a drag snaps back, a tap closes the popup.
    void ccTouchEnded(eng::Touch* touch) override;

    /// One page on, unless on the last; a new page is read beyond it.
    void nextpage();
    /// One page back, unless on the first; a new page is read before it.
    void lastpage();
    /// Slides the three pages to their places; busy until moveDone().
    void replaceView();
    /// The slide ended: only the visible page keeps example cards.
    void moveDone();
    /// The clock in hundredths of a second, for differences only.
    static int currentTimeInMS();

    /// The visible page, from 1.
    virtual int getPageCount() const { return pageCount_; }
    virtual void setPageCount(int value) { pageCount_ = value; }
    /// 3 or 4, by the current technology.
    int getTotalPages() const { return totalPages_; }
    /// True while the pages slide (touches are ignored).
    bool getIsBusy() const { return busy_; }
    /// The page under kLeftTag, kShownTag or kRightTag; null when there is none.
    TechShowLayer* pageAt(int tag) const;
    /// The page-dot indicator.
    Pagination* pagination() const { return pagination_; }

private:
    /// Reads a page for `kind` and adds it at `x` with `tag`.
    TechShowLayer* addPage(int kind, float x, int tag);
    void placePages(float dx);

    Pagination* pagination_ = nullptr;
    eng::Point touchStart_;
    bool dragging_ = false;
    bool busy_ = false;
    int touchTime_ = 0;
    int direction_ = 0;
    int totalPages_ = 0;
    int pageCount_ = 1;
};
