#pragma once
#include <string>

namespace eng {
class Sprite;
class SpriteItem;
}  // namespace eng

/// Pictures that may be missing from the art: a sprite takes a frame of the
/// sprite-frame cache, or a picture file, only when it exists, and keeps
/// its layout picture otherwise (no failure line). Static operations only;
/// main thread.
class PictureUtil {
public:
    /// True when the cache has `frameName` and `sprite` now shows it.
    static bool showFrame(eng::Sprite* sprite, const std::string& frameName);
    /// True when the file `image` exists and `sprite` now shows it.
    static bool showImage(eng::Sprite* sprite, const std::string& image);
    /// The picture file when it exists, else the cached frame; false when
    /// neither exists.
    static bool showImageOrFrame(eng::Sprite* sprite, const std::string& picture);
    /// True when the cache has `frameName` and both the normal and the
    /// selected picture of `item` now show it.
    static bool showItemFrame(eng::SpriteItem* item, const std::string& frameName);
};
