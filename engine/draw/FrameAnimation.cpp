/*
 * Fills an animation from given frames or picture files and makes reversed copies. A missing frame
 * is logged and left out, so the list holds no null and can be shorter than what was passed in.
 */
#include "engine/draw/FrameAnimation.h"

#include "engine/core/Log.h"

namespace eng {

bool FrameAnimation::init(const std::vector<Frame*>& frames, float delay, unsigned loops)
{
    for (Frame* f : frames) addFrame(f);
    setDelay(delay);
    setLoops(loops);
    return true;
}

void FrameAnimation::addFrame(Frame* frame)
{
    if (frame == nullptr) {
        log("FrameAnimation: a missing frame is left out");
        return;
    }
    frames_.emplace_back(frame);
}

bool FrameAnimation::addImage(const std::string& file)
{
    Frame* frame = Frame::create(file);
    if (frame == nullptr) {
        log("FrameAnimation: the picture %s is left out", file.c_str());
        return false;
    }
    frames_.emplace_back(frame);
    return true;
}

FrameAnimation* FrameAnimation::reversedCopy() const
{
    FrameAnimation* copy = create();
    if (copy == nullptr) return nullptr;
    // The copy refers to the same Frame objects in the opposite order: 1, 2, 3 becomes 3, 2, 1.
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) copy->frames_.push_back(*it);
    copy->delay_ = delay_;
    copy->loops_ = loops_;
    copy->restore_ = restore_;
    return copy;
}

}  // namespace eng
