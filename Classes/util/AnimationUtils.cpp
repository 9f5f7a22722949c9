/*
 * Turns short descriptions of frame series into cached animations. Each loader is one call of
 * build, which formats the numbered frame names, collects the frames from picture files or from
 * the sprite-frame cache, and stores the result under the animation's name. The cache is the only
 * state: a name found there ends the call early unless a rebuild is asked for.
 */
#include "util/AnimationUtils.h"

#include <cstdio>

#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/SpriteFrames.h"
#include "util/GameConstants.h"

namespace {
constexpr float kFrame30 = 1.0f / 30.0f;
constexpr float kFrame15 = 1.0f / 15.0f;
constexpr float kTenth = 0.1f;
constexpr float kTwoFifteenths = 2.0f / 15.0f;
constexpr std::size_t kNameBuffer = 100;
}  // namespace

void AnimationUtils::build(const std::string& name, const char* pattern, int first, int last, Source source,
                           float delay, bool rebuild, int prefix)
{
    eng::Animations& cache = eng::Animations::shared();
    // Checked before any frame is looked up, so repeated calls cost one cache lookup. A cached
    // animation also keeps its old frames when other sprite frames have been loaded since.
    if (!rebuild && cache.find(name) != nullptr) return;
    eng::FrameAnimation* animation = eng::FrameAnimation::create();
    for (int n = first; n <= last; ++n) {
        char frame[kNameBuffer];
        // The pattern must hold two integer fields when a prefix is given and one when it is not;
        // snprintf cannot check this for a pattern known only at run time. Prefix 2 and number 3
        // turn "kai%d_%d.png" into kai2_3.png.
        if (prefix >= 0) {
            std::snprintf(frame, sizeof frame, pattern, prefix, n);
        } else {
            std::snprintf(frame, sizeof frame, pattern, n);
        }
        if (source == Source::Images) {
            (void)animation->addImage(frame);
        } else {
            animation->addFrame(eng::SpriteFrames::shared().find(frame));
        }
    }
    animation->setDelay(delay);
    animation->setRestoreOriginalFrame(false);
    cache.add(animation, name);
}

void AnimationUtils::loadBladeAnimation()
{
    build(kAnimBlade, "skres_00_%02d.png", 1, 3, Source::Images, kFrame30, false);
}

void AnimationUtils::loadBladeHeroAnimation()
{
    // Continues the picture series of the blade animation: 1-3 belong there, 4-6 here.
    build(kAnimBladeHero, "skres_00_%02d.png", 4, 6, Source::Images, kFrame30, false);
}

void AnimationUtils::loadChooseCardAnimation()
{
    // 24 frames at 1/30 s play for 0.8 s.
    build(kAnimChooseCard, "ka%02d.png", 1, 24, Source::SpriteFrames, kFrame30, true);
}

void AnimationUtils::loadDoorAnimation(int type)
{
    // The type picks both the cache name and the pictures. It must not be negative, because build
    // takes a negative prefix as none.
    build(type == 1 ? kAnimateDoor1 : kAnimateDoor2, "kai%d_%d.png", 1, 3, Source::Images, kFrame30, false, type);
}

void AnimationUtils::loadMusouFlagAnimation()
{
    build(kAnimateMusouFlag, "qizhi%02d.png", 1, 5, Source::SpriteFrames, kTenth, false);
}

void AnimationUtils::loadMusouTorchAnimation()
{
    build(kAnimateMusouTorch, "huoju%02d.png", 1, 6, Source::SpriteFrames, kTenth, false);
}

void AnimationUtils::loadMusouSmokeAnimation()
{
    // The zeros are fixed in the pattern, so it gives four digits only up to 9; frame 10 would
    // become yan00010.png. The cs000 pattern below has the same limit.
    build(kAnimateSmoke, "yan000%d.png", 1, 7, Source::SpriteFrames, kFrame30, false);
}

void AnimationUtils::loadFbDoorAnimation()
{
    build(kAnimateFbDoor, "cs000%d.png", 1, 6, Source::SpriteFrames, kTenth, false);
}

void AnimationUtils::loadZfTearAnimation()
{
    build(kAnimateZfTear, "zf_tear_%d.png", 1, 4, Source::SpriteFrames, kFrame15, false);
}

void AnimationUtils::loadMMThunderAnimation()
{
    build(kAnimateMmThunder, "mmb_thunder_%d.png", 1, 3, Source::SpriteFrames, kFrame30, false);
}

void AnimationUtils::loadMMWeaponAnimation()
{
    build(kAnimateMmWeapon, "mmb_weapon_%d.png", 1, 2, Source::SpriteFrames, kTenth, false);
}

void AnimationUtils::loadFlagAnimation()
{
    // Nine frames at 2/15 s make one pass of 1.2 s.
    build(kAnimateFlag, "qi%d.png", 1, 9, Source::SpriteFrames, kTwoFifteenths, false);
}

void AnimationUtils::loadMovieQXDzAnimation()
{
    build(kAnimateQxDz, "movieP%d.png", 1, 3, Source::SpriteFrames, kTenth, false);
}

void AnimationUtils::loadMovieQXFlagAnimation()
{
    build(kAnimateQxFlag, "movieF%d.png", 1, 4, Source::SpriteFrames, kTwoFifteenths, false);
}

void AnimationUtils::loadDoubleGoldAnimation()
{
    // Two padded digits after the fixed zeros give S0001 to S0039, 1.3 s in all.
    build(kAnimateDoubleGold, "S00%02d.png", 1, 39, Source::SpriteFrames, kFrame30, false);
}
