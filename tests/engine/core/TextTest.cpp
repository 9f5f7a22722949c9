/*
 * Tests the engine's text object, which stores raw bytes together with a read position. Consuming
 * bytes moves that position, and size, string access, number parsing, comparison and cloning then
 * work on the unread rest only. The tables and tests also cover printf-style formatting and
 * integer parsing at the limits of int.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

class TextTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

TEST_F(TextTest, HoldsArbitraryBytesIncludingNul)
{
    const char bytes[] = {'a', '\0', 'b', '\xff'};
    eng::Text* t = eng::Text::fromBytes(bytes, sizeof bytes);
    EXPECT_EQ(t->size(), 4u);
    EXPECT_EQ(t->view(), std::string_view(bytes, 4));
    EXPECT_TRUE(t->equals(std::string_view(bytes, 4)));
    // The comparison must cover all four bytes; one that stopped at the NUL would call these
    // equal.
    EXPECT_FALSE(t->equals("a"));
}

TEST_F(TextTest, ReadPositionHidesConsumedBytesFromEveryAccessor)
{
    // The explicit length of 7 is needed because the second byte is NUL, where a plain C string
    // would end.
    eng::Text* t = eng::Text::create(std::string("\x02\x00hi123", 7));
    t->consume(2);
    EXPECT_EQ(t->readOffset(), 2u);
    EXPECT_EQ(t->size(), 5u);
    EXPECT_EQ(t->str(), "hi123");
    EXPECT_STREQ(t->c_str(), "hi123");
    // Counts from the current position, so it skips "hi" and leaves "123".
    t->consume(2);
    EXPECT_EQ(t->toInt(), 123);
    // Only the unread bytes are copied, so the clone starts at offset 0 yet still compares equal.
    eng::Text* copy = t->clone();
    EXPECT_EQ(copy->readOffset(), 0u);
    EXPECT_EQ(copy->str(), "123");
    EXPECT_TRUE(t->isEqual(copy));
    EXPECT_EQ(t->compare(copy), 0);
    t->consume(100);  // clamped
    EXPECT_TRUE(t->empty());
    t->assign("new");
    EXPECT_EQ(t->readOffset(), 0u);
    EXPECT_EQ(t->str(), "new");
}

TEST_F(TextTest, FormatsLikePrintf)
{
    EXPECT_EQ(eng::Text::format("cmd%d", -5)->str(), "cmd-5");
    EXPECT_EQ(eng::Text::format("%02d:%02d", 7, 5)->str(), "07:05");
    // Long enough to show that the output is not cut to a small fixed buffer.
    std::string longText(1000, 'x');
    EXPECT_EQ(eng::Text::format("%s%d", longText.c_str(), 1)->size(), 1001u);
}

// Columns: name, input, atoi result.
struct IntCase {
    const char* name;
    const char* input;
    int value;
};

void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToIntTable : public ::testing::TestWithParam<IntCase> {
protected:
    eng::test::Harness h;
};

TEST_P(ToIntTable, AtoiSemanticsWithoutOverflow)
{
    EXPECT_EQ(eng::Text::create(GetParam().input)->toInt(), GetParam().value);
}

// The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Text, ToIntTable,
                         ::testing::Values(IntCase{"plain", "42", 42}, IntCase{"leadingBlanks", " \t\n7", 7},
                                           IntCase{"negative", "-13", -13}, IntCase{"plusSign", "+8", 8},
                                           IntCase{"trailingText", "12ab", 12}, IntCase{"noDigits", "abc", 0},
                                           IntCase{"empty", "", 0}, IntCase{"signOnly", "-", 0},
                                           IntCase{"saturatesHigh", "99999999999", 2147483647},
                                           IntCase{"saturatesLow", "-99999999999", -2147483647 - 1}),
                         eng::test::RowName());

}  // namespace
