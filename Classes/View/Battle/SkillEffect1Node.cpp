/*
 * Drops a tilted blade onto the centre, switches it to a second picture and plays an animation on
 * it, while a splash sprite below plays its own. genAction joins both sequences into one step, and
 * small callbacks change the sprites between actions. The sprites are created in init and used
 * without null checks afterwards.
 */
#include "View/Battle/SkillEffect1Node.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "util/GameConstants.h"

namespace {
constexpr eng::Point kBladeStart{30, 42.5f};
constexpr float kBladeTilt = 13;
constexpr float kDropSeconds = 0.05f;
constexpr eng::Point kSplashAt{0, -15};
constexpr float kSplashDelay = 0.1f;
}  // namespace

bool SkillEffect1Node::init()
{
    setresId(1);
    blade_ = addFrameSprite(1);
    blade_->setPosition(kBladeStart);
    blade_->setRotation(kBladeTilt);
    splash_ = addEmptySprite(kSplashAt);
    preloadAnimationSkRes();
    return true;
}

void SkillEffect1Node::preloadAnimationSkRes()
{
    cacheTableAnimations();
}

void SkillEffect1Node::show()
{
    blade_->setVisible(true);
    splash_->setVisible(true);
}

void SkillEffect1Node::hide()
{
    blade_->setVisible(false);
    splash_->setVisible(false);
}

eng::List* SkillEffect1Node::genAction()
{
    // changeEffect sits between the move and the animation, so the blade keeps its first picture
    // and tilt until it lands at 0.05 s.
    eng::Action* drop = aim(
        blade_, eng::Sequence::create({eng::MoveTo::create(kDropSeconds, eng::Point{0, 0}),
                                       eng::CallFunc::create(this, &SkillEffect1Node::changeEffect), play(kSr1_1)}));
    // Runs beside the drop and waits 0.1 s, so the splash starts about 0.05 s after the blade has
    // landed.
    eng::Action* splash =
        aim(splash_, eng::Sequence::create({eng::Wait::create(kSplashDelay), play(kSr1_2),
                                            eng::CallFunc::create(this, &SkillEffect1Node::hideEffect1)}));
    eng::List* steps = eng::List::create();
    steps->push(eng::Parallel::create({drop, splash}));
    return steps;
}

void SkillEffect1Node::changeEffect()
{
    showFrameOn(blade_, 2);
    // The 13 degree tilt is for the falling picture; left in place, it would slant frame 2 and the
    // animation after it.
    blade_->setRotation(0);
}

void SkillEffect1Node::hideEffect1()
{
    // Hides the splash alone once its animation ends; the blade stays visible until hide() is
    // called.
    splash_->setVisible(false);
}
