/*
 * Plays a whole sprite sheet as one endless loop, with the frame count and height taken from a
 * table by animation number. The stem "effres_NN" ties the steps together: it names the sheet to
 * load and is the cache key that effectAction looks up later, so preloading has to come first.
 */
#include "View/Battle/BuffEffectWexoNode.h"

#include <cstdio>

#include "engine/draw/FrameAnimation.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"

namespace {
struct SheetArt {
    int frames;
    float y;
};
// Index i is animation i + 1.
constexpr SheetArt kArt[] = {{18, 1}, {13, 1}, {18, 3}, {3, 1}, {9, -2}, {18, 1}, {10, 1}, {12, -2}};
constexpr int kArtCount = static_cast<int>(sizeof kArt / sizeof kArt[0]);
constexpr float kDefaultY = 1;
constexpr float kDelay = 1.0f / 15;
}  // namespace

int BuffEffectWexoNode::frameCount(int resId)
{
    // Numbers start at 1 and the table at 0: animation 4 reads kArt[3], which is 3 frames at
    // height 1.
    return resId >= 1 && resId <= kArtCount ? kArt[resId - 1].frames : 0;
}

float BuffEffectWexoNode::offsetY(int resId)
{
    return resId >= 1 && resId <= kArtCount ? kArt[resId - 1].y : kDefaultY;
}

std::string BuffEffectWexoNode::sheetStem() const
{
    char stem[24];
    std::snprintf(stem, sizeof stem, "effres_%02d", getresId());
    return stem;
}

void BuffEffectWexoNode::preloadAnimationBuffRes()
{
    const std::string stem = sheetStem();
    (void)eng::SpriteFrames::shared().addSheet(stem + ".plist");
    // Comes after addSheet, because the sprite and the cached animation both look their frames up
    // by name.
    main_ = addFrameSprite(1);
    main_->setPosition(eng::Point{0, offsetY(getresId())});
    cacheAnimation(stem, 1, frameCount(getresId()), kDelay, eng::FrameAnimation::kForever);
}

void BuffEffectWexoNode::effectAction()
{
    loopOnMain(sheetStem());
}
