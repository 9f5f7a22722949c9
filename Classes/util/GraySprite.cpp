/*
 * Swaps in the grey program only once the base sprite has initialised successfully.
 */
#include "util/GraySprite.h"

#include "util/GrayUtil.h"

bool GraySprite::initWithTexture(eng::Texture* texture, const eng::Rect& rect)
{
    if (!eng::Sprite::initWithTexture(texture, rect)) return false;
    GrayUtil::createGray(this);
    return true;
}
