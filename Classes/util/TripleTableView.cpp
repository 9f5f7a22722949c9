/*
 * Pages sideways through a long list using at most three tables, told apart by tag: the page shown
 * in the middle, with its neighbours waiting hidden one slot to either side. A touch is classed as
 * a vertical scroll, a drag or a swipe; turning a page retags the tables, and a slide then takes
 * each to the place its tag stands for. isPaging_ blocks moves and releases until that slide ends.
 * prepareTableView must run first to build the children, and it leaves the tables deaf to touches
 * until the entry animation finishes.
 */
#include "util/TripleTableView.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "View/BaseLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/TableView.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "util/GameConstants.h"

namespace {

constexpr int kTallDevice = 2;
constexpr eng::Rgb kPageLabelColor{119, 82, 49};
constexpr eng::Point kPageLabelAt{30, 10};
constexpr int kPageLabelZ = 2;

eng::Size window()
{
    return eng::SceneRunner::shared().windowSize();
}

eng::Action* sineOut(eng::Action* action)
{
    return eng::Ease::create(eng::EaseKind::SineOut, action);
}

// Whole points, as the gesture thresholds count them.
int wholePoints(float v)
{
    // Truncates toward zero, so a strict test such as > 5 passes only from 6 points on; 5.9 counts
    // as 5.
    return static_cast<int>(v);
}

// Cards held over bag size, such as 12/50. A missing card list counts as no cards.
std::string bagText()
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (player == nullptr) return "0/0";
    const eng::List* cards = player->getCardList();
    const int count = cards != nullptr ? static_cast<int>(cards->size()) : 0;
    return eng::Text::format("%d/%d", count, player->getMaxBagCount())->str();
}

}  // namespace

float TripleTableView::tableHeight() const
{
    return DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice ? kTallTableHeight : kTableHeight;
}

int TripleTableView::pageTotal() const
{
    // Rounds up so a part-filled last page counts: at 10 units a page, 21 units would make 3
    // pages.
    return totalUnitCount_ <= 0 ? 0 : (totalUnitCount_ + kUnitsPerPage - 1) / kUnitsPerPage;
}

eng::TableView* TripleTableView::tableWithTag(int tag) const
{
    // The arrows and the page bar carry other tags; only tables answer.
    for (eng::Node* child : children()) {
        if (child->tag() != tag) continue;
        if (auto* table = dynamic_cast<eng::TableView*>(child)) return table;
    }
    return nullptr;
}

eng::TableView* TripleTableView::makeTable(int tag, float x, bool visible)
{
    // The owning screen feeds the tables: the delegate, or the parent when
    // the screen set none.
    eng::Object* owner = dynamic_cast<eng::Object*>(getDelegate());
    if (owner == nullptr) owner = parent();
    auto* source = dynamic_cast<eng::TableViewDataSource*>(owner);
    auto* tableDelegate = dynamic_cast<eng::TableViewDelegate*>(owner);
    // A missing source is only logged; the table is still built and tagged, so paging goes on
    // working around it.
    if (source == nullptr)
        eng::log("TripleTableView: the owning screen is no table data source; the table stays empty");

    eng::TableView* table = eng::TableView::create(source, eng::Size(kTableWidth, tableHeight()));
    table->setDelegate(tableDelegate);
    table->setDirection(eng::ScrollDirection::Vertical);
    table->setFillOrder(eng::FillOrder::TopDown);
    table->setMaxOffsetExtra(eng::Point(0, kLastRowExtra));
    table->setMinOffsetExtra(eng::Point(0, kFirstRowExtra));
    table->setClipsToBounds(false);
    table->setPosition(x, kTableY);
    table->setVisible(visible);
    add(table, 0, tag);
    table->reload();
    return table;
}

eng::Sprite* TripleTableView::makeArrow(int tag, float x, float bob, bool flipped)
{
    eng::Sprite* arrow = eng::Sprite::create(kArrowPicture);
    if (arrow == nullptr) {
        eng::log("TripleTableView: %s could not be loaded; the arrow shows nothing", kArrowPicture);
        arrow = eng::Sprite::create();
    }
    arrow->setFlippedX(flipped);
    arrow->setPosition(x, window().height / 2);
    arrow->setVisible(false);
    add(arrow, kArrowZ, tag);
    const eng::Point out(bob, 0);
    const eng::Point back(-bob, 0);
    // Out, back, back, out passes through bob, 0, -bob and 0, so each round ends where it began
    // and the endless repeat doesn't drift.
    arrow->run(eng::Forever::create(eng::Sequence::create(
        {eng::MoveBy::create(kArrowBobSeconds, out), eng::MoveBy::create(kArrowBobSeconds, back),
         eng::MoveBy::create(kArrowBobSeconds, back), eng::MoveBy::create(kArrowBobSeconds, out)})));
    return arrow;
}

