#pragma once
#include <string>

#include "engine/draw/Drawable.h"
#include "engine/draw/Frame.h"
#include "engine/scene/Node.h"

namespace eng {

/// A node that shows one frame: a picture file, a rectangle of it, or a
/// frame of the sprite-frame cache. Its content size is the shown frame's
/// original size; its anchor defaults to the centre. Mirroring, blending
/// and the shader are records. Reference-counted; owned by its parent.
///
/// Every way of making a sprite ends in initWithTexture(), the override
/// point of sprites that change how they are drawn (a grey sprite).
class Sprite : public Node, public Drawable {
public:
    /// An empty sprite (no frame, size 0) that shows a frame later.
    static Sprite* create() { return make<Sprite>(); }
    /// The whole picture `file`; null when it does not load (logged).
    static Sprite* create(const std::string& file) { return make<Sprite>(file); }
    /// A rectangle (points) of the picture `file`; null when it does not load.
    static Sprite* create(const std::string& file, const Rect& rect) { return make<Sprite>(file, rect); }
    /// The cached frame `name`; null (logged) when the cache has no such frame.
    static Sprite* fromFrameName(const std::string& name);
    /// Null when `frame` is null.
    static Sprite* fromFrame(Frame* frame) { return make<Sprite>(frame); }
    /// The whole texture, or a rectangle of it; null when `texture` is null.
    static Sprite* fromTexture(Texture* texture);
    static Sprite* fromTexture(Texture* texture, const Rect& rect);

    bool init();
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(Frame* frame);
    bool init(Texture* texture, const Rect& rect);
    /// Shows `rect` of `texture` (either may be empty); false stops the
    /// creation. Overrides call the base first.
    virtual bool initWithTexture(Texture* texture, const Rect& rect);

    /// The shown frame, or null for an empty sprite.
    Frame* frame() const { return frame_.get(); }
    /// Shows `frame`; the content size becomes its original size. Null is
    /// ignored (logged).
    void setFrame(Frame* frame);
    /// Shows the cached frame `name`; false (logged, picture unchanged) when
    /// the cache has none.
    bool setFrameName(const std::string& name);
    /// Shows the whole picture `file`; false (logged, unchanged) when it
    /// does not load.
    bool setImage(const std::string& file);
    /// True when the sprite shows that frame's picture.
    bool shows(const Frame* frame) const;
    /// Name of the shown frame (cache name or file), empty when none.
    std::string frameName() const;

    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }
    /// Another texture, keeping the rectangle.
    void setTexture(Texture* texture);
    /// Another rectangle of the same texture; the content size follows.
    void setRect(const Rect& rect);
    Rect rect() const { return frame_ ? frame_->rect() : Rect(); }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }

    void paint() override;
    std::string describe() const override;

private:
    Ref<Frame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
