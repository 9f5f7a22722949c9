/*
 * Plays keyframe timelines read from layouts and checks node values at chosen frames. SetUp writes
 * the pictures and the main layout; show() reads a layout, puts it on a running scene and normally
 * installs a handler that records each completion in done. A test then starts a timeline by name,
 * steps the clock and compares. Sixty steps make one second, so 0.5 s is 30 steps. The last test
 * covers timelines that start by themselves and a sub-layout that has its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"

namespace {

using eng::Node;
using eng::Point;
using Names = std::vector<std::string>;

// "slide": _a moves 0 → 30 in 0.5 s, its opacity drops from 255 to 55 in
// the first 0.2 s, _b shows at 0.3 s and jumps to x 50 at 0.4 s.
// "pulse": _a scales 1 → 2 along sine out over 1 s; the sprite changes frame at 0.5 s.
const char* kScreen = R"({"version": 1,
  "timelines": [{"name": "slide", "duration": 0.5}, {"name": "pulse", "duration": 1.0}],
  "root": {"class": "Layer", "children": [
    {"class": "Node", "member": "_a", "properties": {"position": [5, 5]}, "animations": {
      "slide": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [30, 0]}],
                "opacity": [{"time": 0, "value": 255}, {"time": 0.2, "value": 55}]},
      "pulse": {"scale": [{"time": 0, "value": 1, "easing": "sineOut"}, {"time": 1, "value": 2}]}}},
    {"class": "Node", "member": "_b", "properties": {"visible": false, "position": [7, 7]}, "animations": {
      "slide": {"visible": [{"time": 0.3, "value": true}],
                "position": [{"time": 0.1, "value": [10, 0], "easing": "instant"}, {"time": 0.4, "value": [50, 0]}]}}},
    {"class": "Sprite", "member": "_pic", "properties": {"frame": "one.png"}, "animations": {
      "pulse": {"frame": [{"time": 0, "value": "one.png"}, {"time": 0.5, "value": "two.png"}]}}}
  ]}})";

class TimelinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeFile("pics.png", eng::test::pngBytes(64, 64));
        // The two frames differ in width, 10 against 20, so a change of frame also shows in the
        // sprite's content size.
        eng::SpriteFrames::shared().add(eng::Frame::create("pics.png", eng::Rect(0, 0, 10, 10)), "one.png");
        eng::SpriteFrames::shared().add(eng::Frame::create("pics.png", eng::Rect(10, 0, 20, 10)), "two.png");
        folder.write("screen", kScreen);
    }

    /// The layout on a running scene, its timelines recording completions.
    Node* show(const std::string& name, bool recordEnds = true)
    {
        Node* root = eng::LayoutReader().read(name);
        // Null is handed on so that the calling test can stop at its own ASSERT.
        if (root == nullptr) return nullptr;
        eng::Scene* scene = eng::Scene::create();
        scene->add(root);
        eng::SceneRunner::shared().start(scene);
        // The clock has moved before the test gets the root, so a test that counts frames has to
        // note its own starting index.
        h.step();
        // With recordEnds false, a handler that the layout's own class has set stays in place.
        if (eng::Timelines* t = eng::Timelines::of(root); t && recordEnds) {
            // An entry joins name and frame, for example "slide@31", so one comparison checks both
            // which timeline ended and when.
            t->setCompletion(
                [this](const std::string& n) { done.push_back(n + "@" + std::to_string(h.frameIndex())); });
        }
        return root;
    }

    eng::test::Harness h;
    eng::test::LayoutFolder folder;
    Names done;
};

TEST_F(TimelinesTest, ListsTheLayoutsTimelines)
{
    Node* root = show("screen");
    ASSERT_NE(root, nullptr);
    eng::Timelines* t = eng::Timelines::of(root);
    ASSERT_NE(t, nullptr);
    // Names keep the order in which the layout declares them.
    EXPECT_EQ(t->names(), (Names{"slide", "pulse"}));
    EXPECT_TRUE(t->has("pulse"));
    EXPECT_FLOAT_EQ(t->duration("slide"), 0.5f);
    EXPECT_EQ(t->autoPlayName(), "");
    EXPECT_EQ(t->running(), "");
    // The timelines belong to the layout's root; a child that is merely animated by them has none
    // of its own.
    EXPECT_EQ(eng::Timelines::of(eng::test::findMember(root, "_a")), nullptr);
}

TEST_F(TimelinesTest, RunsByNameOnTheVirtualClockAndEndsOnTheLastKeyframe)
{
    Node* root = show("screen");
    ASSERT_NE(root, nullptr);
    Node* a = eng::test::findMember(root, "_a");
    Node* b = eng::test::findMember(root, "_b");
    eng::Timelines* t = eng::Timelines::of(root);
    const auto start = h.frameIndex();

    ASSERT_TRUE(t->run("slide"));
    EXPECT_EQ(t->running(), "slide");
    // Values at time 0 apply at once; keyframes that come later wait.
    EXPECT_EQ(a->position(), Point(0, 0));
    EXPECT_EQ(a->opacity(), 255);
    // The first position keyframe of _b is at 0.1 s and its visible keyframe at 0.3 s, so until
    // then it keeps the values from its properties.
    EXPECT_EQ(b->position(), Point(7, 7));
    EXPECT_FALSE(b->isVisible());

    h.step(6);  // 0.1 s
    // A fifth of the 0.5 s has passed, and a fifth of 30 is 6.
    EXPECT_EQ(a->position(), Point(6, 0));
    // Half of the 0.2 s drop from 255 to 55 is done: 255 less 100 is 155.
    EXPECT_EQ(a->opacity(), 155);
    EXPECT_EQ(b->position(), Point(10, 0));
    h.step(6);  // 0.2 s
    EXPECT_EQ(a->opacity(), 55);
    EXPECT_EQ(b->position(), Point(10, 0));  // instant: holds until the next keyframe
    EXPECT_FALSE(b->isVisible());
    h.step(6);  // 0.3 s
    EXPECT_TRUE(b->isVisible());
    // Three fifths of the way: 30 times 0.6 is 18. The opacity track ended earlier without holding
    // up the position.
    EXPECT_EQ(a->position(), Point(18, 0));
    h.step(6);  // 0.4 s
    EXPECT_EQ(b->position(), Point(50, 0));
    h.step(5);  // 29 frames: not yet at 0.5 s
    EXPECT_TRUE(done.empty());
    h.step(1);
    // 0.5 s is 30 frames after the start, and the end is reported on that very frame, with the
    // last value already applied.
    EXPECT_EQ(done, (Names{"slide@" + std::to_string(start + 30)}));
    EXPECT_EQ(a->position(), Point(30, 0));
    EXPECT_EQ(t->running(), "");
    // Spare steps show that the end is reported once only and that no action stays behind on the
    // node.
    h.step(10);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(a->actionCount(), 0u);
}

TEST_F(TimelinesTest, EasesSegmentsAndSwitchesSpriteFrames)
{
    Node* root = show("screen");
    ASSERT_NE(root, nullptr);
    Node* a = eng::test::findMember(root, "_a");
    auto* pic = dynamic_cast<eng::Sprite*>(eng::test::findMember(root, "_pic"));
    ASSERT_NE(pic, nullptr);
    ASSERT_TRUE(eng::Timelines::of(root)->run("pulse"));
    h.step(30);  // half-way along sine out: sin(π/4)
    // The scale goes from 1 to 2, so half-way it is 1 plus sin(π/4), about 1.7071, where a linear
    // segment would give 1.5.
    EXPECT_NEAR(a->scale(), 1.0f + std::sin(3.14159265f / 4), 1e-4);
    // The keyframe lies at 0.5 s, so the picture has changed on exactly this step, and the content
    // size follows the new frame.
    EXPECT_EQ(pic->frameName(), "two.png");
    EXPECT_EQ(pic->contentSize(), eng::Size(20, 10));
    h.step(30);
    EXPECT_EQ(a->scale(), 2.0f);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(TimelinesTest, RunningAnotherStopsTheCurrentWithoutItsEnd)
{
    Node* root = show("screen");
    ASSERT_NE(root, nullptr);
    Node* a = eng::test::findMember(root, "_a");
    eng::Timelines* t = eng::Timelines::of(root);
    ASSERT_TRUE(t->run("slide"));
    // 15 steps are 0.25 s, half of the slide, which puts _a at x 15.
    h.step(15);
    ASSERT_EQ(a->position(), Point(15, 0));
    ASSERT_TRUE(t->run("pulse"));
    EXPECT_EQ(t->running(), "pulse");
    h.step(30);
    // "pulse" animates only the scale of _a, so a further change of x could come only from a slide
    // that was still running.
    EXPECT_EQ(a->position(), Point(15, 0));  // the slide stopped where it was
    h.step(30);
    // The 60 steps since "pulse" began are its full second. A single entry means that the
    // interrupted slide reported no end.
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(done.front().substr(0, 6), "pulse@");

    ASSERT_TRUE(t->run("slide"));
    h.step(3);
    t->stop();
    // Twice the length of the slide, so a stop that did not work would show as a second entry.
    h.step(60);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(t->running(), "");
}

TEST_F(TimelinesTest, AnUnknownNameIsRefusedAndLogged)
{
    Node* root = show("screen");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(eng::Timelines::of(root)->run("levelupTimeline"));
    // The refusal also leaves a message with the requested name, so a misspelt timeline can be
    // found in the log.
    EXPECT_TRUE(eng::Log::shared().contains("timeline levelupTimeline: the layout has no timeline of that name"));
}

/// Starts a timeline from its load callback and counts its ends.
class TimelineScreen : public eng::Layer, public eng::NodeLoadedListener {
public:
    static TimelineScreen* create() { return eng::make<TimelineScreen>(); }
    bool init() { return Layer::init(); }
    void onNodeLoaded(Node*, eng::NodeLoader*) override
    {
        // The timelines are already attached when the load callback comes, so a screen can install
        // its handler here and not miss the end of one that plays automatically.
        eng::Timelines* t = eng::Timelines::of(this);
        sawTimelines = t != nullptr;
        if (t) t->setCompletion([this](const std::string& name) { ended.push_back(name); });
    }
    bool sawTimelines = false;
    Names ended;
};

TEST_F(TimelinesTest, PlaysTheAutoPlayTimelineAfterTheRootsLoadAndKeepsSubFilesApart)
{
    // Must come before show() reads "auto", whose root names this custom class.
    eng::LoaderLibrary::shared().add("TimelineScreen", eng::LayerLoaderFor<TimelineScreen>::loader());
    folder.write("row", R"({"version": 1, "timelines": [{"name": "glow", "duration": 0.2, "autoPlay": true}],
      "root": {"class": "Node", "animations": {"glow": {"opacity": [{"time": 0, "value": 0}, {"time": 0.2, "value": 200}]}}}})");
    folder.write("auto", R"({"version": 1, "timelines": [{"name": "enter", "duration": 0.1, "autoPlay": true}],
      "root": {"class": "Layer", "customClass": "TimelineScreen", "children": [
        {"class": "SubFile", "member": "_row", "properties": {"file": "row"},
         "animations": {"enter": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.1, "value": [0, 60]}]}}}]}})");
    // Passing false keeps show() from setting its own handler in place of the one from
    // onNodeLoaded.
    auto* screen = dynamic_cast<TimelineScreen*>(show("auto", false));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->sawTimelines);
    Node* row = eng::test::findMember(screen, "_row");
    ASSERT_NE(row, nullptr);
    // "enter" takes 6 steps and "glow" 12, and show() has made only one, so both are still under
    // way.
    EXPECT_EQ(eng::Timelines::of(screen)->running(), "enter");
    EXPECT_EQ(eng::Timelines::of(row)->running(), "glow");
    // Twelve more steps outlast both timelines. The outer layout's timeline moves the row while
    // the row's own changes its opacity, so two timelines drive one node without stopping each
    // other.
    h.step(12);
    EXPECT_EQ(row->position(), Point(0, 60));
    EXPECT_EQ(row->opacity(), 200);
    // The end of "glow" must not reach the screen's handler, which hears only of its own layout's
    // timelines.
    EXPECT_EQ(screen->ended, (Names{"enter"}));
    // Takes the class out of the process-wide library again, so that later tests do not find it.
    eng::LoaderLibrary::shared().remove("TimelineScreen");
}

}  // namespace
