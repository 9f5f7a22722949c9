// The reader parses quickly first (fewer whitespace nodes) and again exactly
// when the quick pass cannot vouch for a text. Whatever the document, both
// ways must give the same value or the same fault.
#include <gtest/gtest.h>

#include <string>

#include "support/PlistPasses.h"
#include "support/TableTest.h"

namespace {

std::string plistDoc(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// Columns: name, <plist> body, the value (or fault) read, whether the quick
// pass alone reads it.
struct PassCase {
    const char* name;
    std::string body;
    std::string expected;
    bool quick;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class PlistPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(PlistPasses, ReadAsTheExactPassAloneReads)
{
    const PassCase& c = GetParam();
    const std::string doc = plistDoc(c.body);
    EXPECT_EQ(eng::test::sketchOf(doc, true), c.expected);
    EXPECT_EQ(eng::test::sketchOf(doc, false), c.expected);
    EXPECT_EQ(eng::test::quickPassReads(doc), c.quick);
}

INSTANTIATE_TEST_SUITE_P(
    Plist, PlistPasses,
    ::testing::Values(
        PassCase{"tableRows",
                 "<array>\n\t<dict>\n\t\t<key>id</key><string>1</string>\n\t\t<key>name</key><string>Liu Bei</string>\n"
                 "\t</dict>\n\t<dict>\n\t\t<key>id</key><integer>2</integer>\n\t</dict>\n</array>",
                 "[{id:\"1\",name:\"Liu Bei\"},{id:\"2\"}]", true},
        PassCase{"whitespaceOnlyText", "<dict>\n<key> </key><string>  </string>\n</dict>", "{ :\"  \"}", true},
        PassCase{"emptyTexts", "<array><string/><string></string><data></data></array>", "[\"\",\"\",\"\"]", true},
        PassCase{"entitiesAndLineEnds", "<array><string>&lt;a&gt; &amp;\r\nb</string></array>", "[\"<a> &\nb\"]", true},
        PassCase{"commentsBetweenValues",
                 "<!-- a --><dict><!-- b --><key>k</key>\n<!-- c -->\n<true> <!-- d --> </true></dict>", "{k:\"1\"}",
                 true},
        PassCase{"instructionBetweenValues", "<array><?note x?><false/></array>", "[\"0\"]", true},
        PassCase{"whitespaceAroundAComment", "<array><string> <!-- c --> </string></array>", "[\"  \"]", false},
        PassCase{"textAroundAComment", "<array><string>a <!-- c --> b</string></array>", "[\"a  b\"]", false},
        PassCase{"whitespaceAroundCdata", "<array><string> <![CDATA[<x>]]> </string></array>", "[\" <x> \"]", false},
        PassCase{"cdataAlone", "<array><string><![CDATA[<x>]]></string></array>", "[\"<x>\"]", false},
        PassCase{"instructionInAText", "<array><string>a <?pi x?> b</string></array>", "[\"a  b\"]", false},
        PassCase{"commentInAKey", "<dict><key>a <!-- c -->b</key><string>x</string></dict>", "{a b:\"x\"}", false},
        PassCase{"elementInAText", "<array><string> x <b/></string></array>", "error: element <b> inside <string>",
                 false},
        PassCase{"strayTextOutranksAValueFault", "<dict><key>a</key><foo/> loose </dict>",
                 "error: text directly inside <dict>", false},
        PassCase{"oddCountOutranksAKeyFault", "<dict><string/><key>a</key><key>b</key></dict>",
                 "error: <dict> with a key and no value", false},
        PassCase{"valueFaultInsideAnArray", "<array><dict/><foo/></array>", "error: unknown element <foo>", false},
        // The exact pass looks for "-->" up to the last of the 192 bytes; the
        // quick one would name byte 174, where the comment's text starts.
        PassCase{"unclosedComment", "<dict><!-- </dict>", "error: not XML (Error parsing comment at byte 191)", false}),
    eng::test::RowName());

}  // namespace