void TripleTableView::prepareTableView(int total, int startPage)
{
    // pageCount_ holds the number of the page shown, counted from 1, not how many pages there are;
    // pageTotal() gives that.
    pageCount_ = startPage;
    totalUnitCount_ = total;
    isPaging_ = false;

    const eng::Size w = window();
    leftArrow_ = makeArrow(kLeftArrowTag, kArrowInset, -kArrowBob, false);
    rightArrow_ = makeArrow(kRightArrowTag, w.width - kArrowInset, kArrowBob, true);

    eng::Sprite* bar = eng::Sprite::fromFrameName(kPageBarFrame);
    if (bar == nullptr) {
        eng::log("TripleTableView: no frame %s; the page bar shows only its label", kPageBarFrame);
        bar = eng::Sprite::create();
    }
    bar->setPosition(w.width / 2, tableHeight() + kPageBarRise);
    add(bar, kPageBarZ, kPageBarTag);
    pageBar_ = bar;
    pageLabel_ = eng::TextLabel::create(bagText(), kFontName, kPageLabelSize);
    pageLabel_->setColor(kPageLabelColor);
    pageLabel_->setPosition(kPageLabelAt);
    bar->add(pageLabel_, kPageLabelZ);

    makeTable(kCurTableTag, 0, true);

    // Only the PK ranking starts above page 1; its next page exists when
    // the rank rows reach past this page.
    const eng::Map* ranks = PkModel::sharedPkModel()->getRankDic();
    // The key tested is the first unit of the following page. Above page 1 this lookup decides
    // alone, and `total` is not consulted.
    const bool hasNext = (total > kUnitsPerPage && startPage == 1) ||
                         (startPage > 1 && ranks != nullptr && ranks->has(startPage * kUnitsPerPage + 1));
    if (hasNext) {
        makeTable(kNextTableTag, kSlotWidth, false);
        rightArrow_->setVisible(true);
    }
    if (startPage > 1) {
        leftArrow_->setVisible(true);
        makeTable(kPrevTableTag, -kSlotWidth, false);
    }
    // Touches stay off until loadDone turns them on, so the tables can't be scrolled while they
    // slide in.
    setViewTouchEnabled(false);
}

void TripleTableView::reloadView(int tag)
{
    if (eng::TableView* table = tableWithTag(tag)) table->reload();
}

void TripleTableView::setViewTouchEnabled(bool enabled)
{
    for (int tag : {kPrevTableTag, kCurTableTag, kNextTableTag}) {
        if (eng::TableView* table = tableWithTag(tag)) table->setTouchEnabled(enabled);
    }
}

void TripleTableView::setTitlePageVisible(bool visible)
{
    if (pageLabel_ != nullptr) pageLabel_->setVisible(visible);
    if (pageBar_ != nullptr) pageBar_->setVisible(visible);
}

// The unit is 10 ms, not 1 ms: 250 000 microseconds give 25. kSwipeMaxTime is compared in this
// same unit.
std::int64_t TripleTableView::currentTimeInMS()
{
    return eng::Clock::shared().nowMicros() / 10000;
}

// Recorded even while a page is sliding, so a touch that begins during the slide and ends after it
// is measured from its own start.
void TripleTableView::ccTouchesBegan(const eng::TouchSet& touches)
{
    if (touches.empty()) return;
    touchStartPoint_ = touches.front()->location();
    touchStartTime_ = currentTimeInMS();
    isDragging_ = false;
    isVerticalScroll_ = false;
}

// `d` is how far the current table is from its resting place; the neighbours keep one slot's
// distance from it, so the three move as one strip.
void TripleTableView::moveTablesBy(float d)
{
    if (eng::TableView* prev = tableWithTag(kPrevTableTag)) prev->setPosition(d - kSlotWidth, kTableY);
    if (eng::TableView* cur = tableWithTag(kCurTableTag)) cur->setPosition(d, kTableY);
    if (eng::TableView* next = tableWithTag(kNextTableTag)) next->setPosition(d + kSlotWidth, kTableY);
}

