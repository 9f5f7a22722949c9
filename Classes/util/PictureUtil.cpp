/*
 * Changes a picture only after the new one has been found, so a failed lookup leaves the old one
 * showing.
 */
#include "util/PictureUtil.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/files/Files.h"
#include "engine/ui/SpriteItem.h"

bool PictureUtil::showFrame(eng::Sprite* sprite, const std::string& frameName)
{
    eng::Frame* frame = eng::SpriteFrames::shared().find(frameName);
    if (sprite == nullptr || frame == nullptr) return false;
    sprite->setFrame(frame);
    return true;
}

bool PictureUtil::showImage(eng::Sprite* sprite, const std::string& image)
{
    if (sprite == nullptr || !eng::Files::shared().exists(image)) return false;
    return sprite->setImage(image);
}

bool PictureUtil::showImageOrFrame(eng::Sprite* sprite, const std::string& picture)
{
    // The frame is looked up only when showImage returns false, which includes a file that exists
    // but that setImage does not accept.
    return showImage(sprite, picture) || showFrame(sprite, picture);
}

bool PictureUtil::showItemFrame(eng::SpriteItem* item, const std::string& frameName)
{
    eng::Frame* frame = eng::SpriteFrames::shared().find(frameName);
    if (item == nullptr || frame == nullptr) return false;
    // Both states get the same frame, so pressing the item does not bring back its old picture.
    item->setNormalFrame(frame);
    item->setSelectedFrame(frame);
    return true;
}
