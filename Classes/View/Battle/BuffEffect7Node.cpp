/*
 * Spins seven copies of the same frame, varied by place, size and flip. Preloading fills the wheel
 * list that show, hide and effectAction all work through; while it is empty, effectAction starts
 * nothing.
 */
#include "View/Battle/BuffEffect7Node.h"

#include "engine/actions/Forever.h"
#include "engine/actions/RotateBy.h"
#include "engine/draw/Sprite.h"

namespace {
struct Wheel {
    eng::Point position;
    float scale;
    bool flipped;
};
constexpr Wheel kWheels[] = {{{-22, -6}, 0.8f, false}, {{-22, -17}, 0.6f, true}, {{-21, -30}, 1.0f, false},
                             {{-9, -35}, 0.6f, true},  {{21, 34}, 0.9f, false},  {{22, 22}, 0.5f, true},
                             {{22, 11}, 0.7f, false}};
constexpr float kTurnSeconds = 0.3f;
constexpr float kFullTurn = 360;
}  // namespace

void BuffEffect7Node::preloadAnimationBuffRes()
{
    for (const Wheel& wheel : kWheels) {
        eng::Sprite* sprite = addFrameSprite(1);
        sprite->setPosition(wheel.position);
        sprite->setScale(wheel.scale);
        sprite->setFlippedY(wheel.flipped);
        wheels_.push_back(sprite);
    }
}

void BuffEffect7Node::show()
{
    setSpritesVisible(wheels_, true);
}

void BuffEffect7Node::hide()
{
    setSpritesVisible(wheels_, false);
}

void BuffEffect7Node::effectAction()
{
    for (std::size_t k = 0; k < wheels_.size(); ++k) {
        // Even entries turn by 360 degrees and odd ones by -360, so the vertically flipped wheels,
        // all at odd places in the table, run against the others. A full turn ends where it began,
        // so the repeat shows no jump.
        const float degrees = k % 2 == 0 ? kFullTurn : -kFullTurn;
        wheels_[k]->run(eng::Forever::create(eng::RotateBy::create(kTurnSeconds, degrees)));
    }
}