void TripleTableView::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (isPaging_ || touches.empty()) return;
    const eng::Point at = touches.front()->location();
    const int dx = std::abs(wholePoints(at.x - touchStartPoint_.x));
    // The threshold only guards the start of a drag. Once dragging, small distances are followed
    // too, so the finger can bring the page back to rest.
    if (dx <= kDragStartDx && !isDragging_) return;
    if (isVerticalScroll_) return;
    if (!isDragging_) {
        eng::TableView* prev = tableWithTag(kPrevTableTag);
        eng::TableView* next = tableWithTag(kNextTableTag);
        if (prev == nullptr && next == nullptr) return;
        const int dy = std::abs(wholePoints(at.y - touchStartPoint_.y));
        // Decided once per touch: the flag holds until the next touch begins, so a vertical scroll
        // can't become a page drag when the finger later strays sideways.
        if (dy > kVerticalDy) {
            isVerticalScroll_ = true;
            return;
        }
        isDragging_ = true;
        // Restarting the distance here makes the strip move from 0 instead of jumping by the
        // threshold. The turn tests on release then measure from this point, while the time still
        // counts from the first contact.
        touchStartPoint_ = at;
        if (eng::TableView* cur = tableWithTag(kCurTableTag)) cur->setOffset(cur->offsetShowing(0), true);
        // Keeps the tables from scrolling on their own while the strip follows the finger;
        // moveDone gives touches back to the current one.
        setViewTouchEnabled(false);
        if (prev != nullptr) prev->setVisible(true);
        if (next != nullptr) next->setVisible(true);
    }
    moveTablesBy(at.x - touchStartPoint_.x);
}

void TripleTableView::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (isPaging_ || touches.empty()) return;
    const eng::Point at = touches.front()->location();
    const int dx = wholePoints(at.x - touchStartPoint_.x);
    const int dy = wholePoints(at.y - touchStartPoint_.y);
    const std::int64_t dt = currentTimeInMS() - touchStartTime_;
    // A page turns on a short, quick, nearly level swipe, or on a longer drag whatever its time.
    // The swipe needs no drag to have started, so a flick with few move events counts too. A touch
    // classed as vertical turns nothing.
    const bool swipe = dt <= kSwipeMaxTime && std::abs(dx) > kSwipeMinDx && std::abs(dy) <= kSwipeMaxDy;
    const bool turn = !isVerticalScroll_ && (swipe || std::abs(dx) > kDragTurnDx);
    if (turn) {
        // A finger moving left pulls in the page on the right.
        if (at.x < touchStartPoint_.x) {
            nextpage();
        } else {
            lastpage();
        }
        // Runs even if the page function refused to turn, at the first or last page for example,
        // so a dragged strip still slides back into place.
        replaceView();
    } else if (isDragging_) {
        replaceView();
    }
}

void TripleTableView::nextpage()
{
    if (pageCount_ >= pageTotal()) return;
    eng::TableView* next = tableWithTag(kNextTableTag);
    if (next == nullptr) return;
    eng::TableView* cur = tableWithTag(kCurTableTag);
    pageCount_ += 1;
    // The old previous table must go before the current one takes its tag. Two tables under one
    // tag would leave tableWithTag answering with whichever comes first among the children.
    if (eng::TableView* prev = tableWithTag(kPrevTableTag)) remove(prev);
    if (cur != nullptr) cur->setTag(kPrevTableTag);
    next->setTag(kCurTableTag);
    // The last page has nothing after it, so no further table is made and the delegate isn't asked
    // to load.
    if (pageCount_ == pageTotal()) return;
    makeTable(kNextTableTag, kSlotWidth, false);
    // Called once the page number and tags have moved on and the new table is in place, so the
    // delegate sees the state after the turn. 2 means forward; lastpage passes 1 for backward.
    if (TripleTableViewDelegate* delegate = getDelegate()) delegate->loadNextPage(2);
}

// Goes to the page before, not to the final one. It mirrors nextpage: the next table is dropped,
// the current one becomes next, and a new previous table is made unless page 1 has been reached.
void TripleTableView::lastpage()
{
    if (pageCount_ <= 1) return;
    eng::TableView* prev = tableWithTag(kPrevTableTag);
    if (prev == nullptr) return;
    eng::TableView* cur = tableWithTag(kCurTableTag);
    pageCount_ -= 1;
    if (eng::TableView* next = tableWithTag(kNextTableTag)) remove(next);
    if (cur != nullptr) cur->setTag(kNextTableTag);
    prev->setTag(kCurTableTag);
    if (pageCount_ == 1) return;
    makeTable(kPrevTableTag, -kSlotWidth, false);
    if (TripleTableViewDelegate* delegate = getDelegate()) delegate->loadNextPage(1);
}

