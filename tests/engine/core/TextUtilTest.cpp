#include <gtest/gtest.h>

#include <string>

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

INSTANTIATE_TEST_SUITE_P(
    TextUtil, FirstCharacter,
    ::testing::Values(FirstCharacterCase{"empty", "", ""}, FirstCharacterCase{"ascii", "ab", "a"},
                      FirstCharacterCase{"twoBytes", "\xC3\xA9x", "\xC3\xA9"},
                      FirstCharacterCase{"threeBytes", "\xE5\x90\x8D!", "\xE5\x90\x8D"},
                      FirstCharacterCase{"fourBytes", "\xF0\x9F\x98\x80z", "\xF0\x9F\x98\x80"},
                      FirstCharacterCase{"cutAtEnd", "\xE5\x90", "\xE5"},
                      FirstCharacterCase{"asciiInsideSequence", "\xE5" "ab", "\xE5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns: name, text, the value atoi would give where it fits.
struct ToIntCase {
    const char* name;
    const char* text;
    int value;
};

class ToInt : public ::testing::TestWithParam<ToIntCase> {};

TEST_P(ToInt, FollowsAtoiAndSaturates) { EXPECT_EQ(eng::text::toInt(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(TextUtil, ToInt,
                         ::testing::Values(ToIntCase{"plain", "42", 42}, ToIntCase{"blanksAndSign", "  -17x", -17},
                                           ToIntCase{"noDigits", "abc", 0}, ToIntCase{"empty", "", 0},
                                           ToIntCase{"aboveInt", "99999999999", 2147483647},
                                           ToIntCase{"belowInt", "-99999999999999999999999", -2147483647 - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
