/*
 * One motionless frame, created on preloading; afterwards show and hide merely toggle that
 * sprite's visibility.
 */
#include "View/Battle/BuffEffect4Node.h"

#include "engine/draw/Sprite.h"

void BuffEffect4Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
}

void BuffEffect4Node::show()
{
    setSpritesVisible({main_}, true);
}

void BuffEffect4Node::hide()
{
    setSpritesVisible({main_}, false);
}

// A still picture starts nothing.
void BuffEffect4Node::effectAction() {}
