/*
 * Animates three sprites through four steps that run in order. init leaves picture_ small and
 * slightly transparent, strike_ at its starting point and burst_ at the centre; the last two have
 * no picture until their cached animations play. genAction animates on from the state that init
 * left.
 */
#include "View/Battle/SkillEffect3Node.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "util/GameConstants.h"

namespace {
constexpr float kStartScale = 0.5f;
constexpr std::uint8_t kStartOpacity = 200;
constexpr float kSwellSeconds = 0.1f;
constexpr eng::Point kStrikeStart{60, 85};
constexpr eng::Point kStrikeEnd{17, 17};
constexpr float kStrikeSeconds = 1.0f / 15;
constexpr float kShakeHeight = 5;
constexpr float kShakeSeconds = 1.0f / 60;
constexpr float kPauseSeconds = 0.2f;

// The offsets +5, -5, -5 and +5 add up to 0, so the sprite ends where it began. Four moves of 1/60
// s take 1/15 s, as long as the burst's two frames at 1/30 s.
eng::Action* shakeOnce()
{
    return eng::Sequence::create({eng::MoveBy::create(kShakeSeconds, eng::Point{0, kShakeHeight}),
                                  eng::MoveBy::create(kShakeSeconds, eng::Point{0, -kShakeHeight}),
                                  eng::MoveBy::create(kShakeSeconds, eng::Point{0, -kShakeHeight}),
                                  eng::MoveBy::create(kShakeSeconds, eng::Point{0, kShakeHeight})});
}
}  // namespace

bool SkillEffect3Node::init()
{
    setresId(3);
    picture_ = addFrameSprite(1);
    picture_->setScale(kStartScale);
    picture_->setOpacity(kStartOpacity);
    strike_ = addEmptySprite(kStrikeStart);
    burst_ = addEmptySprite(eng::Point{0, 0});
    preloadAnimationSkRes();
    return true;
}

void SkillEffect3Node::preloadAnimationSkRes()
{
    cacheTableAnimations();
}

void SkillEffect3Node::show()
{
    for (eng::Sprite* sprite : {picture_, strike_, burst_}) sprite->setVisible(true);
}

void SkillEffect3Node::hide()
{
    for (eng::Sprite* sprite : {picture_, strike_, burst_}) sprite->setVisible(false);
}

eng::List* SkillEffect3Node::genAction()
{
    eng::List* steps = eng::List::create();
    steps->push(aim(picture_, eng::Parallel::create({eng::ScaleTo::create(kSwellSeconds, 1.0f),
                                                     eng::FadeTo::create(kSwellSeconds, 255)})));
    // The flight takes 1/15 s but the three frames of kSr3_1 take 0.1 s, so the strike finishes
    // its animation at the end point.
    steps->push(aim(strike_, eng::Parallel::create({play(kSr3_1), eng::MoveTo::create(kStrikeSeconds, kStrikeEnd)})));
    steps->push(eng::Parallel::create(
        {aim(burst_, play(kSr3_2)), aim(picture_, shakeOnce()), aim(strike_, shakeOnce()), aim(burst_, shakeOnce())}));
    // This step just takes time: it changes nothing, so the last frames stay up for 0.2 s more.
    steps->push(aim(picture_, eng::Wait::create(kPauseSeconds)));
    return steps;
}
