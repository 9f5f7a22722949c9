#pragma once
#include "engine/core/List.h"
#include "engine/scene/Node.h"

namespace eng {
class Particles;
}

/// A turning ring of card pictures for the title art, made in code:
/// eighteen cards on a flat ellipse seen from the front, the front half
/// shown, nearer cards larger and drawn over farther ones, under a spray of
/// particles. It turns 0.35 degrees a frame; a swipe (`setSwipe`, which
/// nothing in the game sets) turns it by hand and can reverse it.
/// Reference-counted; owned by its parent.
class CardWheelNode : public eng::Node {
public:
    static constexpr int kParticleTag = 999;
    static constexpr float kSpeed = 35;  ///< degrees per 100 frames
    static constexpr float kRadius = 300;
    /// A swipe farther than this reverses the ring.
    static constexpr float kReverseSwipe = 20;

    static CardWheelNode* create() { return eng::make<CardWheelNode>(); }
    bool init();
    ~CardWheelNode() override;

    /// One frame: the turn (or the swipe's), then the cards placed.
    void update(float dt) override;
    /// Places every card on the ring at the current angle.
    void showCards();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool value) { enabled_ = value; }
    float getSpeed() const { return speed_; }
    float getAngle() const { return angle_; }
    void setAngle(float value) { angle_ = value; }
    float getSwipe() const { return swipe_; }
    void setSwipe(float value) { swipe_ = value; }
    bool getDirectionChanged() const { return directionChanged_; }
    bool isTurning() const { return turning_; }
    eng::List* getCards() const { return cards_.get(); }
    eng::Particles* getParticle() const;

private:
    void showParticle();
    void getMyCards();

    bool enabled_ = true;
    bool shown_ = true;  // kept as the title art had it; nothing reads it
    float speed_ = kSpeed;
    float angle_ = 90;
    eng::Ref<eng::List> cards_;
    float swipe_ = 0;
    bool directionChanged_ = false;
    bool turning_ = false;
};