// Slides each table to the slot of its present tag. After a turn the tags have already shifted, so
// this completes the page change; without one, the same moves undo the drag.
void TripleTableView::replaceView()
{
    isPaging_ = true;
    setViewTouchEnabled(false);
    if (leftArrow_ != nullptr) leftArrow_->setVisible(pageCount_ != 1);
    if (rightArrow_ != nullptr) rightArrow_->setVisible(pageCount_ < pageTotal());
    eng::TableView* cur = tableWithTag(kCurTableTag);
    if (eng::TableView* prev = tableWithTag(kPrevTableTag)) {
        prev->stopActions();
        prev->run(sineOut(eng::MoveTo::create(kSnapSeconds, eng::Point(-kSlotWidth, kTableY))));
    }
    if (eng::TableView* next = tableWithTag(kNextTableTag)) {
        next->stopActions();
        next->run(sineOut(eng::MoveTo::create(kSnapSeconds, eng::Point(kSlotWidth, kTableY))));
    }
    // With no current table there is no action to call moveDone at its end, and isPaging_ would
    // stay set and block later touches.
    if (cur == nullptr) {
        moveDone();
        return;
    }
    cur->stopActions();
    cur->run(eng::Sequence::create({sineOut(eng::MoveTo::create(kSnapSeconds, eng::Point(0, kTableY))),
                                    eng::CallFunc::create(this, &TripleTableView::moveDone)}));
}

// Only the current table gets touches back; the neighbours are hidden again until a drag shows
// them.
void TripleTableView::moveDone()
{
    if (eng::TableView* cur = tableWithTag(kCurTableTag)) cur->setTouchEnabled(true);
    isPaging_ = false;
    if (eng::TableView* prev = tableWithTag(kPrevTableTag)) prev->setVisible(false);
    if (eng::TableView* next = tableWithTag(kNextTableTag)) next->setVisible(false);
}

void TripleTableView::loadLayerWithAction()
{
    const eng::Size w = window();
    if (pageBar_ != nullptr) {
        // The resting place is read before the shift, as it is the target the bar slides back to.
        const eng::Point home = pageBar_->position();
        pageBar_->setPosition(home.x + kPageBarShift, home.y);
        pageBar_->run(sineOut(eng::MoveTo::create(kMoveSeconds, home)));
    }
    eng::TableView* cur = tableWithTag(kCurTableTag);
    if (cur == nullptr) {
        // Without a table to animate, the entry is finished at once; otherwise touches would stay
        // off and the parent would not be told.
        loadDone();
        return;
    }
    const eng::Point home = cur->position();
    cur->setPosition(-w.width, home.y);
    cur->run(eng::Sequence::create(
        {sineOut(eng::MoveTo::create(kMoveSeconds, home)), eng::CallFunc::create(this, &TripleTableView::loadDone)}));
}

void TripleTableView::releaseLayerWithAction()
{
    setViewTouchEnabled(false);
    const std::vector<eng::Node*> kids = children();
    for (eng::Node* child : kids) {
        const eng::Point at = child->position();
        float dx = 0;
        if (child == pageBar_) {
            dx = kPageBarShift;
        } else if (dynamic_cast<eng::TableView*>(child) != nullptr) {
            if (child->tag() == kPrevTableTag) dx = -kSlotWidth;
            // The current table leaves by the side it is already on: at rest or dragged left it
            // goes left, but at x 40 it goes right.
            if (child->tag() == kCurTableTag) dx = at.x <= 0 ? -kSlotWidth : kSlotWidth;
            if (child->tag() == kNextTableTag) dx = kSlotWidth;
        }
        // The arrows get no offset and are skipped before their actions are stopped, so they stay
        // in place and keep bobbing.
        if (dx == 0) continue;
        // Stopping a slide in progress also drops the callback at its end, which would have turned
        // touches on again during the exit.
        child->stopActions();
        child->run(sineOut(eng::MoveTo::create(kMoveSeconds, eng::Point(at.x + dx, at.y))));
    }
}

void TripleTableView::loadDone()
{
    setViewTouchEnabled(true);
    // Passes the end of the entry on to the parent's own moveDone; a parent that isn't a BaseLayer
    // is not told.
    if (auto* screen = dynamic_cast<BaseLayer*>(parent())) screen->moveDone();
}
