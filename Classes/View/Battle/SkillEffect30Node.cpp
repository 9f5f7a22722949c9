/*
 * Chains a sprite's two cached animations and three still frames into one sequence. init creates
 * the sprite and caches the animations that genAction later looks up by key; the stills come from
 * showFrameOn, called in mid-sequence through show7, show8 and show9.
 */
#include "View/Battle/SkillEffect30Node.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "util/GameConstants.h"

namespace {
constexpr float kFrame = 1.0f / 15;
}  // namespace

bool SkillEffect30Node::init()
{
    setresId(30);
    sprite_ = addFrameSprite(1);
    preloadAnimationSkRes();
    return true;
}

void SkillEffect30Node::preloadAnimationSkRes()
{
    cacheTableAnimations();
}

void SkillEffect30Node::show()
{
    sprite_->setVisible(true);
}

void SkillEffect30Node::hide()
{
    sprite_->setVisible(false);
}

eng::List* SkillEffect30Node::genAction()
{
    using Self = SkillEffect30Node;
    eng::List* parts = eng::List::create();
    // A callback takes no time, so the wait after it is what keeps the still on screen: frames 7,
    // 8 and 9 take 1/15 + 1/15 + 2/15 s, about 0.27 s in either direction.
    const auto hold = [this, parts](void (Self::*frame)(), float seconds) {
        parts->push(eng::CallFunc::create(this, frame));
        parts->push(eng::Wait::create(seconds));
    };
    parts->push(play(kSr30_1));
    hold(&Self::show7, kFrame);
    hold(&Self::show8, kFrame);
    hold(&Self::show9, 2 * kFrame);
    parts->push(play(kSr30_2));
    hold(&Self::show9, 2 * kFrame);
    hold(&Self::show8, kFrame);
    hold(&Self::show7, kFrame);
    eng::List* steps = eng::List::create();
    steps->push(aim(sprite_, eng::Sequence::create(parts)));
    return steps;
}

void SkillEffect30Node::show7()
{
    showFrameOn(sprite_, 7);
}

void SkillEffect30Node::show8()
{
    showFrameOn(sprite_, 8);
}

void SkillEffect30Node::show9()
{
    showFrameOn(sprite_, 9);
}
