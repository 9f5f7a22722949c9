#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "View/BaseLayer.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ColorLayer;
}  // namespace eng

class Pagination;

/// The second round's popup ("fiveMonsterRound2Layer.ccbi", z 974 on the
/// running scene): the 32 teams in eight groups of four on two pages, the
/// pictures and scores on the first, the names and counts on the second,
/// drawn once from the model's sorted list. A flick (more than 20 points
/// within 14 hundredths of a second) or a long drag (more than 120 points)
/// turns the page, a shorter drag snaps back, a tap closes the popup. A tap
/// on a team of page one asks for its members to vote (671). It swallows
/// every touch (priority -142). Reference-counted; owned by its scene.
class FiveMonsterRound2Layer : public BaseLayer,
                               public eng::MemberAssigner,
                               public eng::SelectorResolver,
                               public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -142;
    static constexpr int kSceneZ = 974;
    static constexpr int kGroups = 8;
    static constexpr int kPages = 2;
    static constexpr float kPageWidth = 320;
    /// Where page one's and page two's holders sit on page 0.
    static constexpr float kFirstPageX = 160;
    static constexpr float kSecondPageX = 480;
    /// A finger that moves farther than this horizontally drags the pages.
    static constexpr int kDragStart = 24;
    static constexpr int kFlickTime = 14;
    static constexpr int kFlickDistance = 20;
    static constexpr int kLongDragDistance = 120;
    static constexpr float kSlideSeconds = 0.2f;

    static FiveMonsterRound2Layer* create() { return eng::make<FiveMonsterRound2Layer>(); }
    bool init() { return BaseLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// The layout has no handlers.
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object*, const std::string&) override { return nullptr; }
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closing (once): the reverse, then removed; the team-info mode back to normal.
    void close();
    /// The page slide ended: touches count again.
    void moveDone();
    /// The engine's monotonic clock in hundredths of a second (the stepped
    /// clock in tests), wide enough never to wrap.
    static std::int64_t currentTimeInMS();

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;

    /// The page shown, 0 or 1.
    int getCurrentPage() const { return page_; }
    bool getIsAnimating() const { return animating_; }
    Pagination* pagination() const { return pagination_; }
    /// Kept for the layout's readers; the screen does not use it.
    virtual int getPageCount() const { return pageCount_; }
    virtual void setPageCount(int value) { pageCount_ = value; }

    // Layout members: children of this popup, owned by it; index 0 is group 1.
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Node* _contentNode2 = nullptr;
    std::array<eng::Node*, kGroups> _posNode{};
    std::array<eng::Node*, kGroups> _posNode2{};

private:
    /// Both pages' holders at the current page's places moved by `dx`.
    void placePages(float dx);
    void slideToPage();

    Pagination* pagination_ = nullptr;
    eng::Point touchStart_;
    bool dragging_ = false;
    bool animating_ = false;
    bool closing_ = false;
    std::int64_t touchTime_ = 0;
    int direction_ = 0;
    int page_ = 0;
    int pageCount_ = 0;
};

using FiveMonsterRound2LayerLoader = eng::LayerLoaderFor<FiveMonsterRound2Layer>;
