#pragma once
#include <cstddef>
#include <vector>

#include "engine/actions/IntervalAction.h"
#include "engine/draw/FrameAnimation.h"

namespace eng {

class Sprite;

/// The animate action: plays a frame animation on a sprite. Within each
/// loop, frame i shows from the moment t × frames ≥ i (t the loop's
/// progress 0-1, measured in whole microseconds), so frame 0 shows at the
/// first step and the last frame stays at the end. Its duration is frames
/// × delay × loops (never ending for kForever loops). The animation's
/// frames, delay, loops and restore flag are taken when the action is
/// made; changing the animation later changes only actions made later.
/// With the restore flag the sprite gets back, when the action stops, the
/// frame it showed when the action started. Reference-counted.
class PlayFrames : public IntervalAction {
public:
    /// Null when `animation` is null.
    static PlayFrames* create(FrameAnimation* animation) { return make<PlayFrames>(animation); }
    bool init(FrameAnimation* animation);

    FrameAnimation* animation() const { return animation_.get(); }
    Micros durationMicros() const override;
    /// The frame shown `elapsed` µs after the start.
    std::size_t frameIndexAt(Micros elapsed) const;

    void startWithTarget(Node* target) override;
    void step(Micros dt) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    /// The frames backwards (a door closing).
    Action* reversed() const override;
    std::string params() const override;

private:
    PlayFrames* copy(bool backwards) const;
    void showAt(Micros elapsed);

    Ref<FrameAnimation> animation_;
    std::vector<Ref<Frame>> frames_;
    Micros loop_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
    Sprite* sprite_ = nullptr;  // the target while running
    Ref<Frame> original_;
    std::size_t shown_ = 0;
    bool showing_ = false;
};

}  // namespace eng
