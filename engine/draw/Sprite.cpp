/*
 * Shows one frame at a time, whether it comes from a file, a texture rectangle or the frame cache.
 * The init() overloads pass through initWithTexture(), which sets the anchor, and every later
 * change of picture goes through setFrame(), which retains the frame and updates the content size.
 * The paint pass hands the frame's name to the recording render target.
 */
#include "engine/draw/Sprite.h"

#include "engine/core/Log.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"

namespace eng {

Sprite* Sprite::fromFrameName(const std::string& name)
{
    Frame* frame = SpriteFrames::shared().find(name);
    if (frame == nullptr) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return fromFrame(frame);
}

Sprite* Sprite::fromTexture(Texture* texture)
{
    if (texture == nullptr) return nullptr;
    return make<Sprite>(texture, Rect(Point(), texture->contentSize()));
}

Sprite* Sprite::fromTexture(Texture* texture, const Rect& rect)
{
    if (texture == nullptr) return nullptr;
    return make<Sprite>(texture, rect);
}

bool Sprite::init()
{
    // Even an empty sprite takes this path, so an override of initWithTexture() runs for it too.
    return initWithTexture(nullptr, Rect());
}

bool Sprite::init(const std::string& file)
{
    Frame* frame = Frame::create(file);
    return frame != nullptr && init(frame);
}

bool Sprite::init(const std::string& file, const Rect& rect)
{
    Frame* frame = Frame::create(file, rect);
    return frame != nullptr && init(frame);
}

bool Sprite::init(Frame* frame)
{
    if (frame == nullptr) return false;
    // initWithTexture() builds a frame of its own from the texture and rectangle. setFrame() then
    // replaces it with the given one, so that frame's name and original size are what the sprite
    // ends up with.
    if (!initWithTexture(frame->texture(), frame->rect())) return false;
    setFrame(frame);
    return true;
}

bool Sprite::init(Texture* texture, const Rect& rect)
{
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    if (texture != nullptr) {
        Frame* frame = Frame::fromTexture(texture, rect);
        if (frame == nullptr) return false;
        setFrame(frame);
    }
    return true;
}

void Sprite::setFrame(Frame* frame)
{
    if (frame == nullptr) {
        log("Sprite: asked to show no frame; the picture stays");
        return;
    }
    frame_ = frame;
    setContentSize(frame->originalSize());
}

bool Sprite::setFrameName(const std::string& name)
{
    Frame* frame = SpriteFrames::shared().find(name);
    if (frame == nullptr) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    setFrame(frame);
    return true;
}

bool Sprite::setImage(const std::string& file)
{
    Frame* frame = Frame::create(file);
    if (frame == nullptr) return false;
    setFrame(frame);
    return true;
}

bool Sprite::shows(const Frame* frame) const
{
    // A different Frame object also counts when it shows the same picture; an empty sprite shows
    // nothing, so the answer is false.
    return frame != nullptr && frame_ && (frame_.get() == frame || frame_->showsSamePicture(*frame));
}

std::string Sprite::frameName() const
{
    return frame_ ? frame_->name() : std::string();
}

void Sprite::setTexture(Texture* texture)
{
    // Keeps the current rectangle; an empty sprite takes the whole texture instead.
    Rect r = frame_ ? frame_->rect() : (texture ? Rect(Point(), texture->contentSize()) : Rect());
    Frame* frame = Frame::fromTexture(texture, r);
    if (frame == nullptr) return;
    // The name follows the new texture, since the old frame's name belonged to another picture.
    if (texture != nullptr) frame->setName(texture->key());
    setFrame(frame);
}

void Sprite::setRect(const Rect& rect)
{
    // Works on a separate frame because the shown one may be shared with the cache and other
    // sprites. If none can be made, the sprite stays as it was.
    Frame* frame = Frame::fromTexture(texture(), rect);
    if (frame == nullptr) return;
    // The new frame takes over the old name, so frameName() answers the same after the rectangle
    // changes.
    frame->setName(frameName());
    setFrame(frame);
}

void Sprite::paint()
{
    // An empty sprite is recorded as well, with an empty detail.
    RenderTarget::notePaint(*this, frameName());
}

std::string Sprite::describe() const
{
    std::string out = Node::describe();
    if (frame_) out += " frame=" + frame_->name();
    if (flipX_) out += " flipX";
    if (flipY_) out += " flipY";
    return out;
}

}  // namespace eng
