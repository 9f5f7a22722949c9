/*
 * Supplies the shared parts of the skill effects: file names, sprites, cached animations and
 * wrapped actions. A subclass must set the id before it adds frame sprites or caches animations,
 * since both build names from resId_. cacheTableAnimations stores under the keys that play later
 * looks up, so it has to run before the steps are built.
 */
#include "View/Battle/SkillEffectBaseNode.h"

#include <cstdio>

#include "View/Battle/SkillEffectTable.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Wait.h"
#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "util/PictureUtil.h"

std::string SkillEffectBaseNode::frameFile(int effect, int frame)
{
    char name[32];
    // Two digits are a minimum: effect 3, frame 12 gives skres_03_12.png, and effect 103 keeps its
    // three digits.
    std::snprintf(name, sizeof name, "skres_%02d_%02d.png", effect, frame);
    return name;
}

eng::Sprite* SkillEffectBaseNode::addFrameSprite(int frame)
{
    eng::Sprite* sprite = addEmptySprite(eng::Point{0, 0});
    showFrameOn(sprite, frame);
    return sprite;
}

eng::Sprite* SkillEffectBaseNode::addEmptySprite(eng::Point position)
{
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setPosition(position);
    add(sprite);
    return sprite;
}

void SkillEffectBaseNode::showFrameOn(eng::Sprite* sprite, int frame) const
{
    PictureUtil::showImage(sprite, frameFile(resId_, frame));
}

void SkillEffectBaseNode::cacheTableAnimations() const
{
    const SkillEffectRow* row = SkillEffectTable::row(resId_);
    if (row == nullptr) return;
    eng::Animations& cache = eng::Animations::shared();
    for (const SkillEffectAnimation& wanted : row->animations) {
        // The cache is shared, so a key that another node has already filled is left as it is.
        if (cache.find(wanted.key) != nullptr) continue;
        eng::FrameAnimation* animation = eng::FrameAnimation::create();
        for (int frame = wanted.first; frame <= wanted.last; ++frame) animation->addImage(frameFile(resId_, frame));
        animation->setDelay(wanted.delay);
        animation->setLoops(wanted.loops);
        // The sprite keeps the last frame, which is what a following hold or fade shows.
        animation->setRestoreOriginalFrame(false);
        cache.add(animation, wanted.key);
    }
}

eng::Action* SkillEffectBaseNode::play(const std::string& key)
{
    eng::FrameAnimation* animation = eng::Animations::shared().find(key);
    if (animation == nullptr) return eng::Wait::create(0);
    return eng::PlayFrames::create(animation);
}

eng::Action* SkillEffectBaseNode::aim(eng::Node* sprite, eng::Action* action)
{
    return eng::OnTarget::create(sprite, action);
}
