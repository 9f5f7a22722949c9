/*
 * Builds a tile map from TMX text. The create function reads the file, and init parses the XML and
 * lets TmxReader fill a MapFile, whose contents move into the map only after the whole document
 * has been accepted. The reader checks sizes, gids and layer counts as it goes, and each helper
 * returns false after storing a reason, which init logs. Finished layers become children of the
 * map, and lookups by name or gid use the stored tables.
 */
#include "engine/draw/TileMap.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/draw/TileData.h"
#include "engine/files/Files.h"

namespace eng {
namespace {

/// Largest gid a tile can have once the flag bits are off.
constexpr long long kMaxGid = ~tiledata::kFlagBits;

/// A whole number written in decimal digits only, 0..max; nullopt else.
std::optional<long long> wholeNumber(const char* text, long long max)
{
    long long value = 0;
    // A missing attribute is passed in as an empty string and is refused here as well.
    if (*text == '\0') return std::nullopt;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        value = value * 10 + (*c - '0');
        // Checked after each digit, so a long run of digits stops early and cannot overflow the
        // value.
        if (value > max) return std::nullopt;
    }
    return value;
}

std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

/// What the reader takes from a map file before the map node is made.
struct MapFile {
    int columns = 0;
    int rows = 0;
    Size tileSize;
    std::vector<TileSet> tileSets;
    std::map<std::uint32_t, TileProperties> properties;
    // The references keep the layers alive until the map takes them over, and release them if
    // reading fails.
    std::vector<Ref<TileLayer>> layers;
};

/// One pass over a parsed .tmx document; the first fault stops it and
/// stays in `error`.
class TmxReader {
public:
    std::string error;

    // Checks the map element first, then handles its children in document order. Child elements
    // other than tilesets and layers are passed over.
    bool read(const pugi::xml_document& doc, MapFile& map)
    {
        const pugi::xml_node root = doc.child("map");
        if (!root) return fail("the document has no <map> element");
        // A map that names no orientation counts as orthogonal.
        const std::string orientation = root.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal") {
            return fail("orientation " + quoted(orientation) + " is not supported, only orthogonal");
        }
        if (root.attribute("infinite").as_int(0) != 0) return fail("infinite maps are not supported");
        int tileW = 0;
        int tileH = 0;
        // The map's sizes must be read before the children, because tilesets fall back to its tile
        // size and layers are created with it.
        if (!cellCount(root, "<map>", map.columns, map.rows)) return false;
        if (!positive(root, "<map>", "tilewidth", tileW) || !positive(root, "<map>", "tileheight", tileH)) {
            return false;
        }
        map.tileSize = Size(static_cast<float>(tileW), static_cast<float>(tileH));
        for (const pugi::xml_node& child : root.children()) {
            const std::string name = child.name();
            if (name == "tileset" && !tileSet(child, map)) return false;
            if (name == "layer" && !layer(child, map)) return false;
        }
        return true;
    }

private:
    bool fail(std::string reason)
    {
        error = std::move(reason);
        return false;
    }

    // Reads a required attribute from 1 to kMaxCells. The output is written only on success, and
    // the error names the element and the attribute.
    bool positive(const pugi::xml_node& node, const std::string& what, const char* attribute, int& out)
    {
        const pugi::xml_attribute found = node.attribute(attribute);
        if (!found) return fail(what + " has no " + attribute);
        const std::optional<long long> value = wholeNumber(found.value(), static_cast<long long>(TileMap::kMaxCells));
        if (!value || *value == 0) {
            return fail(what + " " + attribute + " " + quoted(found.value()) + " is no whole number from 1 to " +
                        std::to_string(TileMap::kMaxCells));
        }
        out = static_cast<int>(*value);
        return true;
    }

