/*
 * Draws a single unmoving frame; show and hide switch the sprite that preloadAnimationBuffRes
 * created, so preloading comes first.
 */
#include "View/Battle/BuffEffect1Node.h"

#include "engine/draw/Sprite.h"

void BuffEffect1Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
}

void BuffEffect1Node::show()
{
    setSpritesVisible({main_}, true);
}

void BuffEffect1Node::hide()
{
    setSpritesVisible({main_}, false);
}

// A still picture starts nothing.
void BuffEffect1Node::effectAction() {}
