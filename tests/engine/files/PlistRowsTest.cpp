/*
 * Checks that eng::plist::readRows, which hands the elements of a root array to a callback one
 * after another, agrees with readList, which builds the whole list. Rows are compared as text made
 * by describe. A read can walk the document twice, calling the start callback at the beginning of
 * each walk, so a caller that collects rows has to drop what it gathered before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "engine/files/Plist.h"
#include "engine/files/PlistRows.h"
#include "support/ObjectSketch.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

// Has no DOCTYPE line, so these tests also need the reader to accept a document without one. The
// body goes in unescaped.
std::string plistDoc(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

using eng::test::describe;

class PlistRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no search paths set, table.plist is found directly beneath the temporary root.
        eng::Files::shared().setResourceRoot(root.path());
        eng::Files::shared().setPaths({});
    }
    void TearDown() override
    {
        eng::Files::shared().setResourceRoot(eng::Files::defaultResourceRoot());
        // Lets go of autoreleased objects before the next test. A test's local Refs are already
        // gone by now, since the test body ends before TearDown.
        eng::AutoreleasePool::shared().drain();
    }
    // Each row as it looked when handed; `passes` counts the starts.
    bool readRows(const std::string& name, std::vector<std::string>& rows, int& passes)
    {
        // Renders a row inside the callback instead of storing its pointer, so the comparison does
        // not depend on what becomes of the object once the callback returns.
        return eng::plist::readRows(
            name,
            [&] {
                // A second walk hands the rows again from the first one; without this, rows from
                // the abandoned walk would stay in front of them.
                rows.clear();
                ++passes;
            },
            [&](eng::Object* row) { rows.push_back(describe(row)); });
    }
    eng::test::TempDir root;
};

// Columns: name, the root array's elements.
struct RowsCase {
    const char* name;
    std::string elements;
};

class PlistRowsLikeTheList : public PlistRowsTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(PlistRowsLikeTheList, HandsEachRowAsTheWholeListHoldsIt)
{
    root.write("table.plist", plistDoc("<array>" + GetParam().elements + "</array>"));
    // The whole list serves as the yardstick, so a case needs no expected text of its own. The
    // assertion stops the test before the loop would dereference null.
    eng::List* whole = eng::plist::readList("table.plist");
    ASSERT_NE(whole, nullptr);
    std::vector<std::string> expected;
    for (eng::Object* row : *whole) expected.push_back(describe(row));
    std::vector<std::string> rows;
    int passes = 0;
    ASSERT_TRUE(readRows("table.plist", rows, passes));
    EXPECT_EQ(rows, expected);
}

// The cases vary how a row's keys relate to those of the row before: the same, fewer, more,
// reordered, repeated or none, so values left over from an earlier row would show. In repeatedKey
// the second row has a=3, b=4, a=5; a repeated key keeps its place and takes the last value,
// giving a=5, b=4.
INSTANTIATE_TEST_SUITE_P(
    Tables, PlistRowsLikeTheList,
    ::testing::Values(RowsCase{"sameColumns",
                               "<dict><key>id</key><integer>1</integer><key>name</key><string>Liu Bei</string></dict>"
                               "<dict><key>id</key><integer>2</integer><key>name</key><string>Guan Yu</string></dict>"},
                      RowsCase{"fewerColumnsNext",
                               "<dict><key>id</key><string>1</string><key>name</key><string>a</string></dict>"
                               "<dict><key>id</key><string>2</string></dict>"},
                      RowsCase{"moreColumnsNext",
                               "<dict><key>id</key><string>1</string></dict>"
                               "<dict><key>id</key><string>2</string><key>name</key><string>b</string></dict>"},
                      RowsCase{"otherOrder",
                               "<dict><key>a</key><string>1</string><key>b</key><string>2</string></dict>"
                               "<dict><key>b</key><string>3</string><key>a</key><string>4</string></dict>"},
                      RowsCase{"repeatedKey",
                               "<dict><key>a</key><string>1</string><key>b</key><string>2</string></dict>"
                               "<dict><key>a</key><string>3</string><key>b</key><string>4</string>"
                               "<key>a</key><string>5</string></dict>"
                               "<dict><key>a</key><string>6</string><key>a</key><string>7</string>"
                               "<key>b</key><string>8</string></dict>"},
                      RowsCase{"emptyRowBetween",
                               "<dict><key>a</key><string>1</string></dict><dict/>"
                               "<dict><key>a</key><string></string></dict>"},
                      RowsCase{"nestedValues",
                               "<dict><key>a</key><dict><key>x</key><true/></dict><key>b</key><array><string>1</string>"
                               "</array></dict><dict><key>a</key><dict><key>y</key><false/></dict><key>b</key>"
                               "<string>2</string></dict>"},
                      RowsCase{"notDictionaries",
                               "<string>loose</string><dict><key>a</key><string>1</string></dict>"
                               "<array><dict><key>a</key><string>2</string></dict></array>"
                               "<dict><key>a</key><string>3</string></dict>"},
                      RowsCase{"manyColumns",
                               [] {
                                   std::string rows;
                                   for (int r = 0; r < 3; ++r) {
                                       rows += "<dict>";
                                       for (int c = 0; c < 20; ++c) {
                                           // Gives the 60 cells distinct values, so one taken from
                                           // the wrong row or column is noticed: row 2, column 5
                                           // holds 2 * 100 + 5 = 205.
                                           rows += "<key>c" + std::to_string(c) + "</key><string>" +
                                                   std::to_string(r * 100 + c) + "</string>";
                                       }
                                       rows += "</dict>";
                                   }
                                   return rows;
                               }()}),
    eng::test::RowName());

TEST_F(PlistRowsTest, ARowOrCellTheCallerKeptIsNotRewritten)
{
    root.write("table.plist",
               plistDoc("<array><dict><key>id</key><string>1</string><key>name</key><string>a</string></dict>"
                        "<dict><key>id</key><string>2</string><key>name</key><string>b</string></dict>"
                        "<dict><key>id</key><string>3</string><key>name</key><string>c</string></dict></array>"));
    // Holds the first row whole, but of the second row just its name cell, so that keeping a row
    // and keeping a single value are tested apart.
    eng::Ref<eng::Object> keptRow;
    eng::Ref<eng::Object> keptCell;
    std::vector<std::string> rows;
    // The start callback can be empty because just the last collected row is checked.
    ASSERT_TRUE(eng::plist::readRows(
        "table.plist", [] {},
        [&](eng::Object* row) {
            // The cast relies on the table above, where each row is a dictionary.
            auto* map = static_cast<eng::Map*>(row);
            if (map->text("id") == "1") keptRow = row;
            if (map->text("id") == "2") keptCell = map->get("name");
            rows.push_back(describe(row));
        }));
    // Looked at after the read has ended, when later rows have been handed out. Had the reader
    // refilled the kept objects, they would show values of the third row here.
    EXPECT_EQ(describe(keptRow.get()), "{id:\"1\",name:\"a\"}");
    EXPECT_EQ(describe(keptCell.get()), "\"b\"");
    EXPECT_EQ(rows.back(), "{id:\"3\",name:\"c\"}");
}

TEST_F(PlistRowsTest, TextToReadExactlyStartsASecondWalk)
{
    // A comment splits the text: the quick walk gives up and the exact one
    // hands every row again.
    root.write("table.plist", plistDoc("<array><dict><key>a</key><string>1</string></dict>"
                                       "<dict><key>a</key><string>x <!-- c --> y</string></dict></array>"));
    std::vector<std::string> rows;
    int passes = 0;
    ASSERT_TRUE(readRows("table.plist", rows, passes));
    // One start for the quick walk and one for the exact walk.
    EXPECT_EQ(passes, 2);
    // The comment vanishes and the text on both sides joins, so "x " and " y" give two spaces
    // between the letters.
    EXPECT_EQ(rows, (std::vector<std::string>{"{a:\"1\"}", "{a:\"x  y\"}"}));
}

// Columns: name, file written (empty: none), what the log line names.
struct RowsFault {
    const char* name;
    std::string file;
    const char* logged;
};

class PlistRowsFaults : public PlistRowsTest, public ::testing::WithParamInterface<RowsFault> {};

TEST_P(PlistRowsFaults, GiveFalseAndOneLogLine)
{
    // For the missing case nothing is written, and the fresh temporary root has no table.plist.
    if (!GetParam().file.empty()) root.write("table.plist", GetParam().file);
    eng::Log::shared().clear();
    std::vector<std::string> rows;
    int passes = 0;
    EXPECT_FALSE(readRows("table.plist", rows, passes));
    // The fault must be logged once, however many walks the read took. Clearing the shared log
    // above keeps lines of other tests out of this count.
    ASSERT_EQ(eng::Log::shared().lines().size(), 1u);
    EXPECT_TRUE(eng::Log::shared().contains("table.plist"));
    EXPECT_TRUE(eng::Log::shared().contains(GetParam().logged));
}

// In brokenAfterRows a sound row comes before the faulty one, so a caller may already hold rows
// when the read returns false. Such rows must not be taken for a complete table.
INSTANTIATE_TEST_SUITE_P(
    Files, PlistRowsFaults,
    ::testing::Values(
        RowsFault{"missing", "", "no such file"},
        RowsFault{"dictionaryRoot", plistDoc("<dict><key>a</key><string>1</string></dict>"), "not an array"},
        RowsFault{"brokenAfterRows",
                  plistDoc("<array><dict><key>a</key><string>1</string></dict><dict><key>a</key></dict></array>"),
                  "a key and no value"},
        RowsFault{"notXml", "<array><dict>", "not XML"}),
    eng::test::RowName());

}  // namespace
