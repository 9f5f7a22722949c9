/*
 * Tests readList, which reads a 16-bit count from a body and calls a record reader that many
 * times. The tests supply a small record, Row, whose reader reports false when a field is missing.
 * That false makes readList stop, drop the bytes that are left, log the cut and return false,
 * while records already stored stay. Bodies are built with ParseUtil's writers, and the shared log
 * is cleared before each test so that its lines can be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "support/TableTest.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

namespace {

std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

/// The test record: a `str` name and an `i32` value.
struct Row {
    std::string name;
    int value = 0;
};

// Takes 2 + name length + 4 bytes: 7 for "a", 8 for "bb".
std::string rowBytes(const std::string& name, int value)
{
    std::string s;
    ParseUtil::writeString(s, name);
    ParseUtil::writeInt(s, value);
    return s;
}

std::string countBytes(short count)
{
    std::string s;
    ParseUtil::writeShort(s, count);
    return s;
}

/// Reads rows into `into` the way record readers do: a row is kept only
/// when all its fields were read.
bool readRows(eng::Text& body, std::vector<Row>& into)
{
    return readList(body, "ReadListTest", [&into](eng::Text& b) {
        // The row is local to the call, so a record cut halfway never reaches the output vector.
        Row row;
        if (!ParseUtil::readString(b, row.name) || !ParseUtil::readInt(b, row.value)) return false;
        into.push_back(row);
        return true;
    });
}

class ReadListTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::shared().clear(); }
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
};

// Columns: name, body, expected result, names of the rows kept, bytes left
// after the list, log lines about the cut.
struct ListCase {
    const char* name;
    std::string body;
    // What readList returns: true when the count was read and no record failed. A count of zero or
    // below is also whole.
    bool whole;
    std::vector<std::string> kept;
    std::size_t left;
    int cutLines;
};
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListTable : public ReadListTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListTable, KeepsTheRowsReadWhole)
{
    const ListCase& c = GetParam();
    // The pool owns this object, so the raw pointer holds until TearDown drains it.
    eng::Text* body = eng::Text::create(c.body);
    std::vector<Row> rows;
    EXPECT_EQ(readRows(*body, rows), c.whole);
    std::vector<std::string> names;
    for (const Row& row : rows) names.push_back(row.name);
    EXPECT_EQ(names, c.kept);
    EXPECT_EQ(body->size(), c.left);
    int cutLines = 0;
    for (const eng::LogLine& line : eng::Log::shared().lines()) {
        // Counts just the lines that start with the label given to readList, so other messages do
        // not matter.
        if (line.message.find("ReadListTest:") == 0) ++cutLines;
    }
    EXPECT_EQ(cutLines, c.cutLines);
}

const std::string kTwoRows = rowBytes("a", 1) + rowBytes("bb", 2);

// The negative count takes its two bytes and leaves the 7 of the row. "CutInsideTheSecondRecord"
// keeps 5 of 8 bytes: the name reads, the int has one byte. In the next case the length 0x40 asks
// for 64 bytes where five remain; they are dropped, so nothing after the list can take them for
// fields. "NoCount" loses its single byte the same way.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ListTable,
    ::testing::Values(ListCase{"Whole", countBytes(2) + kTwoRows + bytes({9}), true, {"a", "bb"}, 1, 0},
                      ListCase{"Empty", countBytes(0) + bytes({9}), true, {}, 1, 0},
                      ListCase{"NegativeCountReadsOnlyItsTwoBytes", countBytes(-1) + rowBytes("a", 1), true, {}, 7, 0},
                      ListCase{"CutInsideTheSecondRecord",
                               countBytes(2) + rowBytes("a", 1) + rowBytes("bb", 2).substr(0, 5),
                               false,
                               {"a"},
                               0,
                               1},
                      ListCase{"CutStringLeavesNoBytesForLaterFields",
                               countBytes(2) + rowBytes("a", 1) + bytes({0x40, 0x00, 'x', 1, 2, 3, 4}),
                               false,
                               {"a"},
                               0,
                               1},
                      ListCase{"OverCounted", countBytes(32767) + kTwoRows, false, {"a", "bb"}, 0, 1},
                      ListCase{"NoCount", bytes({2}), false, {}, 0, 1}, ListCase{"EmptyBody", "", false, {}, 0, 1}),
    eng::test::RowName{});

TEST_F(ReadListTest, AListInsideACutRecordLogsTheCutOnce)
{
    // Outer records each hold an inner list of rows; the body ends inside
    // the second outer record's inner list.
    std::string body = countBytes(2) + countBytes(1) + rowBytes("a", 1) + countBytes(2) + rowBytes("b", 2);
    // The second outer record promises two rows but holds one, "b".
    eng::Text* text = eng::Text::create(body);
    std::vector<std::vector<Row>> outer;
    const bool whole = readList(*text, "Outer", [&outer](eng::Text& b) {
        std::vector<Row> inner;
        // Passing the inner failure on makes the outer list drop this record, with the row "b"
        // that had been read whole.
        if (!readRows(b, inner)) return false;
        outer.push_back(inner);
        return true;
    });
    EXPECT_FALSE(whole);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].size(), 1u);
    std::vector<std::string> messages;
    for (const eng::LogLine& line : eng::Log::shared().lines()) messages.push_back(line.message);
    // The inner list was cut as well, yet the outer label alone appears in the log.
    ASSERT_EQ(messages.size(), 1u);
    // Records are numbered from 1 in the message.
    EXPECT_EQ(messages[0], "Outer: list cut at record 2 of 2; that record and the rest are dropped");
}

TEST_F(ReadListTest, ARecordThatTakesNoBytesEndsTheList)
{
    eng::Text* body = eng::Text::create(countBytes(32767) + bytes({1, 2, 3}));
    int calls = 0;
    // This reader reports success without touching the body. Trusting the count would call it
    // 32767 times, so the list has to end as soon as a record leaves the body unchanged.
    EXPECT_FALSE(readList(*body, "ReadListTest", [&calls](eng::Text&) {
        ++calls;
        return true;
    }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
