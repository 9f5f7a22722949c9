/*
 * Records what is painted while a target is active, using one process-wide stack of recording
 * targets. begin() pushes a target, notePaint() appends to the records of the last one pushed, and
 * end() takes it off again. init() also builds the texture and the flipped child sprite that stand
 * for the picture.
 */
#include "engine/draw/RenderTarget.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SceneRunner.h"

namespace eng {

namespace {

// Targets between begin() and end(), innermost last.
std::vector<RenderTarget*>& recordingTargets()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static std::vector<RenderTarget*>* const stack = new std::vector<RenderTarget*>();
    return *stack;
}

unsigned long long nextTargetNumber = 0;

}  // namespace

bool RenderTarget::init(int width, int height)
{
    if (!Node::init()) return false;
    if (width < 1 || height < 1) {
        log("RenderTarget: size %dx%d is too small", width, height);
        return false;
    }
    // Sizes come in as points; the cast drops fractions, so 33 points at scale 1.5 become 49
    // pixels.
    float scale = SceneRunner::shared().view().contentScale();
    PixelSize pixels{static_cast<int>(static_cast<float>(width) * scale),
                     static_cast<int>(static_cast<float>(height) * scale)};
    texture_ = Texture::create(formatString("<render target %llu>", ++nextTargetNumber), pixels, scale);
    if (!texture_) return false;
    sprite_ = Sprite::fromTexture(texture_.get());
    if (sprite_ == nullptr) return false;
    sprite_->setFlippedY(true);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Point(0.5f, 0.5f));
    // A sprite is anchored at its centre, so half the size makes it cover this node exactly.
    sprite_->setPosition(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    add(sprite_);
    return true;
}

void RenderTarget::begin()
{
    // A repeated begin() is ignored, so a target is on the stack at most once.
    if (recording_) return;
    recording_ = true;
    recordingTargets().push_back(this);
}

void RenderTarget::beginWithClear(Rgba color)
{
    records_.clear();
    clear_ = color;
    begin();
}

void RenderTarget::end()
{
    if (!recording_) return;
    recording_ = false;
    auto& stack = recordingTargets();
    // Removes the target wherever it stands, so targets may end out of order. The destructor
    // relies on this to leave no dangling pointer on the stack.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void RenderTarget::notePaint(const Node& node, const std::string& detail)
{
    auto& stack = recordingTargets();
    if (stack.empty()) return;
    // typeid on the reference yields the node's dynamic class, not Node.
    stack.back()->records_.push_back(PaintRecord{&node, typeName(typeid(node)), detail});
}

std::string RenderTarget::describe() const
{
    return Node::describe() + formatString(" painted=%zu", records_.size());
}

}  // namespace eng
