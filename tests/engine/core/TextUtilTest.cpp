/*
 * Tests free functions on strings: cutting UTF-8 text at character boundaries, parsing numbers,
 * and searching, replacing, trimming and splitting. They need no harness, since each result
 * depends on the arguments alone. Malformed or oversized input is part of the contract: it gives a
 * defined result, such as a single byte, zero or the nearest limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TextUtil.h"
#include "support/TableTest.h"

namespace {

// Columns: name, input bytes, the first character expected.
struct FirstCharacterCase {
    const char* name;
    std::string input;
    std::string first;
};

class FirstCharacter : public ::testing::TestWithParam<FirstCharacterCase> {};

TEST_P(FirstCharacter, IsWholeAndNeverSwallowsTheNext)
{
    EXPECT_EQ(eng::text::firstCharacter(GetParam().input), GetParam().first);
}

// A lead byte that announces more bytes than validly follow is returned alone: "\xE5\x90" lacks
// its third byte, so the result is "\xE5". In the last row the literal is split because "ab" would
// otherwise be read as further hex digits of the escape.
INSTANTIATE_TEST_SUITE_P(TextUtil, FirstCharacter,
                         ::testing::Values(FirstCharacterCase{"empty", "", ""}, FirstCharacterCase{"ascii", "ab", "a"},
                                           FirstCharacterCase{"twoBytes", "\xC3\xA9x", "\xC3\xA9"},
                                           FirstCharacterCase{"threeBytes", "\xE5\x90\x8D!", "\xE5\x90\x8D"},
                                           FirstCharacterCase{"fourBytes", "\xF0\x9F\x98\x80z", "\xF0\x9F\x98\x80"},
                                           FirstCharacterCase{"cutAtEnd", "\xE5\x90", "\xE5"},
                                           FirstCharacterCase{"asciiInsideSequence",
                                                              "\xE5"
                                                              "ab",
                                                              "\xE5"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Columns: name, text, the value atoi would give where it fits.
struct ToIntCase {
    const char* name;
    const char* text;
    int value;
};

class ToInt : public ::testing::TestWithParam<ToIntCase> {};

TEST_P(ToInt, FollowsAtoiAndSaturates)
{
    EXPECT_EQ(eng::text::toInt(GetParam().text), GetParam().value);
}

// The value of aboveInt still fits 64 bits, but belowInt exceeds those too, so clamping a 64-bit
// result that had already wrapped would not pass.
INSTANTIATE_TEST_SUITE_P(TextUtil, ToInt,
                         ::testing::Values(ToIntCase{"plain", "42", 42}, ToIntCase{"blanksAndSign", "  -17x", -17},
                                           ToIntCase{"noDigits", "abc", 0}, ToIntCase{"empty", "", 0},
                                           ToIntCase{"aboveInt", "99999999999", 2147483647},
                                           ToIntCase{"belowInt", "-99999999999999999999999", -2147483647 - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

using namespace eng::text;

TEST(TextUtilTest, ReplaceFirstOnlyAndSkipWhenAbsent)
{
    EXPECT_EQ(replaceFirst("<coin> and <coin>", "<coin>", "30"), "30 and <coin>");
    EXPECT_EQ(replaceFirst("no marker", "<chip>", "5"), "no marker");
    // An empty search string matches nothing and leaves the text as it was.
    EXPECT_EQ(replaceFirst("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("a-b-c", "-", "--"), "a--b--c");  // replacements are not searched again
}

TEST(TextUtilTest, TrimSplitAndLineBreaks)
{
    EXPECT_EQ(trim(" \n\r\tname \t"), "name");
    EXPECT_EQ(trim(" \t "), "");
    // Three commas always make four fields; neighbouring and trailing separators give empty ones.
    EXPECT_EQ(split("1,,2,", ','), (std::vector<std::string>{"1", "", "2", ""}));
    // The input holds a backslash followed by the letter n, and the pair becomes one newline.
    EXPECT_EQ(expandLineBreaks("line1\\nline2"), "line1\nline2");
    EXPECT_TRUE(contains("got_arena_2001", "arena"));
    EXPECT_TRUE(startsWith("cmd100", "cmd"));
    EXPECT_TRUE(endsWith("alertBoxLayer.ccbi", ".ccbi"));
    // The suffix is longer than the text, so the lengths have to be compared before the bytes.
    EXPECT_FALSE(endsWith("a", "ccbi"));
}

TEST(TextUtilTest, NumbersBeyondIntAndFloats)
{
    EXPECT_EQ(toInt64("9000000000"), 9000000000LL);
    // The lowest value has a magnitude one above INT64_MAX, so it must parse exactly without
    // passing through a positive 64-bit number.
    EXPECT_EQ(toInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(toInt64("99999999999999999999"), INT64_MAX);
    EXPECT_DOUBLE_EQ(toDouble("1.25beta"), 1.25);
    EXPECT_DOUBLE_EQ(toDouble("x"), 0.0);
}

TEST(TextUtilTest, Utf8Characters)
{
    const std::string text =
        "\xe4\xb8\x89\xe5\x9b\xbd"
        "ab";  // two CJK characters, then "ab"
    EXPECT_EQ(utf8Length(text), 4u);
    // The limit counts characters, not bytes: 3 + 3 + 1 bytes are kept. The literal is split so
    // that the "a" is not taken into the hex escape.
    EXPECT_EQ(utf8Prefix(text, 3),
              "\xe4\xb8\x89\xe5\x9b\xbd"
              "a");
    // Here the limit is in bytes. Five would end inside the second character, which covers bytes 4
    // to 6, so only the first three are kept.
    EXPECT_EQ(utf8TruncateBytes(text, 5), "\xe4\xb8\x89");  // never half a character
    EXPECT_EQ(utf8Length("\x80\x80"), 2u);                  // stray bytes count one each
}

}  // namespace
