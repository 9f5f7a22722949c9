/*
 * Makes frames from a picture file or a texture and compares them. The file versions load through
 * the shared textures, wrap the result with fromTexture() and name the frame after its file; a
 * failed load gives null. The short init() hands over to the full one, which sets the picture
 * fields.
 */
#include "engine/draw/Frame.h"

#include "engine/draw/Textures.h"

namespace eng {

Frame* Frame::create(const std::string& file)
{
    Texture* texture = Textures::shared().load(file);
    if (texture == nullptr) return nullptr;
    Frame* frame = fromTexture(texture, Rect(Point(), texture->contentSize()));
    if (frame != nullptr) frame->setName(file);
    return frame;
}

Frame* Frame::create(const std::string& file, const Rect& rect)
{
    Texture* texture = Textures::shared().load(file);
    if (texture == nullptr) return nullptr;
    Frame* frame = fromTexture(texture, rect);
    if (frame != nullptr) frame->setName(file);
    return frame;
}

bool Frame::init(Texture* texture, const Rect& rect)
{
    return init(texture, rect, false, Point(), rect.size);
}

bool Frame::init(Texture* texture, const Rect& rect, bool rotated, Point offset, Size originalSize)
{
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    original_ = originalSize;
    return true;
}

// Offset and original size are not compared, so two frames that differ only in trimming count as
// the same picture.
bool Frame::showsSamePicture(const Frame& other) const
{
    if (texture_.get() != other.texture_.get() || rect_ != other.rect_ || rotated_ != other.rotated_) return false;
    // Without a picture (a sheet whose texture is missing) only the name
    // tells two frames apart.
    return texture_ || name_ == other.name_;
}

}  // namespace eng
