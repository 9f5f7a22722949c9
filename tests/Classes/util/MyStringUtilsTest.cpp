/*
 * Checks three string helpers that work on UTF-8 text: taking the first character, counting
 * characters and splitting on separators. The first runs from a table of byte sequences, including
 * broken ones, while the other two use direct calls. Bytes are written as hex escapes so that the
 * lengths can be counted in the source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TableTest.h"
#include "util/MyStringUtils.h"

namespace {

// Columns: name, text, expected first character.
struct FirstCase {
    const char* name;
    const char* text;
    std::string first;
};
void PrintTo(const FirstCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstChar : public ::testing::TestWithParam<FirstCase> {};

TEST_P(FirstChar, IsTheWholeFirstSequence)
{
    EXPECT_EQ(MyStringUtils::get1stChar(GetParam().text), GetParam().first);
}

// The lead byte sets the length: 0xc3 starts two bytes, 0xe5 three, 0xf0 four. A sequence cut by
// the end gives the bytes it has, and one cut by a plain letter stops before that letter. The last
// literal is in two parts because "ab" would otherwise be read as more hex digits.
INSTANTIATE_TEST_SUITE_P(MyStringUtils, FirstChar,
                         ::testing::Values(FirstCase{"empty", "", ""}, FirstCase{"null", nullptr, ""},
                                           FirstCase{"ascii", "Wei", "W"},
                                           FirstCase{"twoByte", "\xc3\xa9t\xc3\xa9", "\xc3\xa9"},
                                           FirstCase{"threeByte", "\xe5\x90\xb4\xe5\x9b\xbd", "\xe5\x90\xb4"},
                                           FirstCase{"fourByte", "\xf0\x9f\x90\x89x", "\xf0\x9f\x90\x89"},
                                           FirstCase{"truncatedAtEnd", "\xe5\x90", "\xe5\x90"},
                                           FirstCase{"truncatedBeforeAscii",
                                                     "\xe5"
                                                     "ab",
                                                     "\xe5"}),
                         eng::test::RowName());

TEST(MyStringUtils, CountsCharactersNotBytes)
{
    // Four characters of three bytes each, so a byte count would give 12.
    EXPECT_EQ(MyStringUtils::calcStringCount("\xe5\x90\xb4\xe5\x9b\xbd\xe8\x9c\x80\xe6\xbc\xa2"), 4);
    EXPECT_EQ(MyStringUtils::calcStringCount("abc"), 3);
    EXPECT_EQ(MyStringUtils::calcStringCount(""), 0);
}

TEST(MyStringUtils, SplitDropsEmptyPieces)
{
    EXPECT_EQ(MyStringUtils::split(",alpha,,beta,", ","), (std::vector<std::string>{"alpha", "beta"}));
    // Each character of the second argument separates on its own; "_;" is not matched as a pair.
    EXPECT_EQ(MyStringUtils::split("1_2;3", "_;"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(MyStringUtils::split(";;", ";"), std::vector<std::string>{});
    EXPECT_EQ(MyStringUtils::split("whole", ","), std::vector<std::string>{"whole"});
}

}  // namespace
