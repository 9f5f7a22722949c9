/*
 * Feeds bitmap font text to the parser row by row, then builds labels over files written to a
 * temporary directory and checks their sizes. The fixture's search path points at that directory,
 * so labels find fonts and pictures by relative name. Font metrics are divided by the content
 * scale, while a character map label cuts its picture into equal cells counted from a start
 * character.
 */
#include <gtest/gtest.h>

#include "engine/draw/CharMapLabel.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::BitmapFont;
using eng::GlyphLabel;
using eng::Size;

// Ids 43, 45 and 49 are '+', '-' and '1'; 20108 is the character the size test writes as the bytes
// e4 ba 8c. The kerning line moves two neighbouring 1s closer by 2, which the row Full and the
// size test both count on.
const char* const kFlyNumber =
    "info face=\"flyNumber\" size=24 bold=0 italic=0 charset=\"\" unicode=1\n"
    "common lineHeight=28 base=22 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"flyNumber.png\"\n"
    "chars count=4\n"
    "char id=43   x=0  y=0 width=14 height=20 xoffset=0 yoffset=2 xadvance=14 page=0 chnl=15\n"
    "char id=45   x=14 y=0 width=10 height=4  xoffset=0 yoffset=10 xadvance=10 page=0 chnl=15\n"
    "char id=49   x=24 y=0 width=12 height=20 xoffset=0 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=20108 x=36 y=0 width=24 height=24 xoffset=0 yoffset=0 xadvance=24 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=49 amount=-2\n";

// --- the font file: a table -------------------------------------------------------------
// Columns: name; the file's text; whether it reads; its line height, page
// and the width of "11+".

struct FontRow {
    std::string name;
    std::string text;
    bool reads;
    float lineHeight;
    std::string page;
    float width11plus;
};

class FontFiles : public ::testing::TestWithParam<FontRow> {};

TEST_P(FontFiles, ReadTheirMetrics)
{
    std::optional<BitmapFont> font = BitmapFont::parse(GetParam().text);
    ASSERT_EQ(font.has_value(), GetParam().reads);
    // A row that must not read ends here, so the columns after `reads` play no part in it.
    if (!font) return;
    EXPECT_EQ(font->lineHeight, GetParam().lineHeight);
    EXPECT_EQ(font->page, GetParam().page);
    EXPECT_EQ(font->lineWidth("11+"), GetParam().width11plus);
}

// Full adds 12 + 12 for the 1s, takes off 2 for kerning and adds 14 for '+': 36. WindowsLineEnds
// has no '+', so "11+" is 9 + 9 = 18. A file without a common line, or without one usable
// character, does not read; skipping both out-of-range ids leaves that row with none.
INSTANTIATE_TEST_SUITE_P(
    GlyphLabelTest, FontFiles,
    ::testing::Values(
        FontRow{"Full", kFlyNumber, true, 28, "flyNumber.png", 12 + 12 - 2 + 14},
        FontRow{"WindowsLineEnds", "common lineHeight=20\r\npage id=0 file=\"a b.png\"\r\nchar id=49 xadvance=9\r\n",
                true, 20, "a b.png", 18},
        FontRow{"UnknownCharactersTakeNoRoom", "common lineHeight=20\nchar id=43 xadvance=5\n", true, 20, "", 5},
        FontRow{"NoCommonLine", "char id=49 xadvance=9\n", false, 0, "", 0},
        FontRow{"NoCharacters", "common lineHeight=20\n", false, 0, "", 0},
        FontRow{"OutOfRangeIdsAreSkipped", "common lineHeight=20\nchar id=99999999 xadvance=9\nchar id=-4 xadvance=3\n",
                false, 0, "", 0},
        FontRow{"Garbage", "\x01\x02 = = \"\n\n  ==", false, 0, "", 0}),
    eng::test::RowName());

class GlyphLabelTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::TempDir dir;
    // Declared after dir, whose path it reads: members are built in the order they are declared.
    eng::test::ScopedSearchPaths paths{{dir.path()}};
};

TEST_F(GlyphLabelTest, SizeComesFromTheFontAtTheContentScale)
{
    dir.write("fonts/flyNumber.fnt", kFlyNumber);
    dir.write("fonts/flyNumber.png", eng::test::pngBytes(128, 64));
    eng::SceneRunner::shared().view().setContentScale(2);
    GlyphLabel* label = GlyphLabel::create("", "fonts/flyNumber.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->hasFont());
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_EQ(label->texture()->key(), dir.path() + "fonts/flyNumber.png");
    EXPECT_EQ(label->contentSize(), Size());
    label->setText("-1");
    // At scale 2 the font's units halve: (10 + 12) / 2 = 11 wide and 28 / 2 = 14 high.
    EXPECT_EQ(label->contentSize(), Size(11, 14));
    label->setText("+11\n\xe4\xba\x8c");
    // The widest line sets the width: "+11" is (14 + 12 + 12 - 2) / 2 = 18, the second line only
    // 24 / 2 = 12. Two lines of 14 make the height 28.
    EXPECT_EQ(label->contentSize(), Size(18, 28));
    EXPECT_EQ(label->text(), "+11\n\xe4\xba\x8c");
}

TEST_F(GlyphLabelTest, MissingFontFallsBackToAFixedAdvance)
{
    GlyphLabel* label = GlyphLabel::create("123", "gone.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasFont());
    EXPECT_TRUE(eng::Log::shared().contains("cannot find the font gone.fnt"));
    EXPECT_EQ(label->contentSize(), Size(3 * GlyphLabel::kFallbackAdvance, GlyphLabel::kFallbackLineHeight));
}

TEST_F(GlyphLabelTest, CharacterMapCellsAreExact)
{
    dir.write("turn_font.png", eng::test::pngBytes(240, 30));
    eng::CharMapLabel* turn = eng::CharMapLabel::create("0", "turn_font.png", 20, 30, '.');
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->contentSize(), Size(20, 30));
    turn->setText("12");
    EXPECT_EQ(turn->contentSize(), Size(40, 30));
    EXPECT_EQ(turn->cells(), (std::vector<int>{3, 4}));  // '.' is cell 0
    turn->setText("");
    // An empty text still keeps the height of one cell, unlike the bitmap font label, whose size
    // is then zero.
    EXPECT_EQ(turn->contentSize(), Size(0, 30));
    EXPECT_NE(turn->texture(), nullptr);
    eng::CharMapLabel* blind = eng::CharMapLabel::create("7", "gone.png", 20, 30, '.');
    ASSERT_NE(blind, nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("CharMapLabel: gone.png shows without its picture"));
    // A missing picture still gives a label that works, but a cell width of zero gives null.
    EXPECT_EQ(eng::CharMapLabel::create("7", "turn_font.png", 0, 30, '.'), nullptr);
    eng::Label& common = *turn;
    common.setText("9");
    // Text set through the base class reaches the cells too. '9' is 57 and '.' is 46, so the cell
    // is 11, the last of the 240 / 20 = 12 in the picture.
    EXPECT_EQ(turn->cells(), (std::vector<int>{11}));
}

}  // namespace
