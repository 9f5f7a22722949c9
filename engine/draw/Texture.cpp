/*
 * Records a picture's key, pixel size and content scale, reading no more of a file than its PNG
 * header. Both readSize and reload go through that header.
 */
#include "engine/draw/Texture.h"

#include <fstream>

#include "engine/core/Log.h"

namespace eng {

bool Texture::init(const std::string& key, PixelSize pixels, float contentScale)
{
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    key_ = key;
    pixels_ = pixels;
    // The scale stays above 0, since contentSize divides by it.
    contentScale_ = contentScale > 0 ? contentScale : 1;
    return true;
}

Size Texture::contentSize() const
{
    return Size(static_cast<float>(pixels_.width) / contentScale_, static_cast<float>(pixels_.height) / contentScale_);
}

std::optional<PixelSize> Texture::readSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    char head[kPngHeaderBytes];
    in.read(head, sizeof head);
    // A short file yields fewer bytes, so only those really read are passed on.
    return readPngSize(std::string_view(head, static_cast<std::size_t>(in.gcount())));
}

bool Texture::reload()
{
    if (!fromFile_) return true;
    std::optional<PixelSize> size = readSize(key_);
    if (!size) {
        log("Texture: cannot reload %s", key_.c_str());
        return false;
    }
    pixels_ = *size;
    ++reloads_;
    return true;
}

}  // namespace eng
