/*
 * Builds twelve additive sprites in six pairs plus a set of rising lines, and turns them into one
 * parallel step. init places the sparkles transparent and fills pairs_ and lines_, which genAction
 * then walks: the first three pairs go through createAction1, the other three through
 * createAction2. Both push onto the same list, so lines and sparkles start together and differ by
 * their random waits.
 */
#include "View/Battle/SkillEffect25Node.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Sprite.h"

namespace {
struct PairPlace {
    eng::Point position;
    float firstScale;
    float secondScale;
};
// The two scales are those init sets. They shape the flare of the first three rows; for the rest
// createAction2 zeroes the scale and grows to the targets it is given.
constexpr PairPlace kPairs[] = {{{-15, 27}, 0.3f, 0.5f}, {{-11, 6}, 0.2f, 0.3f}, {{17, -29}, 0.3f, 0.5f},
                                {{17, 25}, 0.3f, 0.5f},  {{5, 2}, 0.8f, 0.6f},   {{-12, -25}, 0.3f, 0.5f}};
constexpr std::size_t kPlainPairs = 3;
constexpr float kRiseSeconds = 0.2f;
constexpr float kFadeInSeconds = 1.0f / 15;
constexpr float kFadeOutSeconds = 1.0f / 3;
constexpr float kGrowSeconds = 0.4f;
constexpr float kGrowth = 1.2f;
constexpr float kThreeTurns = 1080;

// Lasts 1/15 + 1/3 = 0.4 s, the same as kGrowSeconds, so a sparkle has faded out just as it
// reaches full size.
eng::Action* flicker()
{
    return eng::Sequence::create({eng::FadeIn::create(kFadeInSeconds), eng::FadeOut::create(kFadeOutSeconds)});
}

/// Waits `wait`, then `grow` together with the flicker.
eng::Action* flare(float wait, eng::Action* grow)
{
    return eng::Sequence::create({eng::Wait::create(wait), eng::Parallel::create({flicker(), grow})});
}
}  // namespace

bool SkillEffect25Node::init()
{
    // The id goes first, because addFrameSprite builds the file name from it.
    setresId(25);
    for (const PairPlace& place : kPairs) {
        Pair pair;
        pair.first = addFrameSprite(1);
        pair.second = addFrameSprite(2);
        for (eng::Sprite* sprite : {pair.first.get(), pair.second.get()}) {
            sprite->setPosition(place.position);
            sprite->setOpacity(0);
            sprite->setBlend(eng::BlendFunc::additive());
        }
        pair.first->setScale(place.firstScale);
        pair.second->setScale(place.secondScale);
        pairs_.push_back(pair);
    }
    lines_.build(this, frameFile(25, 3));
    preloadAnimationSkRes();
    return true;
}

void SkillEffect25Node::show()
{
    lines_.setVisible(true);
}

void SkillEffect25Node::hide()
{
    lines_.setVisible(false);
}

eng::List* SkillEffect25Node::genAction()
{
    eng::List* together = eng::List::create();
    lines_.pushActions(together, kRiseSeconds);
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        if (k < kPlainPairs) {
            createAction1(together, pairs_[k]);
        } else {
            // Pair 4 stands near the centre at (5, 2) and grows larger than its neighbours 3 and
            // 5.
            const bool middle = k == 4;
            createAction2(together, pairs_[k], middle ? 1.5f : 1.2f, middle ? 1.0f : 0.8f);
        }
    }
    eng::List* steps = eng::List::create();
    steps->push(eng::Parallel::create(together));
    return steps;
}

void SkillEffect25Node::createAction1(eng::List* steps, const Pair& pair) const
{
    const float wait = SkillEffectLines::randomWait();
    for (eng::Sprite* sprite : {pair.first.get(), pair.second.get()}) {
        // The scale must be read before the next line zeroes it: 0.5 becomes a target of 0.6,
        // while reading it afterwards would give 0.
        const float grown = sprite->scaleX() * kGrowth;
        sprite->setScale(0);
        steps->push(aim(sprite, flare(wait, eng::ScaleTo::create(kGrowSeconds, grown))));
    }
}

void SkillEffect25Node::createAction2(eng::List* steps, const Pair& pair, float secondScale, float firstScale) const
{
    // One wait serves both sprites, so the pair flares as a unit.
    const float wait = SkillEffectLines::randomWait();
    pair.first->setScale(0);
    pair.second->setScale(0);
    steps->push(
        aim(pair.second.get(), flare(wait, eng::Parallel::create({eng::ScaleTo::create(kGrowSeconds, secondScale),
                                                                  eng::RotateBy::create(kGrowSeconds, kThreeTurns)}))));
    steps->push(aim(pair.first.get(), flare(wait, eng::ScaleTo::create(kGrowSeconds, firstScale))));
}
