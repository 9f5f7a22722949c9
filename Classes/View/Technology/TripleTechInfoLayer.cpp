/*
 * Shows three or four pages through a window of at most three, which are told apart by tag: left,
 * shown and right. A touch moves them with placePages; its end may turn the page, which only
 * shifts the tags, drops one page and reads another, and replaceView then slides each page to the
 * place its tag stands for. From there until moveDone, busy_ keeps touches from changing anything.
 * pageCount_ counts from 1 while kinds count from 0, hence the offsets between them.
 */
#include "View/Technology/TripleTechInfoLayer.h"

#include <cmath>

#include "View/Technology/TechShowLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "models/ConfigDataModel.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/Pagination.h"

namespace {
constexpr eng::Point kPaginationAt{0, 30};
constexpr std::uint8_t kBackdropOpacity = 160;
constexpr eng::Point kHintAt{160, 15};
constexpr float kHintFontSize = 12;
constexpr int kBackdropZ = -1;
constexpr int kHintZ = 2;
}  // namespace

bool TripleTechInfoLayer::init()
{
    if (!eng::Layer::init()) return false;
    pageCount_ = 1;
    busy_ = false;
    totalPages_ = TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechID() == kThreeKindTech ? 3 : 4;
    pagination_ = Pagination::create(totalPages_);
    pagination_->setPosition(kPaginationAt);
    add(pagination_);
    const eng::Size window = contentSize();
    add(eng::ColorLayer::create({0, 0, 0, kBackdropOpacity}, window.width, window.height), kBackdropZ);
    eng::TextLabel* hint = eng::TextLabel::create(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo11),
                                                  "FZCuYuan-M03S.ttf", kHintFontSize);
    hint->setPosition(kHintAt);
    add(hint, kHintZ);
    // No slide precedes the first page, so it gets its cards here; the second gets them from
    // moveDone once it is the shown one.
    if (TechShowLayer* first = addPage(0, 0, kShownTag)) first->showCards(0);
    addPage(1, kPageWidth, kRightTag);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

TripleTechInfoLayer* TripleTechInfoLayer::openOnMainScene()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return nullptr;
    TripleTechInfoLayer* popup = create();
    main->add(popup, kMainSceneZ);
    return popup;
}

TechShowLayer* TripleTechInfoLayer::addPage(int kind, float x, int tag)
{
    auto* page = eng::LayoutReader().readAs<TechShowLayer>("techShowLayer.ccbi");
    // A page that cannot be read leaves its tag unused, which is why the tag lookups elsewhere
    // test for null.
    if (page == nullptr) return nullptr;
    page->setPosition(x, 0);
    add(page, 0, tag);
    page->initWithKind(kind);
    return page;
}

TechShowLayer* TripleTechInfoLayer::pageAt(int tag) const
{
    return dynamic_cast<TechShowLayer*>(childByTag(tag));
}

int TripleTechInfoLayer::currentTimeInMS()
{
    const eng::WallTime now = eng::Clock::shared().wallNow();
    // Seconds and microseconds are joined to milliseconds and then cut to hundredths: 5 s and
    // 250000 us give 5250 ms, returned as 525.
    return static_cast<int>((now.sec * 1000 + now.usec / 1000) / 10);
}

bool TripleTechInfoLayer::ccTouchBegan(eng::Touch* touch)
{
    // Claimed even while busy: the popup takes every touch while it is up.
    if (busy_) return true;
    touchStart_ = touch->location();
    touchTime_ = currentTimeInMS();
    dragging_ = false;
    direction_ = 0;
    return true;
}

void TripleTechInfoLayer::ccTouchMoved(eng::Touch* touch)
{
    if (busy_) return;
    const eng::Point at = touch->location();
    if (!dragging_) {
        if (std::fabs(at.x - touchStart_.x) <= kDragStart) return;
        dragging_ = true;
        // The start moves to the point where the drag was noticed, so the pages set off from rest
        // instead of jumping by the threshold. ccTouchEnded measures from here too: begun at 200,
        // noticed at 170 and released at 140 counts as 30 points, though the time still runs from
        // the first contact.
        touchStart_ = at;
    }
    placePages(at.x - touchStart_.x);
}

