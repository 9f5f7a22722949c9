/*
 * Builds a still picture and two copies of frame 2 that slide along short diagonals while fading
 * in and out, each on its own endless cycle. The sprites are built during init, and effectAction
 * uses them without a null check, so it has to come after that. With periods of 1.0 and 1.2
 * seconds the two lights fall out of step and line up again about every 6 seconds.
 */
#include "View/Battle/BuffEffect8Node.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"

namespace {
constexpr eng::Point kUpStart{14, 43};
constexpr eng::Point kUpEnd{29, 16};
constexpr float kUpSeconds = 1.0f;
constexpr eng::Point kDownStart{-29, -14};
constexpr eng::Point kDownEnd{-14, -41};
constexpr float kDownSeconds = 1.2f;

// The two fades take half the time each, so they end together with the move: 0.6 + 0.6 for the
// lower light's 1.2 seconds. MoveTo heads for a fixed point, so without `reset` closing each round
// the next one would start at `to` and the light would stand still.
eng::Action* drift(eng::Point to, float seconds, eng::CallFunc* reset)
{
    const float half = seconds / 2;
    return eng::Forever::create(eng::Sequence::create(
        {eng::Parallel::create({eng::MoveTo::create(seconds, to),
                                eng::Sequence::create({eng::FadeIn::create(half), eng::FadeOut::create(half)})}),
         reset}));
}
}  // namespace

void BuffEffect8Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
    lightUp_ = addFrameSprite(2);
    lightUp_->setPosition(kUpStart);
    lightDown_ = addFrameSprite(2);
    lightDown_->setPosition(kDownStart);
}

void BuffEffect8Node::show()
{
    setSpritesVisible({main_, lightUp_, lightDown_}, true);
}

void BuffEffect8Node::hide()
{
    setSpritesVisible({main_, lightUp_, lightDown_}, false);
}

void BuffEffect8Node::effectAction()
{
    lightUp_->run(drift(kUpEnd, kUpSeconds, eng::CallFunc::create(this, &BuffEffect8Node::resetLightUpPos)));
    lightDown_->run(drift(kDownEnd, kDownSeconds, eng::CallFunc::create(this, &BuffEffect8Node::resetLightDownPos)));
}

void BuffEffect8Node::resetLightUpPos()
{
    lightUp_->setPosition(kUpStart);
}

void BuffEffect8Node::resetLightDownPos()
{
    lightDown_->setPosition(kDownStart);
}
