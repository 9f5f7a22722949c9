#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/Frame.h"

namespace eng {

/// A frame animation: frames shown one after another, each for the same
/// delay, played `loops` times (the largest unsigned: for ever). Whether
/// the sprite gets back the frame it showed before is a flag, off by
/// default (the sprite keeps the last frame). PlayFrames plays it.
/// Reference-counted; the animation cache and the actions playing it
/// retain it.
class FrameAnimation : public Object {
public:
    static constexpr unsigned kForever = ~0u;

    static FrameAnimation* create() { return make<FrameAnimation>(); }
    static FrameAnimation* create(const std::vector<Frame*>& frames, float delay, unsigned loops = 1)
    {
        return make<FrameAnimation>(frames, delay, loops);
    }
    bool init() { return true; }
    bool init(const std::vector<Frame*>& frames, float delay, unsigned loops);

    /// Appends a frame; null is skipped (logged).
    void addFrame(Frame* frame);
    /// Appends the whole picture `file`; false (logged, nothing added) when
    /// it does not load.
    bool addImage(const std::string& file);
    const std::vector<Ref<Frame>>& frames() const { return frames_; }
    std::size_t frameCount() const { return frames_.size(); }

    /// Seconds each frame shows.
    float delay() const { return delay_; }
    void setDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    /// 0 plays once, like 1.
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    bool restoresOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    /// One pass: frames × delay.
    float duration() const { return delay_ * static_cast<float>(frames_.size()); }

    /// A copy with the frames in reverse order.
    FrameAnimation* reversedCopy() const;

private:
    std::vector<Ref<Frame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace eng
