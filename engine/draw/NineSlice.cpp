/*
 * Shows one frame at a size that is free of the frame's own. Creation by file or by cached name
 * ends in init(Frame*), which takes the first size from the frame. From then on a frame is always
 * held, and paint() and describe() rely on that.
 */
#include "engine/draw/NineSlice.h"

#include "engine/core/Log.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/SpriteFrames.h"

namespace eng {

NineSlice* NineSlice::fromFrameName(const std::string& name)
{
    Frame* frame = SpriteFrames::shared().find(name);
    if (frame == nullptr) {
        log("NineSlice: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return fromFrame(frame);
}

bool NineSlice::init(const std::string& file)
{
    Frame* frame = Frame::create(file);
    return frame != nullptr && init(frame);
}

bool NineSlice::init(Frame* frame)
{
    if (frame == nullptr || !Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    frame_ = frame;
    setContentSize(frame->originalSize());
    return true;
}

// Null is refused because paint() reads the frame's name unchecked. Unlike init(), this leaves the
// content size alone.
void NineSlice::setFrame(Frame* frame)
{
    if (frame == nullptr) {
        log("NineSlice: asked to show no frame; the picture stays");
        return;
    }
    frame_ = frame;
}

void NineSlice::paint()
{
    RenderTarget::notePaint(*this, frame_->name());
}

std::string NineSlice::describe() const
{
    return Node::describe() + " frame=" + frame_->name();
}

}  // namespace eng