void TripleTechInfoLayer::placePages(float dx)
{
    const int tags[] = {kLeftTag, kShownTag, kRightTag};
    for (int k = 0; k < 3; ++k) {
        // The index less one gives the resting places -320, 0 and 320; a dx of -50 puts the pages
        // at -370, -50 and 270.
        if (eng::Node* page = childByTag(tags[k])) page->setPosition(dx + kPageWidth * static_cast<float>(k - 1), 0);
    }
}

void TripleTechInfoLayer::ccTouchEnded(eng::Touch* touch)
{
    if (busy_) return;
    const int dx = static_cast<int>(touch->location().x) - static_cast<int>(touchStart_.x);
    const int elapsed = currentTimeInMS() - touchTime_;
    // A move of 30 points turns the page after 10 hundredths of a second but not after 20; exactly
    // 120 points is not yet a long swipe.
    const bool swipe =
        (elapsed <= kQuickSwipeTime && std::abs(dx) > kQuickSwipeDistance) || std::abs(dx) > kLongSwipeDistance;
    if (swipe) {
        if (dx < 0) {
            nextpage();
        } else {
            lastpage();
        }
        // Needed even when the turn was refused at the first or last page, since the drag has left
        // the pages out of place.
        replaceView();
        return;
    }
    if (!dragging_) {
        setTouchEnabled(false);
        // Comes last because leaving the scene may release the popup; no member may be used after
        // it.
        detach();
        return;
    }
    replaceView();
}

void TripleTechInfoLayer::nextpage()
{
    if (pageCount_ >= totalPages_) return;
    ++pageCount_;
    direction_ = 1;
    pagination_->updata(pageCount_ - 1);
    // The order keeps each tag on one page: the old left page goes before the shown one takes its
    // tag, and that one moves before the right page becomes the shown one. From page 2 of 4, kinds
    // 0, 1, 2 become 1, 2, 3.
    removeByTag(kLeftTag);
    if (eng::Node* shown = childByTag(kShownTag)) shown->setTag(kLeftTag);
    if (eng::Node* right = childByTag(kRightTag)) right->setTag(kShownTag);
    if (pageCount_ < totalPages_) addPage(pageCount_, kPageWidth, kRightTag);
}

void TripleTechInfoLayer::lastpage()
{
    if (pageCount_ <= 1) return;
    --pageCount_;
    direction_ = -1;
    pagination_->updata(pageCount_ - 1);
    removeByTag(kRightTag);
    if (eng::Node* shown = childByTag(kShownTag)) shown->setTag(kRightTag);
    if (eng::Node* left = childByTag(kLeftTag)) left->setTag(kShownTag);
    // The count is already lowered, so the page before the shown one has kind pageCount_ - 2:
    // going back from page 3 to 2 reads kind 0.
    if (pageCount_ > 1) addPage(pageCount_ - 2, -kPageWidth, kLeftTag);
}

void TripleTechInfoLayer::replaceView()
{
    // Without a visible page nothing would end the slide.
    if (childByTag(kShownTag) == nullptr) return;
    busy_ = true;
    const int tags[] = {kLeftTag, kShownTag, kRightTag};
    for (int k = 0; k < 3; ++k) {
        eng::Node* page = childByTag(tags[k]);
        if (page == nullptr) continue;
        eng::Action* slide = eng::Ease::create(
            eng::EaseKind::SineOut, eng::MoveTo::create(kSlideSeconds, {kPageWidth * static_cast<float>(k - 1), 0}));
        // Only the shown page's slide carries the callback, so moveDone runs once per slide and
        // not once per page.
        if (tags[k] == kShownTag)
            slide = eng::Sequence::create({slide, eng::CallFunc::create(this, &TripleTechInfoLayer::moveDone)});
        page->run(slide);
    }
}

void TripleTechInfoLayer::moveDone()
{
    busy_ = false;
    // The page that has just been left may be on either side, depending on the direction, so both
    // neighbours are cleared.
    if (TechShowLayer* left = pageAt(kLeftTag)) left->hideCards();
    if (TechShowLayer* right = pageAt(kRightTag)) right->hideCards();
    if (TechShowLayer* shown = pageAt(kShownTag)) shown->showCards(pageCount_ - 1);
}
