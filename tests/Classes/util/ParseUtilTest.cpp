/*
 * Pins down the wire format that ParseUtil reads and writes: little-endian integers, and strings
 * behind a signed 16-bit byte length. Reads take fields from the front of a Text and move its read
 * position on; writes append to a plain std::string. Table cases send one field through readOne
 * and compare the result, the value and the bytes left over. The later tests chain several reads
 * on one body, compare the writers' bytes with the same format, and check how overlong strings are
 * cut. A failed read must change neither its output nor the body, so callers can rely on their
 * earlier values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "support/TableTest.h"
#include "util/ParseUtil.h"

namespace {

enum class Field { Str, I32, I16, U8 };

// Columns: name, field read, body bytes, expected result, expected value
// (text for Str, number otherwise; ignored on failure), bytes left after.
struct ReadCase {
    const char* name;
    Field field;
    std::string body;
    bool ok;
    std::string text;
    long long number;
    // The unread bytes; for a failed read this is the whole body again.
    std::string rest;
};
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

/// Bodies are autoreleased Text objects: drain the pool after each test.
class ParseUtilTest : public ::testing::Test {
protected:
    // Without this, bodies from one test would stay alive into the next, since the pool is shared.
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
};

// Takes ints so that values such as 0xff need no cast at the call, and appends one by one so that
// zero bytes are kept.
std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

/// Reads one field into outputs preset to sentinels; returns what came out.
struct Outcome {
    bool ok;
    std::string text;
    long long number;
};

// Each numeric case reads into a variable of the field's own width and then widens it, so sign
// handling shows in number: a short of 0xfffe arrives as −2, a byte of 0xff as 255.
Outcome readOne(Field field, eng::Text& body)
{
    // These presets match the ones checked after a failed read; 77 also fits in the byte type.
    Outcome o{false, "sentinel", 77};
    switch (field) {
        case Field::Str:
            o.ok = ParseUtil::readString(body, o.text);
            break;
        case Field::I32: {
            int v = 77;
            o.ok = ParseUtil::readInt(body, v);
            o.number = v;
            break;
        }
        case Field::I16: {
            short v = 77;
            o.ok = ParseUtil::readShort(body, v);
            o.number = v;
            break;
        }
        case Field::U8: {
            unsigned char v = 77;
            o.ok = ParseUtil::readByte(body, v);
            o.number = v;
            break;
        }
    }
    return o;
}

class ReaderTable : public ParseUtilTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReaderTable, ReadsFromTheFront)
{
    const ReadCase& c = GetParam();
    eng::Ref<eng::Text> body = eng::Text::create(c.body);
    Outcome o = readOne(c.field, *body);
    EXPECT_EQ(o.ok, c.ok);
    // str() gives what is still unread, so it must equal the expected rest whether or not the read
    // worked.
    EXPECT_EQ(body->str(), c.rest);
    if (c.ok) {
        if (c.field == Field::Str)
            EXPECT_EQ(o.text, c.text);
        else
            EXPECT_EQ(o.number, c.number);
    } else {
        // A failed read leaves its output untouched.
        EXPECT_EQ(o.text, "sentinel");
        EXPECT_EQ(o.number, 77);
    }
}

// The low byte comes first: 0x2a, 0x23 is 42 + 35 × 256 = 9002, and a lone 0x80 in the fourth byte
// gives the smallest int. The string with an inner zero is built with an explicit length, since a
// plain literal would end at that zero. Spare bytes at the end show that a read takes no more than
// its field.
INSTANTIATE_TEST_SUITE_P(
    Succeeds, ReaderTable,
    ::testing::Values(ReadCase{"emptyString", Field::Str, bytes({0, 0, 9}), true, "", 0, bytes({9})},
                      ReadCase{"shortString", Field::Str, bytes({3, 0, 'a', 0, 'c', 5}), true, std::string("a\0c", 3),
                               0, bytes({5})},
                      ReadCase{"intOne", Field::I32, bytes({1, 0, 0, 0}), true, "", 1, ""},
                      ReadCase{"intMinusOne", Field::I32, bytes({0xff, 0xff, 0xff, 0xff, 7}), true, "", -1, bytes({7})},
                      ReadCase{"intMin", Field::I32, bytes({0, 0, 0, 0x80}), true, "", -2147483648LL, ""},
                      ReadCase{"short9002", Field::I16, bytes({0x2a, 0x23}), true, "", 9002, ""},
                      ReadCase{"shortNegative", Field::I16, bytes({0xfe, 0xff, 1}), true, "", -2, bytes({1})},
                      ReadCase{"byte255", Field::U8, bytes({0xff}), true, "", 255, ""},
                      ReadCase{"byteZero", Field::U8, bytes({0, 0}), true, "", 0, bytes({0})}),
    eng::test::RowName());

// In stringTruncated the length 5 can be read but just three bytes follow, so the two length bytes
// must be given back too. The length bytes 0xff, 0xff mean −1 and are refused, not taken as 65535.
INSTANTIATE_TEST_SUITE_P(Fails, ReaderTable,
                         ::testing::Values(ReadCase{"stringNoLength", Field::Str, bytes({5}), false, "", 0, bytes({5})},
                                           ReadCase{"stringTruncated", Field::Str, bytes({5, 0, 'a', 'b', 'c'}), false,
                                                    "", 0, bytes({5, 0, 'a', 'b', 'c'})},
                                           ReadCase{"stringNegativeLength", Field::Str, bytes({0xff, 0xff, 'a'}), false,
                                                    "", 0, bytes({0xff, 0xff, 'a'})},
                                           ReadCase{"intThreeBytes", Field::I32, bytes({1, 2, 3}), false, "", 0,
                                                    bytes({1, 2, 3})},
                                           ReadCase{"shortOneByte", Field::I16, bytes({1}), false, "", 0, bytes({1})},
                                           ReadCase{"byteEmpty", Field::U8, "", false, "", 0, ""}),
                         eng::test::RowName());

TEST_F(ParseUtilTest, ObserversShareOneBodyWithoutErasing)
{
    std::string wire;
    ParseUtil::writeString(wire, "p1");
    ParseUtil::writeInt(wire, 42);
    eng::Ref<eng::Text> body = eng::Text::create(wire);
    std::string id;
    ParseUtil::readString(*body, id);
    // A second reader of the same object starts where the first stopped.
    int value = 0;
    EXPECT_TRUE(ParseUtil::readInt(*body, value));
    EXPECT_EQ(value, 42);
    // The offset reaches 2 + 2 + 4 = 8, the full wire size, so reading moves a position inside the
    // shared object and erases nothing.
    EXPECT_EQ(body->readOffset(), wire.size());
    EXPECT_TRUE(body->empty());
}

TEST_F(ParseUtilTest, ShortFieldLeavesTheRestToFail)
{
    // i16 n = 1, then a str whose bytes are missing: the string read fails,
    // consumes nothing, and the following int read sees the string's bytes.
    eng::Ref<eng::Text> body = eng::Text::create(bytes({1, 0, 9, 0, 'x'}));
    short n = 0;
    std::string s = "keep";
    int after = -5;
    // Takes the first two bytes, leaving 9, 0 and 'x' for the reads below.
    EXPECT_TRUE(ParseUtil::readShort(*body, n));
    EXPECT_FALSE(ParseUtil::readString(*body, s));
    EXPECT_EQ(s, "keep");
    // The failed string gave back its length bytes, yet three bytes are still one too few for an
    // int.
    EXPECT_FALSE(ParseUtil::readInt(*body, after));
    EXPECT_EQ(after, -5);
    EXPECT_EQ(body->size(), 3u);
}

TEST_F(ParseUtilTest, WritersAppendTheSameForms)
{
    std::string wire;
    ParseUtil::writeString(wire, "ab");
    ParseUtil::writeInt(wire, -1);
    ParseUtil::writeShort(wire, 9002);
    // Just the low byte is kept: 0x1ff is written as 0xff.
    ParseUtil::writeByte(wire, 0x1ff);
    EXPECT_EQ(wire, bytes({2, 0, 'a', 'b', 0xff, 0xff, 0xff, 0xff, 0x2a, 0x23, 0xff}));
}

// Columns: name, text written, expected length field.
struct LongCase {
    const char* name;
    std::string text;
    // Counted in bytes, not characters.
    std::size_t written;
};
void PrintTo(const LongCase& c, std::ostream* os)
{
    *os << c.name;
}

class LongStrings : public ParseUtilTest, public ::testing::WithParamInterface<LongCase> {};

TEST_P(LongStrings, CutAtACharacterWithinTheSignedLimit)
{
    const LongCase& c = GetParam();
    // The log is shared, so a "cut to" line from an earlier case would spoil the check at the end.
    eng::Log::shared().clear();
    std::string wire;
    ParseUtil::writeString(wire, c.text);
    eng::Ref<eng::Text> body = eng::Text::create(wire);
    std::string back;
    ASSERT_TRUE(ParseUtil::readString(*body, back));
    EXPECT_EQ(back.size(), c.written);
    // The kept part must be an exact prefix, with no half character at its end.
    EXPECT_EQ(back, c.text.substr(0, c.written));
    EXPECT_TRUE(body->empty());
    EXPECT_EQ(eng::Log::shared().contains("cut to"), c.written != c.text.size());
}

const std::string kHan = "\xe6\xbc\xa2";  // one 3-byte character

std::string repeat(const std::string& piece, std::size_t times)
{
    std::string s;
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// The limit is 32767, the largest signed 16-bit length. 32767 / 3 leaves a remainder of 1, so the
// wide text stops at 10,922 × 3 = 32766; one ASCII letter in front uses up that spare byte and the
// text fills the limit exactly.
INSTANTIATE_TEST_SUITE_P(
    ParseUtil, LongStrings,
    ::testing::Values(LongCase{"exactlyTheLimit", std::string(32767, 'a'), 32767},
                      LongCase{"oneOverAscii", std::string(32768, 'a'), 32767},
                      LongCase{"wideOverLimit", repeat(kHan, 20000), 32766},         // 10,922 whole characters
                      LongCase{"wideAfterAscii", "a" + repeat(kHan, 20000), 32767},  // 1 + 10,922 × 3
                      LongCase{"far over", std::string(70000, 'b'), 32767}),
    [](const auto& info) {
        // Test names may not contain spaces, and one case name has one.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

}  // namespace
