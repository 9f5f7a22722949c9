/*
 * Checks how a label breaks its text into lines and works out its sizes. The table creates one
 * label per row, and the test after it changes a single label step by step. The same rules give
 * the numbers in both: an ASCII character is half the font size wide, the Chinese characters used
 * here are the full size, and a line is 1.25 times the font size high.
 */
#include <gtest/gtest.h>

#include "engine/draw/TextLabel.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/TreeDump.h"

namespace {

using eng::Size;
using eng::TextLabel;
using Lines = std::vector<std::string>;

// --- metrics: a table ----------------------------------------------------------
// Columns: name; text; font size; box (0 × 0: none); lines laid out; the
// text's own size; the content size.

struct MetricsRow {
    std::string name;
    std::string text;
    float fontSize;
    // A height of 0 beside a width leaves the height free, so that the width alone decides where
    // lines break.
    Size box;
    Lines lines;
    Size textSize;
    // Takes the box in each direction where the box is not zero and the text elsewhere: a text of
    // 12 by 45 in a box of 8 by 0 gives 8 by 45.
    Size contentSize;
};

class LabelMetrics : public ::testing::TestWithParam<MetricsRow> {
protected:
    eng::test::Harness h;
};

TEST_P(LabelMetrics, FollowTheFixedRules)
{
    const MetricsRow& row = GetParam();
    TextLabel* label = TextLabel::create(row.text, "FZCuYuan-M03S.ttf", row.fontSize, row.box);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->lines(), row.lines);
    EXPECT_EQ(label->textSize(), row.textSize);
    EXPECT_EQ(label->contentSize(), row.contentSize);
    EXPECT_EQ(label->textureSize(), row.contentSize);
}

// Lv.10 at size 12 is five characters of 6, so 30 wide. A final line break opens an empty last
// line, which makes 3 · 12.5 = 37.5, whereas an empty text has no lines and no height. At width 15
// three characters of 5 fill a line. In the box of 8 a character of 12 gets a line to itself and
// overhangs. Its literal is split because the b would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    TextLabelTest, LabelMetrics,
    ::testing::Values(
        MetricsRow{"AsciiIsHalfTheSize", "Lv.10", 12, Size(), {"Lv.10"}, Size(30, 15), Size(30, 15)},
        MetricsRow{"OtherCharactersAreTheWholeSize",
                   "\xe7\xad\x89\xe7\xba\xa7",
                   16,
                   Size(),
                   {"\xe7\xad\x89\xe7\xba\xa7"},
                   Size(32, 20),
                   Size(32, 20)},
        MetricsRow{"Mixed", "HP\xe5\x80\xbc", 10, Size(), {"HP\xe5\x80\xbc"}, Size(20, 12.5f), Size(20, 12.5f)},
        MetricsRow{"ExplicitBreaks", "ab\nabcd\n", 10, Size(), {"ab", "abcd", ""}, Size(20, 37.5f), Size(20, 37.5f)},
        MetricsRow{"WrapsGreedilyAtTheBoxWidth",
                   "abcdefg",
                   10,
                   Size(15, 0),
                   {"abc", "def", "g"},
                   Size(15, 37.5f),
                   Size(15, 37.5f)},
        MetricsRow{"WrapAndBreakTogether",
                   "ab\nabcdef",
                   10,
                   Size(20, 0),
                   {"ab", "abcd", "ef"},
                   Size(20, 37.5f),
                   Size(20, 37.5f)},
        MetricsRow{"CharacterWiderThanTheBoxStandsAlone",
                   "a\xe4\xb8\x80"
                   "b",
                   12,
                   Size(8, 0),
                   {"a", "\xe4\xb8\x80", "b"},
                   Size(12, 45),
                   Size(8, 45)},
        MetricsRow{"BoxGivesTheContentSize", "ok", 14, Size(200, 40), {"ok"}, Size(14, 17.5f), Size(200, 40)},
        MetricsRow{"EmptyText", "", 12, Size(), {}, Size(), Size()}),
    eng::test::RowName());

// --- text, font and alignment ---------------------------------------------------

TEST(TextLabelTest, SettingTheTextRelaysItOut)
{
    eng::test::Harness h;
    TextLabel* label = TextLabel::create("0", "FZCuYuan-M03S.ttf", 12);
    EXPECT_EQ(label->anchorPoint(), eng::Point(0.5f, 0.5f));
    label->setText("1234");
    EXPECT_EQ(label->text(), "1234");
    // Four characters of 6 make 24. At size 16 they are 8 wide each, which gives the 32 below.
    EXPECT_EQ(label->contentSize(), Size(24, 15));
    label->setFontSize(16);
    EXPECT_EQ(label->contentSize(), Size(32, 20));
    // Two characters of 8 fill the width of 16, so the text takes two lines of 20 and the free
    // height grows to 40.
    label->setBox(Size(16, 0));
    EXPECT_EQ(label->lines(), (Lines{"12", "34"}));
    EXPECT_EQ(label->contentSize(), Size(16, 40));
    label->setHAlign(eng::HAlign::Left);
    label->setVAlign(eng::VAlign::Center);
    EXPECT_EQ(label->hAlign(), eng::HAlign::Left);
    EXPECT_EQ(label->vAlign(), eng::VAlign::Center);
    EXPECT_EQ(label->fontName(), "FZCuYuan-M03S.ttf");
    label->setColor(eng::Rgb{255, 241, 212});
    EXPECT_NE(eng::test::dumpTree(label).find("text=\"1234\""), std::string::npos);
    // Through the common label interface.
    eng::Label& common = *label;
    common.setText("Lv.7");
    EXPECT_EQ(label->text(), "Lv.7");
}

}  // namespace
