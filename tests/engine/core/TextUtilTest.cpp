#include "engine/core/TextUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace eng::text;

TEST(TextUtilTest, ReplaceFirstOnlyAndSkipWhenAbsent)
{
    EXPECT_EQ(replaceFirst("<coin> and <coin>", "<coin>", "30"), "30 and <coin>");
    EXPECT_EQ(replaceFirst("no placeholder", "<chip>", "5"), "no placeholder");
    EXPECT_EQ(replaceFirst("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("a-b-c", "-", "--"), "a--b--c");  // replacements are not searched again
}

TEST(TextUtilTest, TrimSplitAndLineBreaks)
{
    EXPECT_EQ(trim(" \n\r\tname \t"), "name");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(split("1,,2,", ','), (std::vector<std::string>{"1", "", "2", ""}));
    EXPECT_EQ(expandLineBreaks("line1\\nline2"), "line1\nline2");
    EXPECT_TRUE(contains("got_arena_2001", "arena"));
    EXPECT_TRUE(startsWith("cmd100", "cmd"));
    EXPECT_TRUE(endsWith("alertBoxLayer.ccbi", ".ccbi"));
    EXPECT_FALSE(endsWith("a", "ccbi"));
}

TEST(TextUtilTest, NumbersBeyondIntAndFloats)
{
    EXPECT_EQ(toInt64("9000000000"), 9000000000LL);
    EXPECT_EQ(toInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(toInt64("99999999999999999999"), INT64_MAX);
    EXPECT_DOUBLE_EQ(toDouble("1.25beta"), 1.25);
    EXPECT_DOUBLE_EQ(toDouble("x"), 0.0);
}

TEST(TextUtilTest, Utf8Characters)
{
    const std::string text = "\xe4\xb8\x89\xe5\x9b\xbd" "ab";  // two CJK characters, then "ab"
    EXPECT_EQ(utf8Length(text), 4u);
    EXPECT_EQ(firstCharacter(text), "\xe4\xb8\x89");
    EXPECT_EQ(firstCharacter(""), "");
    EXPECT_EQ(utf8Prefix(text, 3), "\xe4\xb8\x89\xe5\x9b\xbd" "a");
    EXPECT_EQ(utf8TruncateBytes(text, 5), "\xe4\xb8\x89");  // never half a character
    EXPECT_EQ(utf8Length("\x80\x80"), 2u);                  // stray bytes count one each
}

}  // namespace
