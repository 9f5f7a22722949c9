/*
 * Turns picture file names into the sprites and frames that SpriteItem shows.
 */
#include "engine/ui/PictureItem.h"

namespace eng {

bool PictureItem::init()
{
    return SpriteItem::init();
}

bool PictureItem::init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile)
{
    Sprite* normal = Sprite::create(normalFile);
    // Only the normal picture is required; it is checked first, so a failure leaves the item
    // without sprites.
    if (normal == nullptr) return false;
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    // An empty name and a failed load both end as null, which means no sprite for that state.
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return SpriteItem::init(normal, selected, disabled);
}

bool PictureItem::setNormalImage(const std::string& file)
{
    Frame* frame = Frame::create(file);
    if (frame == nullptr) return false;
    // Also resizes the item to the new picture, and with it the area that takes touches.
    setNormalFrame(frame);
    return true;
}

bool PictureItem::setSelectedImage(const std::string& file)
{
    Frame* frame = Frame::create(file);
    if (frame == nullptr) return false;
    setSelectedFrame(frame);
    return true;
}

bool PictureItem::setDisabledImage(const std::string& file)
{
    Frame* frame = Frame::create(file);
    if (frame == nullptr) return false;
    setDisabledFrame(frame);
    return true;
}

}  // namespace eng
