/*
 * Preloading creates the main sprite and caches an endless animation, which effectAction then
 * starts on it.
 */
#include "View/Battle/BuffEffect3Node.h"

#include "engine/draw/FrameAnimation.h"
#include "util/GameConstants.h"

void BuffEffect3Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
    cacheAnimation(kBr3_1, 1, 6, 1.0f / 30, eng::FrameAnimation::kForever);
}

void BuffEffect3Node::effectAction()
{
    loopOnMain(kBr3_1);
}
