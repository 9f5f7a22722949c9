/*
 * Feeds JSON layout documents to LayoutValidator::check and looks at the list of error strings it
 * returns. Documents in the first table must give an empty list; those in the second must give at
 * least one error, and the first error must contain the text in the row. doc() and deep() put
 * documents together from raw JSON pieces, so a row need only show the part it tests. The last
 * test checks that errors pile up to the limit and no further. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/layout/LayoutValidator.h"
#include "support/TableTest.h"

namespace {

using eng::LayoutValidator;

/// Wraps a root node (and optional timelines) into a version-1 document.
std::string doc(const std::string& root, const std::string& timelines = "")
{
    // The pieces are pasted in as they are, without escaping or checking, which lets a row hand a
    // malformed part to the validator. An empty timelines argument leaves the key out altogether
    // instead of writing an empty array. So doc of {"class": "Node"} gives {"version": 1, "root":
    // {"class": "Node"}}.
    return R"({"version": 1, )" + (timelines.empty() ? std::string() : "\"timelines\": " + timelines + ", ") +
           "\"root\": " + root + "}";
}

/// Documents that must pass: (name, document).
struct GoodRow {
    // gtest needs the names generated for the rows of a suite to be unique and made of letters,
    // digits and underscores, so keep to that form here.
    std::string name;
    std::string json;
};

// Hands one row to each test through GetParam(), so a failing document is reported by itself and
// the rest of the table still runs.
class LayoutValidatorGoodTest : public ::testing::TestWithParam<GoodRow> {};

TEST_P(LayoutValidatorGoodTest, Passes)
{
    std::vector<std::string> errors = LayoutValidator::check(GetParam().json);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Several rows sit on the edge of what is accepted. The timelines row has two keyframes at the
// same time 0.5, a keyframe at 1 that equals the duration of "t", and a timeline "u" of duration 0
// that no node animates; all of these must stay valid. memberTarget and selectorTarget are given
// on some nodes and left out on others, which shows that both are optional. Opacity 0, a negative
// scale and a negative tag order are legal values too.
INSTANTIATE_TEST_SUITE_P(
    Documents, LayoutValidatorGoodTest,
    ::testing::Values(
        GoodRow{"smallest", doc(R"({"class": "Node"})")},
        GoodRow{"everyCommonProperty",
                doc(R"({"class": "Node", "properties": {"position": {"x": 10, "y": 5, "type": "topRight"},
                  "anchor": [0.5, 0.5], "contentSize": {"width": 100, "height": 100, "type": "percent"},
                  "scale": [1, -1], "rotation": -90, "visible": false, "tag": 1001, "zOrder": -1,
                  "opacity": 0, "color": [255, 255, 255], "ignoreAnchor": true}})")},
        GoodRow{"customScreenWithMembers",
                doc(R"({"class": "Layer", "customClass": "AlertBoxLayer", "properties": {"touchEnabled": true},
                  "children": [{"class": "TextLabel", "member": "_infoLabel", "memberTarget": "root",
                    "properties": {"text": "ccb_x", "font": "f.ttf", "fontSize": 12, "box": [200, 0], "hAlign": "left",
                                   "vAlign": "center"}},
                   {"class": "Node", "member": "_ownerThing", "memberTarget": "owner", "custom": {"a": 1, "b": 1.5,
                    "c": true, "d": "x"}},
                   {"class": "Menu", "properties": {"priority": -150}, "children": [
                     {"class": "PictureItem", "selector": "onClickOK", "selectorTarget": "owner",
                      "properties": {"normalImage": "a.png", "selectedImage": "b.png", "enabled": false}},
                     {"class": "SpriteItem", "selector": "onClickCancel", "properties": {"normalFrame": "c.png"}}]},
                   {"class": "Button", "selector": "onClickGo",
                    "properties": {"backgroundFrame": "d.png", "controlEvents": ["touchDown", "touchUpInside"]}},
                   {"class": "ColorLayer", "properties": {"color": [0, 0, 0], "opacity": 160}},
                   {"class": "Sprite", "properties": {"frame": "e.png", "flipY": true, "blend": "alphaAdditive"}},
                   {"class": "SubFile", "member": "_row", "properties": {"file": "levelUnitNode.ccbi"}}]})")},
        GoodRow{"timelines", doc(R"({"class": "Node", "animations": {"t": {"position": [{"time": 0, "value": [0, 0]},
                  {"time": 0.5, "value": [1, 1], "easing": "elasticInOut"}, {"time": 0.5, "value": [2, 2], "easing": "instant"}],
                  "visible": [{"time": 1, "value": true}]}}})",
                                 R"([{"name": "t", "duration": 1, "autoPlay": true}, {"name": "u", "duration": 0}])")}),
    eng::test::RowName());

/// Documents that must fail: (name, document, a part of the first error).
struct BadRow {
    std::string name;
    std::string json;
    // A fragment is enough, so the wording around it may change. Where it includes a path such as
    // root.children[0].member, the row also fixes the place the error is reported at.
    std::string error;
};

// Needs its own fixture because the parameter type differs: a GoodRow has no expected error to
// compare with.
class LayoutValidatorBadTest : public ::testing::TestWithParam<BadRow> {};

// Rejection alone is not enough to pass. The expected complaint has to come first, so a row whose
// document has another fault found earlier fails here.
TEST_P(LayoutValidatorBadTest, FailsWithAClearError)
{
    std::vector<std::string> errors = LayoutValidator::check(GetParam().json);
    // ASSERT ends the test on an empty list, because front() below would then be undefined.
    ASSERT_FALSE(errors.empty());
    // find returns npos when the fragment does not occur, and the message then shows what was
    // reported in its place.
    EXPECT_NE(errors.front().find(GetParam().error), std::string::npos) << errors.front();
    // The cap is checked for each rejected document, not only for the one built to exceed it.
    EXPECT_LE(errors.size(), LayoutValidator::kMaxErrors);
}

// Wraps one innermost Node in the given number of parent nodes, so the chain holds levels + 1
// nodes. With levels 2 the result is a Node in a Node in a Node; with 0 it is a single root.
std::string deep(int levels)
{
    std::string open;
    std::string close;
    // Both strings grow by one piece per round. The closing pieces are all alike, so appending
    // them keeps the brackets matched with no need to reverse their order.
    for (int k = 0; k < levels; ++k) {
        open += R"({"class": "Node", "children": [)";
        close += "]}";
    }
    return doc(open + R"({"class": "Node"})" + close);
}

// A row should break one rule and be valid otherwise, because only the first error is compared.
// Where there is a limit, the value lies beyond it: opacity 256 against a top of 255, a keyframe
// at 2 in a timeline of duration 1. 1e300 is well-formed JSON that fits a double but not a float,
// and must not count as a number. Keyframes at 0.5 and then 0.2 fail, while equal times pass in
// the good table. An empty children array is already too much for a SubFile, and a position
// keyframe must be a point although the position property may be an object.
INSTANTIATE_TEST_SUITE_P(
    Documents, LayoutValidatorBadTest,
    ::testing::Values(
        BadRow{"notJson", "{\"version\": 1,", "json: "},
        BadRow{"comment", "// layout\n" + doc(R"({"class": "Node"})"), "json: "},
        BadRow{"trailingBytes", doc(R"({"class": "Node"})") + " {}", "json: "},
        BadRow{"notAnObject", "[1, 2]", "document: expected an object"},
        BadRow{"noVersion", R"({"root": {"class": "Node"}})", "version: expected 1"},
        BadRow{"otherVersion", R"({"version": 2, "root": {"class": "Node"}})", "version: expected 1"},
        BadRow{"noRoot", R"({"version": 1})", "root: missing"},
        BadRow{"unknownTopKey", R"({"version": 1, "root": {"class": "Node"}, "extra": 1})", "unknown key \"extra\""},
        BadRow{"unknownClass", doc(R"({"class": "Label"})"), "root.class: unknown class \"Label\""},
        BadRow{"noClass", doc(R"({"properties": {}})"), "root.class: missing"},
        BadRow{"unknownNodeKey", doc(R"({"class": "Node", "name": "x"})"), "root: unknown key \"name\""},
        BadRow{"unknownProperty", doc(R"({"class": "Node", "properties": {"text": "x"}})"),
               "root.properties.text: a Node has no property \"text\""},
        BadRow{"wrongType", doc(R"({"class": "Node", "properties": {"position": "10,20"}})"),
               "root.properties.position: expected a position"},
        BadRow{"badPositionType",
               doc(R"({"class": "Node", "properties": {"position": {"x": 1, "y": 2, "type": "middle"}}})"),
               "root.properties.position"},
        BadRow{"negativeSize", doc(R"({"class": "Node", "properties": {"contentSize": [-1, 2]}})"), "not negative"},
        BadRow{"hugeNumber", doc(R"({"class": "Node", "properties": {"rotation": 1e300}})"), "expected a number"},
        BadRow{"opacityRange", doc(R"({"class": "Node", "properties": {"opacity": 256}})"), "from 0 to 255"},
        BadRow{"colorShape", doc(R"({"class": "Node", "properties": {"color": [1, 2]}})"), "expected a colour"},
        BadRow{"badChoice", doc(R"({"class": "TextLabel", "properties": {"hAlign": "middle"}})"),
               "(left | center | right)"},
        BadRow{"badEventName", doc(R"({"class": "Button", "selector": "a", "properties": {"controlEvents": ["tap"]}})"),
               "root.properties.controlEvents"},
        BadRow{"customClassOnSprite", doc(R"({"class": "Sprite", "customClass": "Hero"})"),
               "only Node and Layer take a custom class"},
        BadRow{"customClassName", doc(R"({"class": "Node", "customClass": "9lives"})"), "expected a class name"},
        BadRow{"memberOnRoot", doc(R"({"class": "Node", "member": "_x"})"), "root.member: a document's root is bound"},
        BadRow{"emptyMember", doc(R"({"class": "Node", "children": [{"class": "Node", "member": ""}]})"),
               "root.children[0].member: expected a member name"},
        BadRow{"badTarget",
               doc(R"({"class": "Node", "children": [{"class": "Node", "member": "_x", "memberTarget": "parent"}]})"),
               "expected \"root\" or \"owner\""},
        BadRow{"targetWithoutMember",
               doc(R"({"class": "Node", "children": [{"class": "Node", "memberTarget": "root"}]})"),
               "given without a member"},
        BadRow{"selectorOnNode", doc(R"({"class": "Node", "selector": "onClickOK"})"), "a Node has no selector"},
        BadRow{"subFileRoot", doc(R"({"class": "SubFile", "properties": {"file": "x"}})"), "root cannot be a SubFile"},
        BadRow{"subFileWithoutFile", doc(R"({"class": "Node", "children": [{"class": "SubFile"}]})"),
               "a SubFile needs \"file\""},
        BadRow{
            "subFileChildren",
            doc(R"({"class": "Node", "children": [{"class": "SubFile", "properties": {"file": "x"}, "children": []}]})"),
            "a SubFile has no children of its own"},
        BadRow{"childrenNotArray", doc(R"({"class": "Node", "children": {}})"), "root.children: expected an array"},
        BadRow{"tooDeep", deep(LayoutValidator::kMaxDepth + 1), "nesting deeper than"},
        BadRow{"undeclaredTimeline",
               doc(R"({"class": "Node", "animations": {"t": {"opacity": [{"time": 0, "value": 1}]}}})"),
               "timeline \"t\" is not declared"},
        BadRow{"notAnimatable",
               doc(R"({"class": "Node", "animations": {"t": {"tag": [{"time": 0, "value": 1}]}}})",
                   R"([{"name": "t", "duration": 1}])"),
               "\"tag\" cannot be animated"},
        BadRow{"keyframeAfterEnd",
               doc(R"({"class": "Node", "animations": {"t": {"opacity": [{"time": 2, "value": 1}]}}})",
                   R"([{"name": "t", "duration": 1}])"),
               "expected seconds from 0 to the timeline's duration"},
        BadRow{
            "keyframesOutOfOrder",
            doc(R"({"class": "Node", "animations": {"t": {"opacity": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}})",
                R"([{"name": "t", "duration": 1}])"),
            "keyframes must be in time order"},
        BadRow{
            "badEasing",
            doc(R"({"class": "Node", "animations": {"t": {"opacity": [{"time": 0, "value": 1, "easing": "bounce"}]}}})",
                R"([{"name": "t", "duration": 1}])"),
            "expected one of linear, instant"},
        BadRow{"positionKeyframeIsPoints",
               doc(R"({"class": "Node", "animations": {"t": {"position": [{"time": 0, "value": {"x": 1, "y": 2}}]}}})",
                   R"([{"name": "t", "duration": 1}])"),
               "expected a point"},
        BadRow{"timelineTwice",
               doc(R"({"class": "Node"})", R"([{"name": "t", "duration": 1}, {"name": "t", "duration": 2}])"),
               "declared twice"},
        BadRow{
            "twoAutoPlays",
            doc(R"({"class": "Node"})",
                R"([{"name": "a", "duration": 1, "autoPlay": true}, {"name": "b", "duration": 1, "autoPlay": true}])"),
            "at most one timeline may play automatically"},
        BadRow{"negativeDuration", doc(R"({"class": "Node"})", R"([{"name": "a", "duration": -1}])"),
               "timelines[0].duration"},
        BadRow{"badCustomValue", doc(R"({"class": "Node", "custom": {"a": [1]}})"), "root.custom.a"}),
    eng::test::RowName());

// Each of the forty children has one fault, a string where the tag needs an integer. Forty must
// not be less than kMaxErrors, or the list would end short of the limit and the size check would
// fail.
TEST(LayoutValidatorTest, ReportsSeveralErrorsUpToTheLimit)
{
    std::string children;
    // The first child gets no comma, since JSON allows none at the start of an array.
    for (int k = 0; k < 40; ++k)
        children += std::string(k ? "," : "") + R"({"class": "Node", "properties": {"tag": "x"}})";
    std::vector<std::string> errors =
        LayoutValidator::check(doc(R"({"class": "Node", "children": [)" + children + "]}"));
    // Equality covers both sides of the rule: checking goes on after the first error, and nothing
    // is added once the limit is reached.
    EXPECT_EQ(errors.size(), LayoutValidator::kMaxErrors);
    // Errors come in document order and paths count from zero, so the second entry belongs to the
    // second child. This holds only while a child yields exactly one error.
    EXPECT_EQ(errors[1], "root.children[1].properties.tag: expected an integer");
}

}  // namespace
