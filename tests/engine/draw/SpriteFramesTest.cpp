/*
 * Writes small property-list sheets and PNG files into a temporary folder and checks how the
 * shared frame cache reads, finds, drops and rereads the frames in them. The usual path is to
 * build a sheet as text, write it, call addSheet and look the frames up by name. The fixture
 * searches an HD folder before the plain one. The content scale, 1 unless a test changes it,
 * decides how the pixels of a sheet become points.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::Frame;
using eng::Point;
using eng::Rect;
using eng::Size;
using eng::SpriteFrames;

// Wraps ready-made frame entries in a whole sheet. An empty texture name leaves out the metadata
// dictionary, so the sheet then states neither its picture nor its format number and the loader
// has to manage without them.
std::string sheet(const std::string& frames, const std::string& texture = "alertBox.png")
{
    std::string meta = texture.empty() ? std::string()
                                       : "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                                         "<key>textureFileName</key><string>" +
                                             texture + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict>" + meta + "</dict></plist>\n";
}

// Here ok.png is trimmed, 60 by 40 out of 64 by 48, while cancel.png is untrimmed but rotated.
// They stand out of alphabetical order, and names() returns them sorted.
const char* const kTwoFrames =
    "<key>ok.png</key><dict>"
    "<key>frame</key><string>{{2,4},{60,40}}</string>"
    "<key>offset</key><string>{2,-2}</string>"
    "<key>rotated</key><false/>"
    "<key>sourceSize</key><string>{64,48}</string></dict>"
    "<key>cancel.png</key><dict>"
    "<key>frame</key><string>{{64,0},{40,20}}</string>"
    "<key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><true/>"
    "<key>sourceSize</key><string>{40,20}</string></dict>";

class SpriteFramesTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the folder has to exist before the
    // search paths take its name, and the harness outlives both.
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path() + "HD", dir.path()}};
    SpriteFrames& frames = SpriteFrames::shared();
};

TEST_F(SpriteFramesTest, LoadsASheetWithItsPictureBesideIt)
{
    // Scale 2 halves the numbers of the sheet: the frame {{2,4},{60,40}} becomes (1, 2, 30, 20),
    // the offset {2,-2} becomes (1, -1) and the source size 64 by 48 becomes 32 by 24.
    eng::SceneRunner::shared().view().setContentScale(2);
    dir.write("HD/alertBox.plist", sheet(kTwoFrames));
    dir.write("HD/alertBox.png", eng::test::pngBytes(128, 64));
    dir.write("alertBox.png", eng::test::pngBytes(4, 4));  // not this one: the one beside the sheet
    ASSERT_TRUE(frames.addSheet("alertBox.plist"));
    EXPECT_EQ(frames.names(), (std::vector<std::string>{"cancel.png", "ok.png"}));

    Frame* ok = frames.find("ok.png");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->texture(), nullptr);
    EXPECT_EQ(ok->texture()->key(), dir.path() + "HD/alertBox.png");
    EXPECT_EQ(ok->rect(), Rect(1, 2, 30, 20));  // pixels at scale 2
    EXPECT_EQ(ok->offset(), Point(1, -1));
    EXPECT_EQ(ok->originalSize(), Size(32, 24));
    EXPECT_FALSE(ok->isRotated());
    EXPECT_EQ(ok->name(), "ok.png");
    EXPECT_TRUE(frames.find("cancel.png")->isRotated());

    eng::Sprite* sprite = eng::Sprite::fromFrameName("ok.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(32, 24));  // the original, untrimmed size
    EXPECT_TRUE(sprite->shows(ok));
    EXPECT_EQ(frames.find("openTreasure1.png"), nullptr);  // the frame-exists test
}

TEST_F(SpriteFramesTest, SheetWithoutItsPictureKeepsItsFrames)
{
    dir.write("alertBox.plist", sheet(kTwoFrames, "gone.png"));
    // A missing picture does not make the sheet fail, so a true result does not promise that its
    // frames have a texture.
    ASSERT_TRUE(frames.addSheet("alertBox.plist"));
    EXPECT_TRUE(eng::Log::shared().contains("the sheet alertBox.plist has no picture gone.png"));
    ASSERT_NE(frames.find("ok.png"), nullptr);
    EXPECT_EQ(frames.find("ok.png")->texture(), nullptr);
    EXPECT_EQ(frames.find("ok.png")->originalSize(), Size(64, 48));
}

TEST_F(SpriteFramesTest, PictureDefaultsToTheSheetsNameAndIsFoundThroughTheSearchPaths)
{
    // The folder named sheets is not a search path, so the sheet is reached by its full path,
    // while battle.png from the second argument is found through the search paths.
    dir.write("sheets/battle.plist", sheet(kTwoFrames, ""));
    dir.write("battle.png", eng::test::pngBytes(128, 64));
    ASSERT_TRUE(frames.addSheet(dir.path() + "sheets/battle.plist", "battle.png"));
    EXPECT_EQ(frames.find("ok.png")->texture()->key(), dir.path() + "battle.png");
    dir.write("movie.plist", sheet(kTwoFrames, ""));
    dir.write("movie.png", eng::test::pngBytes(128, 64));
    // Both sheets define ok.png, so the cache is emptied to make the next lookup answer from
    // movie.plist.
    frames.clear();
    // With no metadata and no second argument the picture's name comes from the sheet: movie.plist
    // gives movie.png.
    ASSERT_TRUE(frames.addSheet("movie.plist"));
    EXPECT_EQ(frames.find("ok.png")->texture()->key(), dir.path() + "movie.png");
}

TEST_F(SpriteFramesTest, MissingOrMalformedSheetIsRefusedAndLogged)
{
    EXPECT_FALSE(frames.addSheet("nowhere.plist"));
    EXPECT_TRUE(eng::Log::shared().contains("cannot read the sheet nowhere.plist"));
    dir.write("empty.plist", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>");
    EXPECT_FALSE(frames.addSheet("empty.plist"));
    EXPECT_TRUE(eng::Log::shared().contains("the sheet empty.plist has no frames"));
    // The size {3} of a.png lacks its second number. That frame alone is skipped and logged; the
    // sheet still loads and keeps b.png.
    dir.write("bad.plist", sheet("<key>a.png</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>"
                                 "<key>b.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"));
    EXPECT_TRUE(frames.addSheet("bad.plist"));
    EXPECT_TRUE(eng::Log::shared().contains("bad frame a.png in bad.plist"));
    EXPECT_EQ(frames.names(), (std::vector<std::string>{"b.png"}));
}

TEST_F(SpriteFramesTest, SheetIsReadOnceUntilRemoved)
{
    dir.write("alertBox.plist", sheet(kTwoFrames));
    ASSERT_TRUE(frames.addSheet("alertBox.plist"));
    // Taking out one frame by name leaves the sheet marked as read, so adding it again succeeds
    // without bringing the frame back.
    frames.remove("ok.png");
    ASSERT_TRUE(frames.addSheet("alertBox.plist"));
    EXPECT_EQ(frames.find("ok.png"), nullptr);  // not read again
    frames.removeSheet("alertBox.plist");
    EXPECT_EQ(frames.size(), 0u);
    ASSERT_TRUE(frames.addSheet("alertBox.plist"));
    EXPECT_NE(frames.find("ok.png"), nullptr);
}

TEST_F(SpriteFramesTest, DropUnusedKeepsFramesInUse)
{
    dir.write("alertBox.plist", sheet(kTwoFrames));
    ASSERT_TRUE(frames.addSheet("alertBox.plist"));
    // The Ref keeps the sprite alive, and through it the frame cancel.png, when the pool is
    // drained.
    eng::Ref<eng::Sprite> shown = eng::Sprite::fromFrameName("cancel.png");
    // The drain comes before dropUnused so that references still waiting in the pool do not count
    // as use.
    eng::AutoreleasePool::shared().drain();
    frames.dropUnused();
    EXPECT_EQ(frames.names(), (std::vector<std::string>{"cancel.png"}));
    EXPECT_FALSE(frames.hasSheet("alertBox.plist"));  // lost a frame: read again next time
    ASSERT_TRUE(frames.addSheet("alertBox.plist"));
    EXPECT_NE(frames.find("ok.png"), nullptr);
}

// --- the frame formats of sheets: a table ------------------------------------
// Columns: name; one frame row as written by that format; the frame in
// points (scale 1): rectangle, offset, original size, rotated.

struct FormatRow {
    std::string name;
    // The inner keys of one frame, without the dict tags round them, which the test adds.
    std::string row;
    Rect rect;
    Point offset;
    Size original;
    bool rotated;
};

// The fixture and the row come from separate bases, so each row runs with its own harness, folder
// and search paths.
class SheetFormats : public SpriteFramesTest, public ::testing::WithParamInterface<FormatRow> {};

TEST_P(SheetFormats, GiveTheSameFrame)
{
    // This sheet carries no format number, so the loader has to tell the layouts apart by their
    // keys. No s.png is written either, which does not stop the frame from being read.
    dir.write("s.plist", sheet("<key>f.png</key><dict>" + GetParam().row + "</dict>", ""));
    ASSERT_TRUE(frames.addSheet("s.plist"));
    Frame* f = frames.find("f.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->rect(), GetParam().rect);
    EXPECT_EQ(f->offset(), GetParam().offset);
    EXPECT_EQ(f->originalSize(), GetParam().original);
    EXPECT_EQ(f->isRotated(), GetParam().rotated);
}

// Format 0 gives each number its own key, and its original width of -14 comes out as 14. Without a
// source size the frame's own 10 by 12 stands in and the offset is zero. The last row has the same
// numbers under other key names.
INSTANTIATE_TEST_SUITE_P(
    SpriteFramesTest, SheetFormats,
    ::testing::Values(
        FormatRow{"Format0",
                  "<key>x</key><integer>4</integer><key>y</key><integer>6</integer>"
                  "<key>width</key><integer>10</integer><key>height</key><integer>12</integer>"
                  "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
                  "<key>originalWidth</key><integer>-14</integer><key>originalHeight</key><integer>16</integer>",
                  Rect(4, 6, 10, 12), Point(1, -1), Size(14, 16), false},
        FormatRow{"Format2WithoutSourceSize", "<key>frame</key><string>{{4, 6}, {10, 12}}</string>", Rect(4, 6, 10, 12),
                  Point(), Size(10, 12), false},
        FormatRow{"Format3",
                  "<key>textureRect</key><string>{{4,6},{10,12}}</string>"
                  "<key>spriteOffset</key><string>{1,-1}</string>"
                  "<key>spriteSourceSize</key><string>{14,16}</string>"
                  "<key>textureRotated</key><true/>",
                  Rect(4, 6, 10, 12), Point(1, -1), Size(14, 16), true}),
    eng::test::RowName());

}  // namespace
