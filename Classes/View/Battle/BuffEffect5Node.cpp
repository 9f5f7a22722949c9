/*
 * The main sprite is made first, then its endless animation is cached for effectAction to loop.
 */
#include "View/Battle/BuffEffect5Node.h"

#include "engine/draw/FrameAnimation.h"
#include "util/GameConstants.h"

void BuffEffect5Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
    cacheAnimation(kBr5_1, 1, 3, 1.0f / 15, eng::FrameAnimation::kForever);
}

void BuffEffect5Node::effectAction()
{
    loopOnMain(kBr5_1);
}
