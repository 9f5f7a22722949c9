/*
 * Checks the two steps of loading a picture: reading its size from the first bytes of a PNG, and
 * the shared cache that finds the file and keeps one texture per full path. The header table works
 * on strings alone, while the cache tests write files into a temporary folder. Textures are
 * reference counted, so the cache's hold on one and a sprite's hold are separate.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/draw/PngHeader.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Textures.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::PixelSize;
using eng::Textures;

// --- the PNG header: a table -----------------------------------------------
// Columns: name; the bytes; the size read (nullopt: refused).

struct HeaderRow {
    std::string name;
    std::string bytes;
    std::optional<PixelSize> size;
};

// Takes the string by value, so the caller's bytes stay unchanged. The index is not checked and
// has to lie inside the string.
std::string withByte(std::string s, std::size_t at, char c)
{
    s[at] = c;
    return s;
}

class PngHeader : public ::testing::TestWithParam<HeaderRow> {};

TEST_P(PngHeader, ReadsTheDeclaredSize)
{
    EXPECT_EQ(eng::readPngSize(GetParam().bytes), GetParam().size);
}

// A PNG has 8 signature bytes, then the chunk length at 8, the type IHDR at 12, the width at 16
// and the height at 20, so 24 bytes are just enough and 23 are too few. Byte 11 is the low byte of
// the length, which has to be 13. Numbers have their high byte first, so \x80 at 16 makes the
// width larger than 2^31.
INSTANTIATE_TEST_SUITE_P(
    Texture, PngHeader,
    ::testing::Values(HeaderRow{"Square", eng::test::pngBytes(4, 4), PixelSize{4, 4}},
                      HeaderRow{"Wide", eng::test::pngBytes(640, 2), PixelSize{640, 2}},
                      HeaderRow{"HeaderOnly", eng::test::pngBytes(3, 7).substr(0, 24), PixelSize{3, 7}},
                      HeaderRow{"Truncated", eng::test::pngBytes(3, 7).substr(0, 23), std::nullopt},
                      HeaderRow{"Empty", "", std::nullopt},
                      HeaderRow{"BadSignature", withByte(eng::test::pngBytes(3, 7), 1, 'Q'), std::nullopt},
                      HeaderRow{"FirstChunkNotIhdr", withByte(eng::test::pngBytes(3, 7), 12, 'X'), std::nullopt},
                      HeaderRow{"WrongIhdrLength", withByte(eng::test::pngBytes(3, 7), 11, 14), std::nullopt},
                      HeaderRow{"ZeroWidth", eng::test::pngBytes(0, 7), std::nullopt},
                      HeaderRow{"SideBeyondTheLimit", withByte(eng::test::pngBytes(3, 7), 16, '\x80'), std::nullopt},
                      HeaderRow{"JpegBytes", std::string("\xff\xd8\xff\xe0") + std::string(40, 'j'), std::nullopt}),
    eng::test::RowName());

// --- the cache ----------------------------------------------------------------

class TexturesTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path() + "HD", dir.path()}};
    Textures& textures = Textures::shared();
};

TEST_F(TexturesTest, LoadsThroughTheSearchPathsOncePerFile)
{
    dir.write("HD/icon.png", eng::test::pngBytes(64, 32));
    // A smaller picture of the same name further down the search paths; its 8 by 8 would show up
    // if the order were lost.
    dir.write("icon.png", eng::test::pngBytes(8, 8));
    eng::SceneRunner::shared().view().setContentScale(2);
    eng::Texture* icon = textures.load("icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->key(), dir.path() + "HD/icon.png");  // the first search path wins
    EXPECT_EQ(icon->pixels(), (PixelSize{64, 32}));
    EXPECT_EQ(icon->contentSize(), eng::Size(32, 16));
    EXPECT_EQ(textures.load("icon.png"), icon);
    EXPECT_EQ(textures.load(dir.path() + "HD/icon.png"), icon);  // keyed by full path
    EXPECT_EQ(textures.cached("icon.png"), icon);
    // Three loads, two by name and one by full path, have made a single entry.
    EXPECT_EQ(textures.size(), 1u);
}

TEST_F(TexturesTest, MissingOrBrokenPictureGivesNullAndOneLogLine)
{
    EXPECT_EQ(textures.load("nowhere.png"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("cannot find the picture nowhere.png"));
    // At 36 characters this is longer than the 24 bytes a header needs, so it is not refused for
    // its length.
    dir.write("broken.png", "not a picture at all, not even close");
    EXPECT_EQ(textures.load("broken.png"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("broken.png is no readable PNG"));
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_EQ(textures.cached("nowhere.png"), nullptr);
}

TEST_F(TexturesTest, DropUnusedKeepsWhatSomethingShows)
{
    dir.write("a.png", eng::test::pngBytes(2, 2));
    dir.write("b.png", eng::test::pngBytes(2, 2));
    eng::Ref<eng::Sprite> shown = eng::Sprite::create("a.png");
    ASSERT_NE(textures.load("b.png"), nullptr);
    // A reference still waiting in the pool would make b.png count as used, so the pool is emptied
    // first.
    eng::AutoreleasePool::shared().drain();
    textures.dropUnused();
    EXPECT_EQ(textures.keys(), (std::vector<std::string>{dir.path() + "a.png"}));
    // Unlike dropUnused, this takes the texture out of the cache even though a sprite shows it.
    textures.drop("a.png");
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_NE(shown->texture(), nullptr);  // the sprite keeps its own reference
}

TEST_F(TexturesTest, ReloadReadsTheHeaderAgain)
{
    dir.write("bg.png", eng::test::pngBytes(10, 10));
    eng::Texture* bg = textures.load("bg.png");
    ASSERT_NE(bg, nullptr);
    dir.write("bg.png", eng::test::pngBytes(20, 30));
    // The texture is changed in place, so the pointer taken before the reload stays good and shows
    // the new size.
    textures.reloadAll();
    EXPECT_EQ(bg->pixels(), (PixelSize{20, 30}));
    EXPECT_EQ(bg->reloadCount(), 1u);
    // With the file gone the reload fails and the last known size stays.
    std::remove((dir.path() + "bg.png").c_str());
    EXPECT_FALSE(bg->reload());
    EXPECT_EQ(bg->pixels(), (PixelSize{20, 30}));
    EXPECT_TRUE(eng::Log::shared().contains("cannot reload"));
}

}  // namespace
