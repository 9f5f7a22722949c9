#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Decoding the cells of a tile-map layer from the text of its <data>
/// element. Plain functions, any thread.
namespace eng::tiledata {

/// The bits a map editor sets on a gid to flip or turn the tile; a cell's
/// tile is the gid without them.
inline constexpr std::uint32_t kFlagBits = 0xF0000000u;

/// The `cells` gids (flag bits masked off) of `text`, written with
/// `encoding` "csv" or "base64" and, for base64, `compression` "" (plain),
/// "zlib" or "gzip". Compressed data is inflated into exactly cells · 4
/// bytes and no further. False with `error` set when the encoding or
/// compression is unknown, the text is malformed or it holds another number
/// of cells.
[[nodiscard]] bool decode(std::string_view encoding, std::string_view compression, std::string_view text,
                          std::size_t cells, std::vector<std::uint32_t>& gids, std::string& error);

}  // namespace eng::tiledata
