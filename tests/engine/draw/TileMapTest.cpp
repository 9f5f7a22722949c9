/*
 * Writes small tile maps as XML text and checks that each either loads to the expected cells or is
 * refused with one log line. The helpers build on each other: cells become csv or packed bytes,
 * bytes may be deflated and are turned into base64, and the result is wrapped in a layer and then
 * in a map. Two tables run such texts through TileMap::create, and the tests at the end read
 * single maps in detail. The usual layer is 3 by 2, which is 6 cells or 24 packed bytes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/draw/TileMap.h"
#include "support/Harness.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::TileMap;
using Gids = std::vector<std::uint32_t>;

// --- writing small maps -------------------------------------------------------

std::string littleEndian(const Gids& gids)
{
    std::string bytes;
    for (std::uint32_t gid : gids) {
        // Shifting, rather than copying memory, gives the same order on any machine: lowest byte
        // first, so gid 6 becomes 6, 0, 0, 0 and 0x80000001 becomes 1, 0, 0, 0x80.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((gid >> shift) & 0xFF));
    }
    return bytes;
}

// Takes three bytes at a time as a 24-bit number and writes it as four characters of 6 bits. A
// last group of one byte ends in two equals signs and one of two bytes in a single one, so the
// length is a multiple of four: 24 bytes of cells give 32 characters. Empty input gives an empty
// string.
std::string base64(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Going through unsigned char matters where char is signed: a byte of 0x80 or more would
        // otherwise be sign-extended and set bits that belong to nothing in the input.
        std::uint32_t chunk = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        // Missing bytes were left as zero bits in the chunk. The padding has to be chosen by
        // position, since a zero group would otherwise come out as a plain A.
        out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

/// Deflates `bytes` as a zlib stream, or as a gzip member.
std::string deflated(const std::string& bytes, bool gzip)
{
    // The empty braces zero the struct, which leaves the allocator fields null, and zlib then uses
    // its own allocator.
    z_stream stream{};
    // A window of 15 bits is zlib's largest, and adding 16 asks for a gzip header and trailer in
    // place of the zlib ones. EXPECT is used because ASSERT returns without a value and would not
    // compile in a function that returns a string.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer has to hold the whole result, because deflate is called once with Z_FINISH and
    // reaches the end of the stream only if the output fits. The bound is asked for after the init
    // call because it depends on the settings made there.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    // By default zlib declares its input pointer without const, though deflate just reads through
    // it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused zero bytes, which would otherwise follow the stream; the reader refuses
    // gzip data with bytes after its end.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Starts a new line after every third cell, to match rows of three, and writes no comma after the
// last one: kCells becomes 1,0,3, on one line and 0,6,2 on the next. The line breaks at both ends
// make the reader cope with white space round the numbers.
std::string csv(const Gids& gids)
{
    std::string out = "\n";
    for (std::size_t i = 0; i < gids.size(); ++i) {
        out += std::to_string(gids[i]);
        if (i + 1 < gids.size()) out += i % 3 == 2 ? ",\n" : ",";
    }
    return out + "\n";
}

// The attribute texts are pasted in as they are. Since extra follows size directly, it has to
// begin with a space of its own, while dataAttributes gets one before it.
std::string layerXml(const std::string& name, const std::string& data, const std::string& dataAttributes,
                     const std::string& extra = "", const std::string& size = R"(width="3" height="2")")
{
    return "  <layer name=\"" + name + "\" " + size + extra + ">\n   <data " + dataAttributes + ">" + data +
           "</data>\n  </layer>\n";
}

std::string csvLayer(const std::string& name, const Gids& gids, const std::string& extra = "")
{
    return layerXml(name, csv(gids), R"(encoding="csv")", extra);
}

// The compression is just the label written beside the data; the caller has to deflate the bytes
// beforehand. That lets the refusal table pair a label with data that does not match it. An empty
// label leaves the attribute out.
std::string base64Layer(const std::string& name, const std::string& bytes, const std::string& compression = "")
{
    const std::string attributes =
        compression.empty() ? R"(encoding="base64")" : R"(encoding="base64" compression=")" + compression + "\"";
    // The line breaks and blanks round the text are there on purpose: the reader has to skip them
    // before it decodes.
    return layerXml(name, "\n   " + base64(bytes) + "\n  ", attributes);
}

/// Two tilesets: walls at 1-4 (tile 2 holds properties) and marks at 5-8
/// (tile 1, gid 6, holds properties).
const std::string kTileSets = R"(  <tileset firstgid="1" name="walls" tilewidth="50" tileheight="50" tilecount="4">
   <image source="fbTiles.png" width="200" height="50"/>
   <tile id="2"><properties><property name="block" value="1"/></properties></tile>
  </tileset>
  <tileset firstgid="5" name="marks" tilewidth="50" tileheight="50" tilecount="4">
   <image source="fbMarks.png" width="200" height="50"/>
   <tile id="1"><properties><property name="monster" value="2"/><property name="floor" value="3"/></properties></tile>
   <tile id="3"><properties/></tile>
  </tileset>
)";

// The map is always 3 by 2 tiles of 50. The head holds the orientation and can carry further
// attributes, such as infinite; an empty head leaves the orientation out. Maps of other sizes are
// made by withCells.
std::string mapXml(const std::string& body, const std::string& head = R"(orientation="orthogonal")")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.2\" " + head +
           R"( renderorder="right-down" width="3" height="2" tilewidth="50" tileheight="50">)" + "\n" + body +
           "</map>\n";
}

// The top row is 1, 0, 3 and the bottom row 0, 6, 2. It mixes empty cells with gids of both
// tilesets: 1, 2 and 3 belong to walls and 6 to marks.
const Gids kCells = {1, 0, 3, 0, 6, 2};

// --- maps that load: a table ----------------------------------------------------
// Columns: name; the file; the layer probed and the gids its cells hold
// (row by row from the top, as written).

struct LoadRow {
    std::string name;
    std::string file;
    std::string layer;
    Gids cells;
};

/// Map files written into a fresh folder, the only search path.
class MapFiles : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
};

class TileMapLoads : public MapFiles, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(TileMapLoads, ReadsEveryCellOfTheLayer)
{
    dir.write("map.tmx", GetParam().file);
    TileMap* map = TileMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    // A map that loads has to do so without a word, so even a mere warning fails the row.
    EXPECT_TRUE(h.logs().empty());
    eng::TileLayer* layer = map->layer(GetParam().layer);
    ASSERT_NE(layer, nullptr);
    // The size is asserted before the cells are read, because gidAt gives 0 outside the layer and
    // a wrong size would otherwise look like wrong cells.
    ASSERT_EQ(layer->columns(), 3);
    ASSERT_EQ(layer->rows(), 2);
    Gids read;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) read.push_back(layer->gidAt(column, row));
    }
    EXPECT_EQ(read, GetParam().cells);
}

// Every row has to end at kCells, however its cells were written. The top four bits of a gid are
// cleared on reading, so 0x80000001 gives 1 and 0xF0000002 gives 2. One comma after the last csv
// cell is allowed. Several rows have no tileset, so gids are not checked against one. In the
// object group row the first layer holds just zeros, so reading the wrong layer would show.
INSTANTIATE_TEST_SUITE_P(
    TileMap, TileMapLoads,
    ::testing::Values(
        LoadRow{"Csv", mapXml(kTileSets + csvLayer("back", kCells)), "back", kCells},
        LoadRow{"CsvEndingInAComma", mapXml(layerXml("back", "1,0,3,\n0,6,2,\n", R"(encoding="csv")")), "back", kCells},
        LoadRow{"Base64Plain", mapXml(kTileSets + base64Layer("back", littleEndian(kCells))), "back", kCells},
        LoadRow{"Base64Zlib", mapXml(kTileSets + base64Layer("back", deflated(littleEndian(kCells), false), "zlib")),
                "back", kCells},
        LoadRow{"Base64Gzip", mapXml(kTileSets + base64Layer("back", deflated(littleEndian(kCells), true), "gzip")),
                "back", kCells},
        LoadRow{"FlipBitsMasked", mapXml(csvLayer("back", {0x80000001u, 0, 0x40000003u, 0, 0x20000006u, 0xF0000002u})),
                "back", kCells},
        LoadRow{
            "FlipBitsMaskedInBase64",
            mapXml(base64Layer("back", deflated(littleEndian({0x80000001u, 0, 3, 0, 0xA0000006u, 2}), false), "zlib")),
            "back", kCells},
        LoadRow{"ObjectGroupSkipped",
                mapXml(csvLayer("back", {0, 0, 0, 0, 0, 0}) +
                       "  <objectgroup name=\"spots\"><object id=\"1\" x=\"5\" y=\"5\"/></objectgroup>\n" +
                       csvLayer("monster", kCells)),
                "monster", kCells},
        LoadRow{"NoOrientationIsOrthogonal", mapXml(csvLayer("back", kCells), ""), "back", kCells}),
    eng::test::RowName());

// --- maps that are refused: a table -----------------------------------------------
// Columns: name; the file; the reason the one log line gives.

struct RefuseRow {
    std::string name;
    std::string file;
    // A part of the message; the test accepts it anywhere in the line, while the start of the line
    // is checked separately.
    std::string reason;
};

class TileMapRefuses : public MapFiles, public ::testing::WithParamInterface<RefuseRow> {};

// Stands in for mapXml where the size of the map is itself the error. The cells text holds both
// the width and the height attribute.
std::string withCells(const std::string& body, const std::string& cells)
{
    return "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" " + cells +
           " tilewidth=\"50\" tileheight=\"50\">\n" + body + "</map>\n";
}

TEST_P(TileMapRefuses, GivesNullAndOneLineNamingTheFileAndTheReason)
{
    dir.write("bad.tmx", GetParam().file);
    EXPECT_EQ(TileMap::create("bad.tmx"), nullptr);
    const std::vector<eng::LogLine> lines = h.logs();
    // One line exactly: neither a silent null nor a second message from a later stage passes. It
    // has to be an ASSERT, since the lines below read the first element.
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix.
    EXPECT_EQ(lines[0].message.rfind("tile map bad.tmx: ", 0), 0u) << lines[0].message;
    EXPECT_NE(lines[0].message.find(GetParam().reason), std::string::npos) << lines[0].message;
}

// Objects at namespace scope are built in the order they stand in the file, so this has to stay
// below kCells, whose 6 cells it packs into 24 bytes.
const std::string kPacked = littleEndian(kCells);

// The size limit is 65536 cells, and 300 by 300 makes 90000. The number 4294967296 is 2^32, one
// more than a 32-bit gid can hold. Cutting the packed cells to 20 bytes leaves five cells where
// six are needed, and doubling them gives 48 bytes, more than the 24 allowed. A star is no base64
// character. Gzip data labelled zlib counts as corrupt because its header differs, and extra bytes
// after a gzip end are refused even though the cells are complete.
INSTANTIATE_TEST_SUITE_P(
    TileMap, TileMapRefuses,
    ::testing::Values(
        RefuseRow{"BadXml", "<map width=\"3\" height=\"2\"><layer>", "bad XML"},
        RefuseRow{"NotAMap", "<?xml version=\"1.0\"?><plist/>", "no <map> element"},
        RefuseRow{"Isometric", mapXml(csvLayer("back", kCells), R"(orientation="isometric")"),
                  "orientation \"isometric\" is not supported"},
        RefuseRow{"Infinite", mapXml(csvLayer("back", kCells), R"(orientation="orthogonal" infinite="1")"),
                  "infinite maps are not supported"},
        RefuseRow{"ZeroWidth", withCells("", R"(width="0" height="2")"), "<map> width \"0\" is no whole number"},
        RefuseRow{"NegativeHeight", withCells("", R"(width="3" height="-2")"), "<map> height \"-2\""},
        RefuseRow{"NoTileWidth", "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tileheight=\"5\"/>",
                  "<map> has no tilewidth"},
        RefuseRow{"TooManyCells", withCells("", R"(width="300" height="300")"), "has more than 65536"},
        RefuseRow{"ExternalTileSet", mapXml("  <tileset firstgid=\"1\" source=\"walls.tsx\"/>\n"),
                  "external tileset \"walls.tsx\" is not supported"},
        RefuseRow{"TileSetWithoutFirstGid", mapXml("  <tileset name=\"walls\"/>\n"), "has no firstgid"},
        RefuseRow{"TileWithABadId", mapXml("  <tileset firstgid=\"1\" name=\"w\"><tile id=\"x\"/></tileset>\n"),
                  "tile whose id \"x\" is bad"},
        RefuseRow{"LayerWithoutData", mapXml("  <layer name=\"back\" width=\"3\" height=\"2\"/>\n"),
                  "layer \"back\" has no <data>"},
        RefuseRow{"ShortCsv", mapXml(csvLayer("back", {1, 2, 3, 4, 5})),
                  "layer \"back\": csv data has 5 cells where the layer has 6"},
        RefuseRow{"LongCsv", mapXml(csvLayer("back", {1, 2, 3, 4, 5, 6, 7})), "csv data has more than 6 cells"},
        RefuseRow{"CsvWithALetter", mapXml(layerXml("back", "1,2,3,4,5,x", R"(encoding="csv")")), "no digit"},
        RefuseRow{"CsvWithAnEmptyCell", mapXml(layerXml("back", "1,2,,4,5,6", R"(encoding="csv")")), "empty cell"},
        RefuseRow{"CsvBeyond32Bits", mapXml(layerXml("back", "1,2,3,4,5,4294967296", R"(encoding="csv")")),
                  "beyond 32 bits"},
        RefuseRow{"CompressedCsv", mapXml(layerXml("back", "1,2,3,4,5,6", R"(encoding="csv" compression="zlib")")),
                  "csv data cannot be compressed"},
        RefuseRow{"ShortBase64", mapXml(base64Layer("back", kPacked.substr(0, 20))),
                  "base64 data has 20 bytes where the layer needs 24"},
        RefuseRow{"BrokenBase64", mapXml(layerXml("back", "AAAA*AAA", R"(encoding="base64")")),
                  "base64 data is malformed"},
        RefuseRow{"ZlibInflatingShort", mapXml(base64Layer("back", deflated(kPacked.substr(0, 20), false), "zlib")),
                  "zlib data inflates to 20 bytes, not 24"},
        RefuseRow{"ZlibInflatingLong", mapXml(base64Layer("back", deflated(kPacked + kPacked, false), "zlib")),
                  "zlib data inflates to more than 24 bytes"},
        RefuseRow{"ZlibCutShort", mapXml(base64Layer("back", deflated(kPacked, false).substr(0, 4), "zlib")),
                  "zlib data ends early"},
        RefuseRow{"ZlibCorrupt", mapXml(base64Layer("back", "not a zlib stream at all", "zlib")),
                  "zlib data is corrupt"},
        RefuseRow{"GzipGivenAsZlib", mapXml(base64Layer("back", deflated(kPacked, true), "zlib")),
                  "zlib data is corrupt"},
        RefuseRow{"GzipWithTrailingBytes", mapXml(base64Layer("back", deflated(kPacked, true) + "xyz", "gzip")),
                  "gzip data has bytes after its end"},
        RefuseRow{"UnknownCompression", mapXml(base64Layer("back", kPacked, "zstd")),
                  "compression \"zstd\" is not supported"},
        RefuseRow{"UnknownEncoding", mapXml(layerXml("back", "00", R"(encoding="hex")")),
                  "encoding \"hex\" is not supported"},
        RefuseRow{"OneElementPerTile", mapXml(layerXml("back", "<tile gid=\"1\"/>", "")), "without an encoding"}),
    eng::test::RowName());

// --- one map, read whole --------------------------------------------------------

class TileMapTest : public MapFiles {};

TEST_F(TileMapTest, MissingFileGivesNullAndOneLine)
{
    EXPECT_EQ(TileMap::create("nowhere.tmx"), nullptr);
    ASSERT_EQ(h.logs().size(), 1u);
    // The whole message is compared here, not just a part as in the table, so a change of wording
    // fails this test.
    EXPECT_EQ(h.logs()[0].message, "tile map nowhere.tmx: the file is missing");
}

TEST_F(TileMapTest, SizesPositionsAndLayerAttributes)
{
    dir.write("map.tmx", mapXml(kTileSets + csvLayer("back", kCells) +
                                csvLayer("monster", kCells, R"( visible="0" opacity="0.5")")));
    TileMap* map = TileMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->columns(), 3);
    EXPECT_EQ(map->rows(), 2);
    EXPECT_EQ(map->tileSize(), eng::Size(50, 50));
    // Three columns and two rows of 50 make 150 by 100.
    EXPECT_EQ(map->contentSize(), eng::Size(150, 100));
    ASSERT_EQ(map->layers().size(), 2u);
    eng::TileLayer* back = map->layer("back");
    eng::TileLayer* monster = map->layer("monster");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(monster, nullptr);
    // A name that no layer has gives null, so the result has to be tested before it is used.
    EXPECT_EQ(map->layer("stair"), nullptr);
    EXPECT_EQ(back->layerName(), "back");
    // The layers are the map's children in file order.
    ASSERT_EQ(map->childCount(), 2u);
    EXPECT_EQ(map->children()[0], back);
    EXPECT_EQ(map->children()[1], monster);
    EXPECT_EQ(back->parent(), map);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->opacity(), 255);
    EXPECT_FALSE(monster->isVisible());
    // The file's 0.5 becomes a byte: 0.5 · 255 = 127.5, which is rounded to 128; cutting off the
    // fraction would give 127.
    EXPECT_EQ(monster->opacity(), 128);
    EXPECT_EQ(back->contentSize(), eng::Size(150, 100));
    // Row 0 is the top row: its cells sit one tile below the map's top.
    EXPECT_EQ(back->tilePosition(0, 0), eng::Point(0, 50));
    // The height of a tile's lower edge is (rows - 1 - row) · 50, so row 1 of 2 lies at 0, and
    // column 2 starts at 2 · 50 = 100.
    EXPECT_EQ(back->tilePosition(2, 1), eng::Point(100, 0));
    EXPECT_EQ(back->tilePosition(1, 0), eng::Point(50, 50));
    // Outside the layer: empty, and the position carries on the grid.
    EXPECT_EQ(back->gidAt(3, 0), 0u);
    EXPECT_EQ(back->gidAt(0, 2), 0u);
    EXPECT_EQ(back->gidAt(-1, 0), 0u);
    EXPECT_EQ(back->gidAt(0, -1), 0u);
    // The same sum goes on outside the layer: row 2 gives (2 - 1 - 2) · 50 = -50 and column -1
    // gives -50.
    EXPECT_EQ(back->tilePosition(-1, 2), eng::Point(-50, -50));
    EXPECT_FALSE(back->aliasFiltered());
    back->setAliasTexParameters();
    EXPECT_TRUE(back->aliasFiltered());
}

TEST_F(TileMapTest, TilePropertiesThroughEachTileSetsFirstGid)
{
    dir.write("map.tmx", mapXml(kTileSets + csvLayer("back", kCells)));
    TileMap* map = TileMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    // The tile id is the gid minus the first gid of its tileset: 3 - 1 = 2 in walls and 6 - 5 = 1
    // in marks.
    ASSERT_NE(map->tileProperties(3), nullptr);  // walls tile 2
    EXPECT_EQ(*map->tileProperties(3), (eng::TileProperties{{"block", "1"}}));
    ASSERT_NE(map->tileProperties(6), nullptr);  // marks tile 1
    // The file lists monster before floor, so the order in which properties are written does not
    // matter to this comparison.
    EXPECT_EQ(*map->tileProperties(6), (eng::TileProperties{{"floor", "3"}, {"monster", "2"}}));
    // Two equal pointers show that the flip bits are cleared in this lookup too, and not just when
    // a layer reads its cells.
    EXPECT_EQ(map->tileProperties(0x80000006u), map->tileProperties(6));  // a flipped tile is the same tile
    // Null has several causes that a caller cannot tell apart: the empty cell 0, a tile without
    // properties, an empty properties element, and a gid such as 99 beyond the last one, 8.
    EXPECT_EQ(map->tileProperties(0), nullptr);
    EXPECT_EQ(map->tileProperties(1), nullptr);  // a tile without properties
    EXPECT_EQ(map->tileProperties(8), nullptr);  // an empty <properties/>
    EXPECT_EQ(map->tileProperties(99), nullptr);
    ASSERT_EQ(map->tileSets().size(), 2u);
    EXPECT_EQ(map->tileSets()[1].name, "marks");
    EXPECT_EQ(map->tileSets()[1].firstGid, 5u);
    EXPECT_EQ(map->tileSets()[1].image, "fbMarks.png");
    EXPECT_EQ(map->tileSets()[0].tileSize, eng::Size(50, 50));
}

TEST_F(TileMapTest, MultiLinePropertyValueIsTheElementsText)
{
    // An XML parser turns a line break inside an attribute into a space, so a value of several
    // lines has to stand between the tags. The tile id 0 with a first gid of 1 is looked up below
    // as gid 1.
    dir.write("map.tmx", mapXml("  <tileset firstgid=\"1\" name=\"w\"><tile id=\"0\"><properties>"
                                "<property name=\"note\">two\nlines</property></properties></tile></tileset>\n" +
                                csvLayer("back", kCells)));
    TileMap* map = TileMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->tileProperties(1), nullptr);
    EXPECT_EQ(map->tileProperties(1)->at("note"), "two\nlines");
}

TEST_F(TileMapTest, PatchFolderIsSearchedFirst)
{
    // For this test the patch folder goes ahead of the fixture's own. As a local it is destroyed
    // before the fixture's search paths, so the two are undone in reverse order.
    eng::test::ScopedSearchPaths patched{{dir.path() + "patch", dir.path()}};
    dir.write("map.tmx", mapXml(csvLayer("back", kCells)));
    dir.write("patch/map.tmx", mapXml(csvLayer("patched", kCells)));
    TileMap* map = TileMap::create("map.tmx");
    ASSERT_NE(map, nullptr);
    // The two files differ in the name of their layer, which shows which one was read.
    EXPECT_NE(map->layer("patched"), nullptr);
    EXPECT_EQ(map->layer("back"), nullptr);
    // With the patch gone the same name leads to the other file, so the second create looks the
    // file up afresh instead of reusing the first map.
    std::remove((dir.path() + "patch/map.tmx").c_str());
    TileMap* shipped = TileMap::create("map.tmx");
    ASSERT_NE(shipped, nullptr);
    EXPECT_NE(shipped->layer("back"), nullptr);
}

TEST_F(TileMapTest, FromXmlReadsTheSameAsTheFile)
{
    // The second argument takes the place of a file name in log lines, as the last check here
    // shows.
    TileMap* map = TileMap::createFromXml(mapXml(kTileSets + csvLayer("back", kCells)), "in memory");
    ASSERT_NE(map, nullptr);
    // Column 1 of row 1 is cell 1 · 3 + 1 = 4, counted from 0, and that cell holds 6.
    EXPECT_EQ(map->layer("back")->gidAt(1, 1), 6u);
    EXPECT_EQ(TileMap::createFromXml("", "in memory"), nullptr);
    // The single line belongs to the empty text, so the map that loaded before it has logged
    // nothing.
    ASSERT_EQ(h.logs().size(), 1u);
    EXPECT_EQ(h.logs()[0].message.rfind("tile map in memory: bad XML", 0), 0u) << h.logs()[0].message;
}

}  // namespace
