#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/draw/Texture.h"

namespace eng {

/// A sprite frame: a rectangle of a texture (in points), whether it is
/// stored rotated in the sheet, the offset of the trimmed picture from the
/// centre of the original, and the original (untrimmed) size, which is the
/// content size of a sprite showing it. The texture may be null headless
/// (a sheet whose picture is missing still gives its frames). The name is
/// the frame's cache name, or the file a whole-picture frame was made from.
/// Reference-counted; the frame cache, animations and sprites retain it.
class Frame : public Object {
public:
    /// The whole picture `file` (found through the search paths); null
    /// (logged) when it does not load.
    static Frame* create(const std::string& file);
    /// A rectangle (points) of the picture `file`; null when it does not load.
    static Frame* create(const std::string& file, const Rect& rect);
    /// A rectangle of `texture`, original size = the rectangle's size.
    static Frame* fromTexture(Texture* texture, const Rect& rect) { return make<Frame>(texture, rect); }
    static Frame* fromTexture(Texture* texture, const Rect& rect, bool rotated, Point offset, Size originalSize)
    {
        return make<Frame>(texture, rect, rotated, offset, originalSize);
    }
    bool init(Texture* texture, const Rect& rect);
    bool init(Texture* texture, const Rect& rect, bool rotated, Point offset, Size originalSize);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Point offset() const { return offset_; }
    Size originalSize() const { return original_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// Same texture and rectangle: the same picture on screen.
    bool showsSamePicture(const Frame& other) const;

private:
    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size original_;
    std::string name_;
};

}  // namespace eng
