#pragma once
#include <string>

#include "engine/draw/Drawable.h"
#include "engine/draw/Frame.h"
#include "engine/scene/Node.h"

namespace eng {

/// A nine-slice sprite: a frame stretched to any size with its corners
/// kept (the slicing itself is not modelled). Its content size starts as
/// the frame's original size and is the preferred size afterwards; the
/// anchor defaults to the centre. Reference-counted; owned by its parent.
class NineSlice : public Node, public Drawable {
public:
    /// The whole picture `file`; null (logged) when it does not load.
    static NineSlice* create(const std::string& file) { return make<NineSlice>(file); }
    /// The cached frame `name`; null (logged) when the cache has none.
    static NineSlice* fromFrameName(const std::string& name);
    /// Null when `frame` is null.
    static NineSlice* fromFrame(Frame* frame) { return make<NineSlice>(frame); }
    bool init(const std::string& file);
    bool init(Frame* frame);

    Frame* frame() const { return frame_.get(); }
    /// Another frame; the preferred size stays. Null is ignored.
    void setFrame(Frame* frame);
    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }
    /// The unstretched middle of the frame (points); empty: the middle third.
    Rect capInsets() const { return capInsets_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }

    void paint() override;
    std::string describe() const override;

private:
    Ref<Frame> frame_;
    Rect capInsets_;
};

}  // namespace eng
