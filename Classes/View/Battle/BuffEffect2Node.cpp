/*
 * Sets four small sparks flickering over a still picture. Preloading creates the sprites and
 * caches the animation that effectAction later looks up by name, so it has to run first.
 */
#include "View/Battle/BuffEffect2Node.h"

#include "engine/actions/Forever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/draw/Animations.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "util/GameConstants.h"

namespace {
struct Spark {
    eng::Point position;
    float scale;
};
constexpr Spark kSparks[] = {{{-19, -5}, 1.0f}, {{-3, -29}, 0.6f}, {{20, 11}, 0.8f}, {{11, 26}, 0.6f}};
constexpr float kStagger = 0.1f;
constexpr float kRest = 1.0f;
}  // namespace

void BuffEffect2Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
    for (const Spark& spark : kSparks) {
        // Created without a picture; the frames come from the animation started in effectAction.
        eng::Sprite* sprite = eng::Sprite::create();
        sprite->setPosition(spark.position);
        sprite->setScale(spark.scale);
        add(sprite);
        sparks_.push_back(sprite);
    }
    cacheAnimation(kBr2_1, 2, 8, 1.0f / 30, 1);
}

void BuffEffect2Node::effectAction()
{
    eng::FrameAnimation* spark = eng::Animations::shared().find(kBr2_1);
    // Without the cached animation no spark starts, and the main sprite stays as it is.
    if (spark == nullptr) return;
    for (std::size_t k = 0; k < sparks_.size(); ++k) {
        // The stagger wait is part of the repeated cycle, so spark 3 takes 0.3 s longer per round
        // than spark 0 and the offsets keep shifting.
        eng::Action* cycle = k == 0 ? static_cast<eng::Action*>(eng::Sequence::create(
                                          {eng::PlayFrames::create(spark), eng::Wait::create(kRest)}))
                                    : eng::Sequence::create({eng::Wait::create(kStagger * static_cast<float>(k)),
                                                             eng::PlayFrames::create(spark), eng::Wait::create(kRest)});
        sparks_[k]->run(eng::Forever::create(cycle));
    }
}
