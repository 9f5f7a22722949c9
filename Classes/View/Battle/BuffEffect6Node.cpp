/*
 * A fixed picture with no running action: preloading makes the sprite, show and hide switch it.
 */
#include "View/Battle/BuffEffect6Node.h"

#include "engine/draw/Sprite.h"

void BuffEffect6Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
}

void BuffEffect6Node::show()
{
    setSpritesVisible({main_}, true);
}

void BuffEffect6Node::hide()
{
    setSpritesVisible({main_}, false);
}

// A still picture starts nothing.
void BuffEffect6Node::effectAction() {}
