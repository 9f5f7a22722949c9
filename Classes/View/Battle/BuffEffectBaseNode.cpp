/*
 * Gives the numbered buff animations their common ground: frame names made from the number,
 * sprites added as children, and animations shared through a global cache. Initialising stores the
 * number and builds the sprites in one go; looping the main sprite then relies on an animation
 * cached earlier under the same name.
 */
#include "View/Battle/BuffEffectBaseNode.h"

#include <cstdio>

#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "util/PictureUtil.h"

bool BuffEffectBaseNode::initWithResId(int resId)
{
    resId_ = resId;
    // Must follow the assignment above, since frameName reads resId_. The call is virtual, so a
    // derived class builds its own sprites here.
    preloadAnimationBuffRes();
    return true;
}

std::string BuffEffectBaseNode::frameName(int frame) const
{
    char name[32];
    // Both numbers are padded to two digits: resId 8 with frame 2 gives "effres_08_02.png".
    std::snprintf(name, sizeof name, "effres_%02d_%02d.png", resId_, frame);
    return name;
}

eng::Sprite* BuffEffectBaseNode::addFrameSprite(int frame)
{
    eng::Sprite* sprite = eng::Sprite::create();
    PictureUtil::showFrame(sprite, frameName(frame));
    add(sprite);
    return sprite;
}

void BuffEffectBaseNode::cacheAnimation(const std::string& name, int first, int last, float delay, unsigned loops) const
{
    eng::Animations& cache = eng::Animations::shared();
    // The name alone is the key: when it is already cached, the frame range, delay and loops
    // passed here are ignored.
    if (cache.find(name) != nullptr) return;
    eng::FrameAnimation* animation = eng::FrameAnimation::create();
    for (int frame = first; frame <= last; ++frame) {
        // A frame that is not found is skipped, so the animation can hold fewer than last - first
        // + 1 pictures.
        if (eng::Frame* picture = eng::SpriteFrames::shared().find(frameName(frame))) animation->addFrame(picture);
    }
    animation->setDelay(delay);
    animation->setLoops(loops);
    animation->setRestoreOriginalFrame(true);
    cache.add(animation, name);
}

void BuffEffectBaseNode::setSpritesVisible(const std::vector<eng::Sprite*>& sprites, bool visible)
{
    for (eng::Sprite* sprite : sprites) {
        if (sprite != nullptr) sprite->setVisible(visible);
    }
}

void BuffEffectBaseNode::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
}

void BuffEffectBaseNode::show()
{
    setSpritesVisible({main_}, true);
}

void BuffEffectBaseNode::hide()
{
    setSpritesVisible({main_}, false);
}

void BuffEffectBaseNode::loopOnMain(const std::string& name) const
{
    eng::FrameAnimation* loop = eng::Animations::shared().find(name);
    if (loop != nullptr && main_ != nullptr) main_->run(eng::PlayFrames::create(loop));
}
