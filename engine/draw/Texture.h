#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/draw/PngHeader.h"

namespace eng {

/// A picture as the headless engine knows it: where it came from and its
/// size in pixels (read from the PNG header); no pixels are loaded. Its
/// size in points is the pixel size divided by the content scale it was
/// loaded at. Reference-counted; the texture cache and the frames and
/// sprites that show it retain it.
class Texture : public Object {
public:
    /// `key` is the full path of the file, or a made-up name for pictures
    /// made in memory (render targets).
    static Texture* create(const std::string& key, PixelSize pixels, float contentScale)
    {
        return make<Texture>(key, pixels, contentScale);
    }
    bool init(const std::string& key, PixelSize pixels, float contentScale);

    const std::string& key() const { return key_; }
    PixelSize pixels() const { return pixels_; }
    int pixelsWide() const { return pixels_.width; }
    int pixelsHigh() const { return pixels_.height; }
    float contentScale() const { return contentScale_; }
    /// The size in points.
    Size contentSize() const;

    /// Nearest-neighbour filtering instead of linear (a record only).
    bool isNearestFilter() const { return nearest_; }
    void setNearestFilter(bool nearest) { nearest_ = nearest; }

    /// Reads the header of the file again (after the GL context was lost);
    /// false, logged, and the old size kept when the file no longer reads.
    /// Pictures made in memory have nothing to re-read and return true.
    bool reload();
    unsigned reloadCount() const { return reloads_; }
    bool isFromFile() const { return fromFile_; }
    void setFromFile(bool fromFile) { fromFile_ = fromFile; }

    /// The pixel size from the PNG header of the file at `path`; nullopt
    /// when it cannot be read or is no PNG.
    static std::optional<PixelSize> readSize(const std::string& path);

private:
    std::string key_;
    PixelSize pixels_;
    float contentScale_ = 1;
    bool nearest_ = false;
    bool fromFile_ = false;
    unsigned reloads_ = 0;
};

}  // namespace eng