    /// width and height of a map or a layer, at most kMaxCells cells.
    bool cellCount(const pugi::xml_node& node, const std::string& what, int& columns, int& rows)
    {
        if (!positive(node, what, "width", columns) || !positive(node, what, "height", rows)) return false;
        // Each side can be within the limit while the product is not, so the product is tested
        // too, in size_t instead of int.
        if (static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) > TileMap::kMaxCells) {
            return fail(what + " of " + std::to_string(columns) + " x " + std::to_string(rows) +
                        " cells has more than " + std::to_string(TileMap::kMaxCells));
        }
        return true;
    }

    // Reads one embedded tileset and the properties of its tiles. Properties go into one table for
    // the whole map, keyed by gid, so they can be found without knowing the tileset.
    bool tileSet(const pugi::xml_node& node, MapFile& map)
    {
        TileSet set;
        set.name = node.attribute("name").as_string();
        const std::string what = "tileset " + quoted(set.name);
        if (node.attribute("source")) {
            return fail("external tileset " + quoted(node.attribute("source").as_string()) + " is not supported");
        }
        const std::optional<long long> first = wholeNumber(node.attribute("firstgid").as_string(), kMaxGid);
        // 0 is refused because that gid means no tile.
        if (!first || *first == 0) return fail(what + " has no firstgid from 1 to " + std::to_string(kMaxGid));
        set.firstGid = static_cast<std::uint32_t>(*first);
        // A tileset that gives no tile size of its own takes the map's.
        set.tileSize = Size(node.attribute("tilewidth").as_float(map.tileSize.width),
                            node.attribute("tileheight").as_float(map.tileSize.height));
        set.image = node.child("image").attribute("source").as_string();
        for (const pugi::xml_node& tile : node.children("tile")) {
            // The limit shrinks by the first gid, so the sum of both stays within kMaxGid: with a
            // first gid of 1, the largest id is 268435454.
            const std::optional<long long> id = wholeNumber(tile.attribute("id").as_string(), kMaxGid - *first);
            if (!id) return fail(what + " has a tile whose id " + quoted(tile.attribute("id").as_string()) + " is bad");
            TileProperties properties;
            for (const pugi::xml_node& property : tile.child("properties").children("property")) {
                // Tests whether the attribute exists, so value="" gives an empty property and does
                // not fall back to the element's content.
                const pugi::xml_attribute value = property.attribute("value");
                // Text on several lines is written as the element's content.
                properties[property.attribute("name").as_string()] = value ? value.value() : property.child_value();
            }
            // A first gid of 5 and an id of 3 give the key 8. Tiles without properties get no
            // entry, and a later tile with the same gid replaces the earlier one's properties.
            if (!properties.empty()) map.properties[static_cast<std::uint32_t>(*first + *id)] = std::move(properties);
        }
        map.tileSets.push_back(std::move(set));
        return true;
    }

    // Decodes one layer's cells and makes the node for it. The layer's own width and height set
    // the expected cell count, and they may differ from the map's.
    bool layer(const pugi::xml_node& node, MapFile& map)
    {
        const std::string name = node.attribute("name").as_string();
        const std::string what = "layer " + quoted(name);
        // Tested before anything is decoded, so a layer beyond the limit costs no work.
        if (map.layers.size() == TileMap::kMaxLayers) {
            return fail("the map has more than " + std::to_string(TileMap::kMaxLayers) + " layers");
        }
        int columns = 0;
        int rows = 0;
        if (!cellCount(node, what, columns, rows)) return false;
        const pugi::xml_node data = node.child("data");
        if (!data) return fail(what + " has no <data>");
        std::vector<std::uint32_t> gids;
        std::string reason;
        if (!tiledata::decode(data.attribute("encoding").as_string(), data.attribute("compression").as_string(),
                              data.child_value(), static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                              gids, reason)) {
            // The decoder's reason gets the layer's name in front, so the log shows which layer
            // failed.
            return fail(what + ": " + reason);
        }
        Ref<TileLayer> made = TileLayer::create(name, columns, rows, map.tileSize, std::move(gids));
        if (!made) return fail(what + " could not be made");
        made->setVisible(node.attribute("visible").as_int(1) != 0);
        const double opacity = node.attribute("opacity").as_double(1.0);
        // A stray value (NaN, beyond 0..1) draws as the nearest sane one.
        const double clamped = std::isnan(opacity) ? 1.0 : std::fmin(1.0, std::fmax(0.0, opacity));
        // An opacity of 0.5 gives 127.5, which rounds to 128. NaN had to be handled apart, since
        // fmax would have turned it into 0 and hidden the layer.
        made->setOpacity(static_cast<std::uint8_t>(std::lround(clamped * 255.0)));
        map.layers.push_back(made);
        return true;
    }
};

}  // namespace

TileMap* TileMap::create(const std::string& file)
{
    // A missing file ends here, so init only sees text that was really read.
    std::optional<std::string> bytes = Files::shared().readAll(file);
    if (!bytes) {
        log("tile map %s: the file is missing", file.c_str());
        return nullptr;
    }
    return createFromXml(*bytes, file);
}

bool TileMap::init(std::string_view xml, const std::string& nameForLogs)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    // The log gives the parser's byte offset, which helps to find the fault in a long file.
    if (!parsed) {
        log("tile map %s: bad XML (%s at byte %lld)", nameForLogs.c_str(), parsed.description(),
            static_cast<long long>(parsed.offset));
        return false;
    }
    MapFile map;
    TmxReader reader;
    // On failure the local MapFile is dropped and none of the map's own fields have been touched.
    if (!reader.read(doc, map)) {
        log("tile map %s: %s", nameForLogs.c_str(), reader.error.c_str());
        return false;
    }
    columns_ = map.columns;
    rows_ = map.rows;
    tileSize_ = map.tileSize;
    tileSets_ = std::move(map.tileSets);
    properties_ = std::move(map.properties);
    layers_ = std::move(map.layers);
    setContentSize(Size(tileSize_.width * static_cast<float>(columns_), tileSize_.height * static_cast<float>(rows_)));
    // Each layer is added with its position in the file as its number, starting at 0. The map's
    // vector keeps its own references beside those of the child list.
    for (std::size_t i = 0; i < layers_.size(); ++i) add(layers_[i].get(), static_cast<int>(i));
    return true;
}

TileLayer* TileMap::layer(const std::string& name) const
{
    // When several layers share a name, the first in file order is returned.
    for (const Ref<TileLayer>& each : layers_) {
        if (each->layerName() == name) return each.get();
    }
    return nullptr;
}

const TileProperties* TileMap::tileProperties(std::uint32_t gid) const
{
    // The keys have no flag bits, so a gid that still carries them finds the same entry as the
    // plain one.
    auto found = properties_.find(gid & ~tiledata::kFlagBits);
    return found == properties_.end() ? nullptr : &found->second;
}

}  // namespace eng
