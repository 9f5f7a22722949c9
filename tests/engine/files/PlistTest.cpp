/*
 * Pins down what the plist readers build from a document: scalars as text, nested containers, key
 * order, and the faults that give null with a log line. The parameterised tests pass bytes
 * straight to readMapFromBytes, while the file tests go through the shared Files object. Tests
 * never release the maps and lists they get; TearDown drains the autorelease pool, so results are
 * for use within the test that read them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "engine/files/Plist.h"
#include "support/ObjectSketch.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

// The body goes in unescaped: a case writes its own entities, and can pass markup that is broken
// on purpose.
std::string plistDoc(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

using eng::test::describe;

// Common base for the fixtures below. One that overrides TearDown has to call this version too, or
// the pool is not drained.
class PlistTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
};

// Columns: name, root dictionary's body, expected rendering.
struct KindCase {
    const char* name;
    std::string body;
    std::string expected;
    // gtest finds this by argument lookup and prints the case name in messages instead of the raw
    // bytes of the struct.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class PlistKinds : public PlistTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PlistKinds, EveryScalarArrivesAsText)
{
    const KindCase& c = GetParam();
    eng::Map* map = eng::plist::readMapFromBytes(plistDoc("<dict>" + c.body + "</dict>"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(describe(map), c.expected);
}

// Numbers keep their spelling, so 007 does not become 7. In dataIsDecoded the line breaks and
// spaces are skipped, leaving aGVsbG8=, which is "hello". The entities case mixes a hexadecimal
// and a decimal character reference, and both arrive as three UTF-8 bytes. For a repeated key, k
// stays in first place but takes its last value, 3.
INSTANTIATE_TEST_SUITE_P(
    Plist, PlistKinds,
    ::testing::Values(
        KindCase{"string", "<key>a</key><string>hello</string>", "{a:\"hello\"}"},
        KindCase{"integerKeepsItsText", "<key>n</key><integer>007</integer>", "{n:\"007\"}"},
        KindCase{"realKeepsItsText", "<key>r</key><real>-1.50</real>", "{r:\"-1.50\"}"},
        KindCase{"booleans", "<key>t</key><true/><key>f</key><false/>", "{t:\"1\",f:\"0\"}"},
        KindCase{"date", "<key>d</key><date>2014-01-02T03:04:05Z</date>", "{d:\"2014-01-02T03:04:05Z\"}"},
        KindCase{"dataIsDecoded", "<key>b</key><data>\n  aGVs\n  bG8=\n</data>", "{b:\"hello\"}"},
        KindCase{"entitiesDecoded", "<key>&lt;k&gt;</key><string>a &amp; b &#x4E09;&#22283;</string>",
                 "{<k>:\"a & b \xE4\xB8\x89\xE5\x9C\x8B\"}"},
        KindCase{"cdata", "<key>c</key><string><![CDATA[<x>&]]></string>", "{c:\"<x>&\"}"},
        KindCase{"whitespaceKept", "<key>w</key><string>  </string>", "{w:\"  \"}"},
        KindCase{"emptyString", "<key>e</key><string/><key>e2</key><string></string>", "{e:\"\",e2:\"\"}"},
        KindCase{"fileOrderKept", "<key>z</key><string>1</string><key>a</key><string>2</string>", "{z:\"1\",a:\"2\"}"},
        KindCase{"repeatedKeyKeepsPlaceTakesLastValue",
                 "<key>k</key><string>1</string><key>j</key><string>2</string><key>k</key><string>3</string>",
                 "{k:\"3\",j:\"2\"}"},
        KindCase{"nested",
                 "<key>rows</key><array><dict><key>id</key><integer>1</integer></dict><array/><dict/></array>",
                 "{rows:[{id:\"1\"},[],{}]}"},
        KindCase{"commentsIgnored", "<!-- c --><key>a</key><!-- d --><string>x</string>", "{a:\"x\"}"}),
    eng::test::RowName());

// Columns: name, whole document.
struct BrokenCase {
    const char* name;
    std::string bytes;
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class PlistBroken : public PlistTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PlistBroken, GivesNullAndOneLogLine)
{
    // The log is shared between tests, so the count below would otherwise include earlier lines.
    eng::Log::shared().clear();
    EXPECT_EQ(eng::plist::readMapFromBytes(GetParam().bytes), nullptr);
    EXPECT_EQ(eng::Log::shared().lines().size(), 1u);
    EXPECT_TRUE(eng::Log::shared().contains("plist:"));
}

// Nests `depth` arrays under one key. The dictionary around them adds a level: deepArrays(2) has
// two arrays but three containers in all.
std::string deepArrays(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return plistDoc("<dict><key>x</key>" + open + close + "</dict>");
}

// These range from text that is not XML to well-formed XML that breaks the plist rules, such as a
// key without a value. The arrayRootForMap document is a valid plist and fails just because a map
// was asked for. The tooDeep case goes five arrays past the limit, plus the dictionary.
INSTANTIATE_TEST_SUITE_P(
    Plist, PlistBroken,
    ::testing::Values(BrokenCase{"empty", ""}, BrokenCase{"notXml", "hello"},
                      BrokenCase{"unclosed", "<plist><dict><key>a</key>"},
                      BrokenCase{"keyWithoutValue", plistDoc("<dict><key>a</key></dict>")},
                      BrokenCase{"valueWithoutKey", plistDoc("<dict><string>x</string></dict>")},
                      BrokenCase{"twoKeys", plistDoc("<dict><key>a</key><key>b</key></dict>")},
                      BrokenCase{"unknownElement", plistDoc("<dict><key>a</key><foo/></dict>")},
                      BrokenCase{"elementInsideString", plistDoc("<dict><key>a</key><string>x<b/></string></dict>")},
                      BrokenCase{"textInDict", plistDoc("<dict>loose<key>a</key><string/></dict>")},
                      BrokenCase{"keyInArray", plistDoc("<dict><key>a</key><array><key>b</key></array></dict>")},
                      BrokenCase{"badBase64", plistDoc("<dict><key>a</key><data>!!!</data></dict>")},
                      BrokenCase{"twoRoots", plistDoc("<dict/><dict/>")}, BrokenCase{"emptyPlist", plistDoc("")},
                      BrokenCase{"arrayRootForMap", plistDoc("<array/>")},
                      BrokenCase{"tooDeep", deepArrays(eng::PlistValue::kMaxDepth + 5)}),
    eng::test::RowName());

TEST_F(PlistTest, DeepButAllowedNestingReads)
{
    // kMaxDepth - 2 arrays and the outer dictionary make kMaxDepth - 1 containers, close beneath
    // the limit.
    EXPECT_NE(eng::plist::readMapFromBytes(deepArrays(eng::PlistValue::kMaxDepth - 2)), nullptr);
}

class PlistFileTest : public PlistTest {
protected:
    void SetUp() override
    {
        // One file goes into a folder on the search path and the other directly into the root, so
        // both ways of finding a file are used.
        root.write("textInfo/Text.plist", plistDoc("<dict><key>text_info_1</key><string>OK</string></dict>"));
        root.write("cardData.plist", plistDoc("<array><dict><key>card_id</key><integer>101</integer>"
                                              "<key>name</key><string>Liu Bei</string></dict>"
                                              "<dict><key>card_id</key><integer>102</integer></dict></array>"));
        eng::Files::shared().setResourceRoot(root.path());
        eng::Files::shared().setPaths({"textInfo"});
    }
    void TearDown() override
    {
        // Comes before the member folder is destroyed, so the shared object does not go on
        // pointing at it.
        eng::Files::shared().setResourceRoot(eng::Files::defaultResourceRoot());
        eng::Files::shared().setPaths({});
        PlistTest::TearDown();
    }
    eng::test::TempDir root;
};

TEST_F(PlistFileTest, ReadsThroughTheSearchPaths)
{
    eng::Map* text = eng::plist::readMap("Text.plist");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text("text_info_1"), "OK");
    eng::List* rows = eng::plist::readList("cardData.plist");
    ASSERT_NE(rows, nullptr);
    // Integers arrive as quoted text here too, and the second row simply lacks the name key.
    EXPECT_EQ(describe(rows), "[{card_id:\"101\",name:\"Liu Bei\"},{card_id:\"102\"}]");
}

TEST_F(PlistFileTest, WrongRootOrMissingFileGivesNullAndNamesTheFile)
{
    eng::Log::shared().clear();
    // The first two files exist and parse, but their roots are of the other kind: Text.plist holds
    // a dictionary and cardData.plist an array. The third file does not exist.
    EXPECT_EQ(eng::plist::readList("Text.plist"), nullptr);
    EXPECT_EQ(eng::plist::readMap("cardData.plist"), nullptr);
    EXPECT_EQ(eng::plist::readMap("noSuch.plist"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("Text.plist"));
    EXPECT_TRUE(eng::Log::shared().contains("cardData.plist"));
    EXPECT_TRUE(eng::Log::shared().contains("noSuch.plist"));
    // Three failed reads, one line for each.
    EXPECT_EQ(eng::Log::shared().lines().size(), 3u);
}

TEST_F(PlistFileTest, PlainTreeOffersTheSameValues)
{
    // Reads the same file into PlistValue objects instead of Map and List.
    std::optional<eng::PlistValue> rows = eng::PlistValue::readFile("cardData.plist");
    ASSERT_TRUE(rows.has_value());
    ASSERT_TRUE(rows->isArray());
    // Has to be an ASSERT: the lines below index element 1, which needs two items.
    ASSERT_EQ(rows->items().size(), 2u);
    const eng::PlistValue* id = rows->items()[1].find("card_id");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->text(), "102");
    // An absent key gives a null pointer, not an empty value.
    EXPECT_EQ(rows->items()[1].find("name"), nullptr);
}

}  // namespace
