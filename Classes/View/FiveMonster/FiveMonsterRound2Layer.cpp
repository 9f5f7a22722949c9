/*
 * Builds two pages of eight groups and turns between them by touch. Loading reads sixteen nodes
 * from one layout, eight in each form, and hangs them on the holders' places. A touch then runs
 * through began, moved and ended: the first records where and when it started, the second drags
 * both holders together, and the last closes the popup or hands a direction to slideToPage. From
 * there until moveDone, animating_ makes moved and ended do nothing.
 */
#include "View/FiveMonster/FiveMonsterRound2Layer.h"

#include <cstdlib>

#include "View/FiveMonster/FiveMonsterRound2InfoNode.h"
#include "View/FiveMonster/FiveRoundParts.h"
#include "View/PopupMotion.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "models/FiveMonsterModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/Pagination.h"

namespace {
constexpr eng::Point kPaginationAt{0, 10};
// 250000 microseconds become 25 hundredths; the flick limit of 14 is thus 0.14 s.
constexpr std::int64_t kMicrosPerHundredth = 10000;
}  // namespace

bool FiveMonsterRound2Layer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_contentNode2", _contentNode2)) return true;
    for (int k = 0; k < kGroups; ++k) {
        // Page one's places are "_posNode1" to "_posNode8" and page two's "_posNode11" to
        // "_posNode18"; k = 2 tries 3 and 13.
        if (bind(("_posNode" + std::to_string(k + 1)).c_str(), _posNode[k]) ||
            bind(("_posNode" + std::to_string(k + 11)).c_str(), _posNode2[k]))
            return true;
    }
    return false;
}

void FiveMonsterRound2Layer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    pagination_ = Pagination::create(kPages);
    pagination_->setPosition(kPaginationAt);
    // Added to the popup itself and not to a page holder, so it stays in place while the pages
    // slide.
    add(pagination_);
    for (int g = 0; g < kGroups; ++g) {
        auto* group = eng::LayoutReader().readAs<FiveMonsterRound2InfoNode>("fiveMonsterRound2InfoNode.ccbi");
        if (group == nullptr) continue;
        // Groups start at entries 0, 4, 8 and so on up to 28; page two uses the same starts, so
        // both pages list the same teams in the same order.
        group->initWithFives(FiveMonsterRound2InfoNode::kTeams * g);
        if (_posNode[g] != nullptr) _posNode[g]->add(group);
    }
    for (int g = 0; g < kGroups; ++g) {
        auto* group = eng::LayoutReader().readAs<FiveMonsterRound2InfoNode>("fiveMonsterRound2InfoNode.ccbi");
        if (group == nullptr) continue;
        group->initWithNames(FiveMonsterRound2InfoNode::kTeams * g);
        if (_posNode2[g] != nullptr) _posNode2[g]->add(group);
    }
    PopupMotion::prepare(_mask, _contentNode);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void FiveMonsterRound2Layer::playAction()
{
    PopupMotion::open(_mask, _contentNode);
}

void FiveMonsterRound2Layer::close()
{
    // The flag is not reset, so a second call cannot start another closing motion.
    if (closing_) return;
    closing_ = true;
    setTouchEnabled(false);
    FiveMonsterModel::sharedFiveMonsterModel()->setTeamInfoMode(FiveRoundParts::kNormalMode);
    FiveRoundParts::close(this, _mask, _contentNode);
}

std::int64_t FiveMonsterRound2Layer::currentTimeInMS()
{
    return eng::Clock::shared().nowMicros() / kMicrosPerHundredth;
}

bool FiveMonsterRound2Layer::ccTouchBegan(eng::Touch* touch)
{
    touchStart_ = touch->location();
    dragging_ = false;
    // Zero means no turn: slideToPage then keeps page_ and only brings the holders back to it.
    direction_ = 0;
    touchTime_ = currentTimeInMS();
    return true;
}

void FiveMonsterRound2Layer::placePages(float dx)
{
    // On page 1 with dx 0 the shift is -320, putting the holders at -160 and 160; with dx 30 they
    // stand at -130 and 190. Both get the same shift, which keeps them one page width apart.
    const float shift = -kPageWidth * static_cast<float>(page_) + dx;
    if (_contentNode != nullptr) _contentNode->setPosition(kFirstPageX + shift, _contentNode->position().y);
    if (_contentNode2 != nullptr) _contentNode2->setPosition(kSecondPageX + shift, _contentNode2->position().y);
}

void FiveMonsterRound2Layer::ccTouchMoved(eng::Touch* touch)
{
    if (animating_) return;
    const eng::Point at = touch->location();
    const int dx = std::abs(static_cast<int>(at.x) - static_cast<int>(touchStart_.x));
    // Only the start of a drag needs more than 24 points; once dragging_ is set, smaller distances
    // are followed too.
    if (dx <= kDragStart && !dragging_) return;
    if (!dragging_) {
        dragging_ = true;
        // The start moves to the finger so the pages do not jump by the distance already covered.
        // The distance in ccTouchEnded counts from here as well: a drag begun at 200 and
        // recognised at 170 is measured from 170.
        touchStart_ = at;
    }
    placePages(at.x - touchStart_.x);
}

void FiveMonsterRound2Layer::ccTouchEnded(eng::Touch* touch)
{
    if (animating_) return;
    const std::int64_t elapsed = currentTimeInMS() - touchTime_;
    const int x = static_cast<int>(touch->location().x);
    const int dx = x - static_cast<int>(touchStart_.x);
    // A move to the left leads to page 1, one to the right to page 0. The value for dx = 0 is not
    // used, since both turns below need a distance.
    const int towards = dx < 0 ? 1 : -1;
    if (elapsed <= kFlickTime && std::abs(dx) > kFlickDistance) {
        direction_ = towards;
    } else if (std::abs(dx) > kLongDragDistance) {
        // Distance alone decides here, however long the touch lasted.
        direction_ = towards;
    } else if (!dragging_) {
        // Reached by a touch that neither turned a page nor became a drag, so a slow shift of 15
        // points still counts as a tap.
        close();
        return;
    }
    slideToPage();
}

void FiveMonsterRound2Layer::slideToPage()
{
    // Set before the actions start; moveDone is what clears it, so each path below has to lead
    // there.
    animating_ = true;
    // Turning past an end changes nothing: direction -1 on page 0 leaves page_ at 0 and the pages
    // slide back.
    if (direction_ == 1) page_ = 1;
    if (direction_ == -1) page_ = 0;
    if (direction_ != 0 && pagination_ != nullptr) pagination_->updata(page_);
    const float shift = -kPageWidth * static_cast<float>(page_);
    auto slide = [](eng::Node* node, float x) {
        return eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(kSlideSeconds, {x, node->position().y}));
    };
    if (_contentNode != nullptr) _contentNode->run(slide(_contentNode, kFirstPageX + shift));
    // The callback hangs on the second holder's sequence; without that holder it is called
    // directly, or touches would stay ignored.
    if (_contentNode2 == nullptr) {
        moveDone();
        return;
    }
    // Both slides last kSlideSeconds, so one callback after this one serves for both.
    _contentNode2->run(eng::Sequence::create(
        {slide(_contentNode2, kSecondPageX + shift), eng::CallFunc::create(this, &FiveMonsterRound2Layer::moveDone)}));
}

void FiveMonsterRound2Layer::moveDone()
{
    animating_ = false;
}
