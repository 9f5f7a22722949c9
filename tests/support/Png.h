#pragma once
#include <string>

namespace eng::test {

/// The bytes of a real, minimal PNG picture of `width` × `height` pixels
/// (transparent RGBA, with valid chunk checksums), for texture fixtures.
std::string pngBytes(int width, int height);

}  // namespace eng::test
