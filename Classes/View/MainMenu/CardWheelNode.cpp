/*
 * Builds the ring of card sprites once, then moves it each frame. Every update while enabled turns
 * the pending swipe or the steady speed into a new angle, and showCards derives each card's
 * position, size, depth and visibility from it. The cards are children and also sit in cards_,
 * whose order fixes their places on the ring.
 */
#include "View/MainMenu/CardWheelNode.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// The title art's cards, twice round the ring.
constexpr int kCardIds[] = {130, 12, 140, 1, 2, 3, 5, 17, 4};
constexpr int kRounds = 2;
constexpr float kEyeDistance = 180;
const eng::Point kParticleAt(0, 10);
const eng::Point kGravityForward(-50, 20);
const eng::Point kGravityBackward(50, 20);

float radians(float degrees)
{
    return degrees * kPi / 180;
}

}  // namespace

CardWheelNode::~CardWheelNode()
{
    removeUpdate();
}

bool CardWheelNode::init()
{
    if (!eng::Node::init()) return false;
    (void)shown_;
    // The list must exist before getMyCards fills it. The cards get their places at the first
    // update, not here.
    cards_ = eng::List::create();
    showParticle();
    getMyCards();
    addUpdate();
    return true;
}

// Null when the particle file could not be read or the finished effect has removed itself, so
// callers must check.
eng::Particles* CardWheelNode::getParticle() const
{
    return dynamic_cast<eng::Particles*>(childByTag(kParticleTag));
}

void CardWheelNode::showParticle()
{
    eng::Particles* particle = eng::Particles::create("loginParticle.plist");
    if (particle == nullptr) {
        eng::log("CardWheelNode: loginParticle.plist could not be read; no particles");
        return;
    }
    particle->setPosition(kParticleAt);
    particle->setGravity(kGravityForward);
    particle->setPositionType(eng::ParticlePositionType::Free);
    particle->setAutoRemoveOnFinish(true);
    add(particle, 0, kParticleTag);
}

void CardWheelNode::getMyCards()
{
    for (int round = 0; round < kRounds; ++round) {
        for (int id : kCardIds) {
            eng::Sprite* card = eng::Sprite::create(eng::formatString("card_%d.png", id));
            // A missing picture keeps its place on the ring, drawn empty.
            if (card == nullptr) card = eng::Sprite::create();
            cards_->push(card);
            add(card);
        }
    }
}

void CardWheelNode::showCards()
{
    const std::size_t count = cards_->size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* card = cards_->at<eng::Sprite>(i);
        // Eighteen cards stand 20 degrees apart. At angle 90 card 0 has sine 1: scale 0.5, depth
        // -300, hidden. Card 9, at 270 degrees, has scale 1.5 and depth 300, in front.
        const float theta = radians(angle_ + static_cast<float>(i) * 360.0f / static_cast<float>(count));
        card->setPosition(eng::Point(kRadius * std::cos(theta), 0));
        card->setScale(1 - 0.5f * std::sin(theta));
        card->setCameraEye(eng::Vec3{kEyeDistance * std::cos(theta), 0, kEyeDistance});
        const int z = static_cast<int>(std::trunc(-kRadius * std::sin(theta)));
        card->setZOrder(z);
        // Only the front half of the ring shows.
        card->setVisible(z >= 0);
    }
}

void CardWheelNode::update(float)
{
    if (!enabled_) return;
    turning_ = true;
    const float drag = -swipe_;
    // The speed is only ever plus or minus kSpeed, so exact comparison works. At speed 35 a swipe
    // of 25 gives a drag of -25 and reverses the ring, while a swipe of -10 turns it 10 degrees
    // onward.
    const bool reverseBack = drag > kReverseSwipe && speed_ == -kSpeed;
    const bool reverseForward = drag < -kReverseSwipe && speed_ == kSpeed;
    if (reverseBack || reverseForward) {
        speed_ = reverseBack ? kSpeed : -kSpeed;
        if (eng::Particles* particle = getParticle()) {
            particle->setGravity(reverseBack ? kGravityForward : kGravityBackward);
        }
        swipe_ = 0;
        directionChanged_ = true;
        angle_ += speed_ / 100;
    } else if ((drag > 0 && speed_ == kSpeed) || (drag < 0 && speed_ == -kSpeed)) {
        angle_ += drag;
        swipe_ = 0;
    } else {
        angle_ += speed_ / 100;
    }
    // fmod keeps the sign, so a negative angle is lifted by a full turn: -0.15 becomes 359.85.
    angle_ = std::fmod(angle_, 360.0f);
    if (angle_ < 0) angle_ += 360;
    showCards();
}
