// The tutorial overlay on the main scene, driven by injected touches: every
// row of the guided tour (what a step's end posts, the guide tag after it,
// its save point, the hand-off flag and whether the overlay closes), the
// talks and the highlight, the touch box of the holes, the fan, the
// instruction text, the blank and delayed restarts, the tall screen, and
// the overlay's place among the other overlays at priority -146.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "View/BaseLayer.h"
#include "View/GuideLayer.h"
#include "View/GuidePicLayer.h"
#include "View/GuideStepTable.h"
#include "View/InformLayer.h"
#include "View/LoadingLayer.h"
#include "View/SuperGuideLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/Guide/GuideTalkData.h"
#include "models/Guide/SuperGuideData.h"
#include "models/GuideModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

constexpr int kHubEntryFrames = 19;  // the hub's curtain has lifted
// "guide_" followed by the player id the fixture sets. saved() reads the tour's save point from
// here.
constexpr const char* kSaveKey = "guide_p-1";

// Builds one talk record. Type 1 is spoken in a bubble and type 2 is the instruction text beside a
// highlight. Positions 1, 2 and 3 choose the left, right and upper left bubble. The last two
// parameters place the instruction text: 2 and 1 put it below the hole, aligned left.
GuideTalkData* talk(int type, int head = 2, int position = 1, const std::string& text = "Hello", int toporbottom = 0,
                    int aline = 0)
{
    GuideTalkData* t = GuideTalkData::create();
    t->setType(type);
    t->setHead(head);
    t->setPosition(position);
    t->setTalkInfo(eng::Text::create(text));
    t->setToporbottom(toporbottom);
    t->setAline(aline);
    return t;
}

// No gtest base here, because the class is combined with Test in some suites and with
// TestWithParam in others. Constructor and destructor do the work of SetUp and TearDown.
class GuideFixture {
protected:
    GuideFixture()
    {
        // The art is the HD entry's, as on the device.
        eng::SceneRunner::shared().view().setContentScale(2);
        // The scene dictionary is shared by the whole process. It is emptied here and in the
        // destructor, so a test sees only the scenes it sets itself.
        ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->clear();
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        h.step(kHubEntryFrames);
        player = MainGameModel::sharedMainGameModel()->getPlayer();
        // Set before any step can end, since the save point is stored under this id.
        player->setPlayerId(eng::Text::create("p-1"));
        // Avatar 2 is what makes the player's own portrait "guide_1_2.png" in the bubble test.
        player->setAvatarId(2);
        guide = GuideModel::sharedGuideModel();
    }
    ~GuideFixture() { ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->clear(); }

    // Puts one scene into the dictionary under its step, replacing an earlier one. The order of
    // `talks` is the order in which the overlay goes through them, and an empty list is allowed.
    static void setScene(int step, const std::vector<GuideTalkData*>& talks, int level = 0)
    {
        GuideSceneData* scene = GuideSceneData::create();
        scene->setSceneId(step);
        scene->setLevelId(level);
        scene->setTalkList(eng::List::create());
        for (GuideTalkData* t : talks) scene->getTalkList()->push(t);
        ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(step, scene);
    }

    /// Opens the overlay on the main scene for `step` as the scene's
    /// overlay operation does.
    GuideLayer* open(int step)
    {
        // showGuideLayer() opens for the current guide tag, so the tag has to be set first.
        guide->setGuideTag(step);
        if (!main->showGuideLayer()) return nullptr;
        return overlay();
    }

    // Looks the overlay up by its tag each time. Null means that it has closed, which is how the
    // tests tell the end of a closing step.
    GuideLayer* overlay() const { return dynamic_cast<GuideLayer*>(main->childByTag(992)); }

    void tap(eng::Point p) { h.step(h.tap(p)); }

    /// Notifications a step's end can post, since `mark`.
    std::vector<std::string> guidePostsSince(std::size_t mark) const
    {
        std::vector<std::string> names;
        const auto& records = eng::Notifications::shared().records();
        for (std::size_t k = mark; k < records.size(); ++k) {
            const std::string& name = records[k].name;
            if (name.rfind("guide", 0) == 0 || name == "got17") names.push_back(name);
        }
        return names;
    }
    std::size_t mark() const { return eng::Notifications::shared().records().size(); }

    // Tells "nothing saved" from a saved number: the default "unset" comes back only when the key
    // is missing and becomes nullopt.
    std::optional<int> saved() const
    {
        const std::string value = eng::Settings::shared().getString(kSaveKey, "unset");
        if (value == "unset") return std::nullopt;
        return std::stoi(value);
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    MainGameController* main = nullptr;
    Player* player = nullptr;
    GuideModel* guide = nullptr;
};

// --- the tour, row by row ----------------------------------------------------

// Columns: the step, what its end posts in order, the guide tag after it,
// the save point (none: nothing saved), whether the overlay still hands
// itself on to the next screen, and whether it closed.
struct StepRow {
    std::string name;
    int step;
    std::vector<std::string> posts;
    int tag;
    std::optional<int> save;
    bool handOff;
    bool closes;
};

// Expectation for a step that moves on. A `tag` of 0 is shorthand for the next step; the few steps
// that stay put name their own number, as press(50, {"guide38"}, 50) does. By default nothing is
// saved, the hand-off stays on and the overlay stays open.
StepRow press(int step, std::vector<std::string> posts, int tag = 0, std::optional<int> save = std::nullopt,
              bool handOff = true, bool closes = false)
{
    return StepRow{
        "step" + std::to_string(step), step, std::move(posts), tag == 0 ? step + 1 : tag, save, handOff, closes};
}
// The helpers describe only the outcome. Which kind of touch ends a step is taken from the step
// table inside the test, so this one is simply press() without posts.
StepRow anyTouch(int step)
{
    return press(step, {});
}
// A closing step saves the same number that becomes the new tag: closing(13) expects tag 14 and
// save point 14. The hand-off is off and the overlay gone.
StepRow closing(int step, std::vector<std::string> posts = {})
{
    return StepRow{"step" + std::to_string(step), step, std::move(posts), step + 1, step + 1, false, true};
}
// For steps that a touch can't end: the tag stays, nothing is posted or saved, and the overlay
// remains.
StepRow nothing(int step)
{
    return StepRow{"step" + std::to_string(step), step, {}, step, std::nullopt, true, false};
}

std::vector<StepRow> tourRows()
{
    // Fills the save column in rows that have to go on to the hand-off and closing columns.
    const std::nullopt_t none = std::nullopt;
    // The save point is separate from the tag and may lie further on. Step 5 moves the tag to 6
    // but saves 14, and step 63 keeps tag 63 while saving 66. Closing and hand-off are separate
    // too: step 31 closes the overlay and leaves the hand-off on, while step 5 does the opposite.
    std::vector<StepRow> rows = {
        press(1, {"guide1"}),
        press(2, {"guide2"}),
        press(3, {"guide3"}),
        press(4, {"guide4"}),
        press(5, {"guide5"}, 0, 14, false),
        anyTouch(6),
        press(7, {"guide6"}),
        anyTouch(8),
        press(9, {"guide7"}),
        anyTouch(10),
        anyTouch(11),
        press(12, {"guide8"}, 0, none, false, true),
        closing(13, {"guide32"}),
        press(14, {"guide9"}),
        press(15, {"guide33"}),
        press(16, {"guide11"}),
        press(17, {"guide12"}, 0, 18),
        press(18, {"guide1"}),
        press(19, {"guide2"}),
        press(20, {"guide3"}),
        press(21, {"guide4"}),
        press(22, {"guide5"}, 0, 32, false),
        anyTouch(23),
        anyTouch(24),
        press(25, {"guide8"}, 0, none, false, true),
        press(26, {"guide6"}),
        press(27, {"guide7"}),
        press(28, {"guide8"}, 0, none, false, true),
        anyTouch(29),
        press(30, {}),
        press(31, {"guide32"}, 0, none, true, true),
        press(32, {"guide9"}),
        press(33, {"guide10"}),
        press(34, {"guide11"}),
        press(35, {"guide12"}, 0, 36),
        press(36, {"guide1"}),
        press(37, {"guide2"}),
        press(38, {"guide3"}),
        press(39, {"guide4"}),
        press(40, {"guide5"}, 0, 43, false),
        press(41, {"guide35"}, 0, none, false, true),
        closing(42, {"guide32"}),
        press(43, {"guide9"}),
        press(44, {"guide34"}),
        press(45, {"guide50"}),
        press(46, {"guide12"}, 0, 53),
        anyTouch(47),
        press(48, {"guide36"}),
        press(49, {"guide37"}),
        press(50, {"guide38"}, 50),
        nothing(51),
        nothing(52),
        press(53, {"guide1"}),
        press(54, {"guide2"}),
        press(55, {"guide40"}, 55),
        press(56, {"guide3"}),
        press(57, {"guide4"}),
        press(58, {"guide5"}, 0, 61, false),
        anyTouch(59),
        press(60, {"guide35"}, 0, none, false, true),
        press(61, {"guide28"}),
        press(62, {"guide29"}),
        press(63, {"guide30"}, 63, 66),
        press(64, {"got17"}),
        press(65, {"guide31"}),
        press(66, {"guide13"}),
        press(67, {"guide14"}),
        press(68, {"guide15"}),
        press(69, {"guide16"}, 0, 70, false),
        press(70, {"guide9"}),
        press(71, {"guide41"}),
        press(72, {"guide51"}),
        press(73, {}),
        press(74, {"guide39"}),
        press(75, {"guide12"}, 0, 76),
        press(76, {"guide21"}),
        press(77, {"guide22"}),
        press(78, {"guide23"}),
        press(79, {"guide24"}),
        press(80, {"guide25"}),
        anyTouch(81),
        press(82, {"guide26"}),
        press(83, {"guide27"}, 0, 85),
        closing(84),
        closing(85),
        press(86, {"guide17"}),
        press(87, {"guide40"}, 87),
        press(88, {"guide18"}),
        anyTouch(89),
        anyTouch(90),
        press(91, {"guide19"}, 0, 92, false, true),
    };
    // The last six steps all close in the same way and post nothing, which completes the list at
    // 97 rows.
    for (int step = 92; step <= 97; ++step) rows.push_back(closing(step));
    return rows;
}

// Where the highlight of a row can be pressed, and a point outside it.
struct Target {
    eng::Point inside;
    eng::Point outside;
};

// Turns the step's highlight into two touch points. The circles have fixed places at the bottom
// left, middle and right; their outside point lies at the same x but at y 200, well above.
Target targetOf(const GuideStep& row)
{
    switch (row.highlight) {
        case GuideStep::Highlight::CircleB:
            return {{160, 45.3f}, {160, 200}};
        case GuideStep::Highlight::CircleL:
            return {{81, 22}, {81, 200}};
        case GuideStep::Highlight::CircleR:
            return {{237, 22}, {237, 200}};
        case GuideStep::Highlight::Rectangle: {
            // Inside the 10-point margin around the hole on its left.
            const eng::Point margin(static_cast<float>(row.x) - 5, static_cast<float>(row.y + row.h / 2));
            // Presses 5 points left of the hole, not in its middle, to prove that the margin
            // counts as part of it. For a hole of 90 by 35 at (227, 393) that is (222, 410). If
            // the hole begins less than 5 points from the left edge, the point would leave the
            // screen, so the middle is used.
            const eng::Point inside =
                row.x >= 5 ? margin
                           : eng::Point(static_cast<float>(row.x + row.w / 2), static_cast<float>(row.y + row.h / 2));
            // Beyond the margin: below, else above the hole.
            const float below = static_cast<float>(row.y) - 15;
            const float above = static_cast<float>(row.y + row.h) + 15;
            // The outside point keeps the same x and lies 15 points below the hole, 5 beyond the
            // margin. If that would be under the bottom edge it goes 15 above the top instead.
            return {inside, {inside.x, below >= 0 ? below : above}};
        }
        default:
            // Steps without a highlight have no inside or outside, so both points are the middle
            // of the screen.
            return {{160, 240}, {160, 240}};
    }
}

class GuideTour : public GuideFixture, public ::testing::TestWithParam<StepRow> {};

TEST_P(GuideTour, EachStepEndsAsItsRowSays)
{
    const StepRow& row = GetParam();
    // The row under test holds the expected outcome; how the step is ended is read from the game's
    // own table.
    const GuideStep* step = GuideStepTable::find(row.step);
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->step, row.step);
    const bool isClosing = step->endsOn == GuideStep::EndsOn::Closing;
    // A closing step talks twice before its last touch; the others open on
    // their highlight with its instruction text.
    if (isClosing) {
        // Two talks, because a closing step with a single one can end while it is being opened, as
        // step 13 does in a test below. Then there would be no overlay to touch.
        setScene(row.step, {talk(1), talk(1, 2, 2)});
    } else {
        setScene(row.step, {talk(2)});
    }
    GuideLayer* layer = open(row.step);
    ASSERT_NE(layer, nullptr);
    // Some steps take the overlay off the scene. The reference keeps the object alive until the
    // test is over.
    eng::Ref<GuideLayer> keep(layer);
    const Target target = targetOf(*step);

    std::size_t before = mark();
    if (step->endsOn == GuideStep::EndsOn::Press) {
        // A touch outside the highlight changes nothing.
        tap(target.outside);
        EXPECT_TRUE(guidePostsSince(before).empty());
        EXPECT_EQ(guide->getGuideTag(), row.step);
        // A fresh mark, so the comparison below covers the press alone.
        before = mark();
        tap(target.inside);
    } else if (isClosing) {
        tap(target.outside);  // the second talk
        // The first touch only brings up the second talk; a tag that moved here would mean that
        // the step had ended one touch early.
        EXPECT_EQ(guide->getGuideTag(), row.step);
        EXPECT_NE(overlay(), nullptr);
        tap(target.outside);  // the last touch
    } else {
        // Covers the steps that any touch ends and those that no touch ends. A point outside the
        // highlight is used so that the highlight can't be the reason for moving on.
        tap(target.outside);
    }

    // Compares names and order, so a post too many or a changed order fails as well.
    EXPECT_EQ(guidePostsSince(before), row.posts);
    EXPECT_EQ(guide->getGuideTag(), row.tag);
    EXPECT_EQ(saved(), row.save);
    EXPECT_EQ(guide->getIsNextLayerShowGuide(), row.handOff);
    EXPECT_EQ(overlay() == nullptr, row.closes);
}

INSTANTIATE_TEST_SUITE_P(Steps, GuideTour, ::testing::ValuesIn(tourRows()), eng::test::RowName());

TEST(GuideStepTableTest, HoldsOneRowPerStepFromOneTo97)
{
    const std::vector<GuideStep>& rows = GuideStepTable::rows();
    ASSERT_EQ(rows.size(), 97u);
    // Row k holds step k + 1, without gaps or repeats. A step inserted in the middle shifts the
    // numbers and fails here.
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].step, static_cast<int>(k) + 1);
    EXPECT_EQ(GuideStepTable::find(98), nullptr);
    EXPECT_EQ(GuideStepTable::find(0), nullptr);
}

// --- the rectangle's geometry ------------------------------------------------

// Columns: the step, the device (2: tall screen), the hole's x, y, w, h.
struct HoleRow {
    std::string name;
    int step;
    int device;
    // Whole numbers on purpose: the expected centre is worked out with integer halves.
    int x, y, w, h;
};

class GuideHoles : public GuideFixture, public ::testing::TestWithParam<HoleRow> {};

TEST_P(GuideHoles, LeaveTheHoleOfTheStepWithItsFourDimmingPieces)
{
    const HoleRow& row = GetParam();
    DeviceModel::sharedDeviceModel()->setDeviceId(row.device);
    // The tall device needs both settings, the device id and the design size of the view. They
    // have to be in place before the overlay opens and lays out its pieces.
    if (row.device == 2) eng::SceneRunner::shared().view().setDesignSize(eng::View::kTallDesignSize);
    const eng::Size win = eng::SceneRunner::shared().windowSize();
    setScene(row.step, {talk(2)});
    GuideLayer* layer = open(row.step);
    ASSERT_NE(layer, nullptr);
    eng::NineSlice* box = layer->getRectangle();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The frame is 10 points wider than the hole on each side, the same margin in which a touch
    // still counts.
    EXPECT_EQ(box->contentSize(), eng::Size(row.w + 20, row.h + 20));
    // Integer halves: for the hole 227, 393, 90, 35 the centre is (272, 410), as 35 / 2 gives 17.
    EXPECT_EQ(box->position(), eng::Point(row.x + row.w / 2, row.y + row.h / 2));
    EXPECT_EQ(box->zOrder(), 993);
    // Copied into floats because the braces of the rectangles below don't allow a narrowing from
    // int.
    const float x = row.x, y = row.y, w = row.w, h = row.h;
    // In tag order: above, below, left and right of the hole. Together they cover the window
    // except for the hole, and none overlaps another.
    const eng::Rect expected[] = {{0, y + h, win.width, win.height - y - h},
                                  {0, 0, win.width, y},
                                  {0, y, x, h},
                                  {x + w, y, win.width - x - w, h}};
    for (int k = 0; k < 4; ++k) {
        auto* piece = dynamic_cast<eng::ColorLayer*>(layer->childByTag(101 + k));
        ASSERT_NE(piece, nullptr) << 101 + k;
        EXPECT_EQ(eng::Rect(piece->position(), piece->contentSize()), expected[k]) << 101 + k;
        EXPECT_EQ(piece->fill(), (eng::Rgba{0, 0, 0, 160}));
        // The pieces lie one level below the frame at 993, so the frame's margin is drawn over
        // them.
        EXPECT_EQ(piece->zOrder(), 992);
    }
    EXPECT_FALSE(layer->getMainMask()->isVisible());
}

// On the tall screen the hole of step 48 moves up by 88, from 393 to 481, to stay on its button.
// The start button of step 5 doesn't move, so rows of both kinds are needed.
INSTANTIATE_TEST_SUITE_P(Cases, GuideHoles,
                         ::testing::Values(HoleRow{"sellButtonStandard", 48, 0, 227, 393, 90, 35},
                                           HoleRow{"sellButtonTall", 48, 2, 227, 481, 90, 35},
                                           HoleRow{"startButtonSameOnBoth", 5, 2, 205, 52, 110, 50},
                                           HoleRow{"firstListRowTall", 2, 2, 10, 360, 300, 55}),
                         eng::test::RowName());

// --- talks and highlight -----------------------------------------------------

class GuideLayerTest : public GuideFixture, public ::testing::Test {};

TEST_F(GuideLayerTest, ASceneWithOneTalkOpensOnTheHighlightWithItsInstructionText)
{
    // The doubled backslash puts a backslash and an "n" into the record, as two characters. The
    // overlay has to turn them into a real line break.
    setScene(2, {talk(2, 1, 4, "Choose\\nthe chapter", 2, 1)});
    GuideLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    // A single talk of type 2 goes straight to the highlight, so none of the bubbles may be up.
    EXPECT_FALSE(layer->getLeftTalk()->isVisible());
    EXPECT_FALSE(layer->getRightTopTalk()->isVisible());
    ASSERT_NE(layer->getRectangle(), nullptr);
    auto* text = dynamic_cast<eng::TextLabel*>(layer->childByTag(107));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Choose\nthe chapter");
    // Above the frame at 993 and the dimming pieces at 992, so neither covers the text.
    EXPECT_EQ(text->zOrder(), 994);
    EXPECT_EQ(text->color(), (eng::Rgb{255, 255, 43}));
    EXPECT_FLOAT_EQ(text->fontSize(), 16);
    // Below the hole's frame (75 high, centred at y 299), left-aligned at x 5.
    EXPECT_EQ(text->anchorPoint(), eng::Point(0, 1));
    EXPECT_FLOAT_EQ(text->positionY(), 299 - 37.5f);
    EXPECT_FLOAT_EQ(text->positionX(), 5);
}

TEST_F(GuideLayerTest, AnOnlyTalkOfAnotherTypeIsNotShown)
{
    setScene(2, {talk(1)});
    GuideLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    // The highlight opens as usual, but a talk of type 1 gives it no instruction text, and no
    // bubble shows it either.
    EXPECT_EQ(layer->childByTag(107), nullptr);
    EXPECT_FALSE(layer->getLeftTalk()->isVisible());
    ASSERT_NE(layer->getRectangle(), nullptr);
    EXPECT_TRUE(layer->getRectangle()->isVisible());
}

TEST_F(GuideLayerTest, ThreeTalksShowTwoBubblesThenTheHighlight)
{
    // The last record belongs to the highlight, whatever its type. "third" is of type 1 and would
    // use the right bubble, yet it is never spoken.
    setScene(2, {talk(1, 1, 1, "first"), talk(1, 7, 3, "second"), talk(1, 2, 2, "third")});
    GuideLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getLeftTalk()->isVisible());
    EXPECT_EQ(layer->getLeftLabel()->text(), "first");
    // Head 1 is the player's own portrait, by avatar.
    EXPECT_EQ(layer->getLeftPic()->frameName(), "guide_1_2.png");
    // The frame isn't merely hidden during the talks; it doesn't exist until the highlight is
    // reached.
    EXPECT_EQ(layer->getRectangle(), nullptr);

    tap({160, 240});
    EXPECT_FALSE(layer->getLeftTalk()->isVisible());
    EXPECT_TRUE(layer->getLeftTopTalk()->isVisible());
    EXPECT_EQ(layer->getLeftTopLabel()->text(), "second");
    EXPECT_EQ(layer->getRectangle(), nullptr);

    const std::size_t before = mark();
    tap({160, 240});
    EXPECT_FALSE(layer->getLeftTopTalk()->isVisible());
    EXPECT_FALSE(layer->getRightTalk()->isVisible());
    ASSERT_NE(layer->getRectangle(), nullptr);
    EXPECT_TRUE(layer->getRectangle()->isVisible());
    // The touch that ends the talks must not count as a press on the highlight it brings up.
    EXPECT_TRUE(guidePostsSince(before).empty());
    EXPECT_EQ(guide->getGuideTag(), 2);

    // The middle of step 2's hole.
    tap({160, 299});
    EXPECT_EQ(guidePostsSince(before), std::vector<std::string>{"guide2"});
}

TEST_F(GuideLayerTest, APortraitThatIsNotInTheArtLeavesTheBubblesOwn)
{
    setScene(2, {talk(1, 7, 2, "hi"), talk(2)});
    GuideLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getRightTalk()->isVisible());
    // The portrait the layout gives the right bubble stays when the art has no frame for head 7.
    EXPECT_EQ(layer->getRightPic()->frameName(), "guide_2.png");
    EXPECT_EQ(layer->getrightLabel()->text(), "hi");
}

TEST_F(GuideLayerTest, Step13WithOneTalkPostsAndClosesAtOnceWithoutASavePoint)
{
    setScene(13, {talk(1)});
    guide->setGuideTag(13);
    const std::size_t before = mark();
    // open() isn't used here, because it would return null: the step has already ended when
    // showGuideLayer() comes back, though the call still reports success.
    ASSERT_TRUE(main->showGuideLayer());
    EXPECT_EQ(guidePostsSince(before), std::vector<std::string>{"guide32"});
    EXPECT_EQ(guide->getGuideTag(), 14);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(guide->getIsNextLayerShowGuide());
    // With two talks the same step saves 14, as its row in the tour says. Ending without a touch
    // moves the tag but writes nothing.
    EXPECT_EQ(saved(), std::nullopt);
}

TEST_F(GuideLayerTest, AClosingStepWithTwoTalksShowsBothThenSavesTheNextStep)
{
    setScene(92, {talk(1, 2, 1, "one"), talk(1, 2, 2, "two")});
    GuideLayer* layer = open(92);
    ASSERT_NE(layer, nullptr);
    // The second touch closes the overlay; the reference keeps the object until the end of the
    // test.
    eng::Ref<GuideLayer> keep(layer);
    EXPECT_EQ(layer->getLeftLabel()->text(), "one");
    // A point in the corner: a closing step has no highlight to aim at.
    tap({10, 10});
    EXPECT_EQ(layer->getrightLabel()->text(), "two");
    EXPECT_TRUE(layer->getRightTalk()->isVisible());
    EXPECT_NE(overlay(), nullptr);
    tap({10, 10});
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(guide->getGuideTag(), 93);
    EXPECT_EQ(saved(), 93);
}

TEST_F(GuideLayerTest, AClosingStepWithoutTalksEndsOnTheFirstTouch)
{
    // An empty list of talks leaves nothing to go through, so the first touch is also the last
    // one.
    setScene(95, {});
    GuideLayer* layer = open(95);
    ASSERT_NE(layer, nullptr);
    tap({10, 10});
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(guide->getGuideTag(), 96);
    EXPECT_EQ(saved(), 96);
}

TEST_F(GuideLayerTest, TheFanComesBackOnTheStepAfterOneWithoutIt)
{
    setScene(8, {talk(2)});
    GuideLayer* layer = open(8);
    ASSERT_NE(layer, nullptr);
    // Step 8 shows no fan, so the one found after the touch must have been made for step 9.
    EXPECT_EQ(layer->childByTag(105), nullptr);
    tap({160, 400});
    EXPECT_EQ(guide->getGuideTag(), 9);
    auto* fan = dynamic_cast<eng::Sprite*>(layer->childByTag(105));
    ASSERT_NE(fan, nullptr);
    // Step 9's frame (68 × 88 at (144, 175)): a third of its width right,
    // half its height down, moving 10 right and 10 down.
    EXPECT_NEAR(fan->positionX(), 144 + 68.0f / 3, 1e-3);
    // The starting point comes to about (166.67, 131).
    EXPECT_NEAR(fan->positionY(), 175 - 44, 1e-3);
    EXPECT_EQ(fan->zOrder(), 993);
    EXPECT_FALSE(fan->isFlippedY());
    // After 18 frames the fan has moved the full 10 points both ways, to about (176.67, 121).
    h.step(18);
    EXPECT_NEAR(fan->positionX(), 144 + 68.0f / 3 + 10, 1e-3);
    EXPECT_NEAR(fan->positionY(), 175 - 44 - 10, 1e-3);
}

// Columns: the step, the fan's position, its flips.
struct FanRow {
    std::string name;
    int step;
    // Where the fan stands when the step opens, before it has moved.
    eng::Point at;
    bool flipX;
    bool flipY;
};

class GuideFans : public GuideFixture, public ::testing::TestWithParam<FanRow> {};

TEST_P(GuideFans, PointAtTheHighlight)
{
    const FanRow& row = GetParam();
    setScene(row.step, {talk(2)});
    GuideLayer* layer = open(row.step);
    ASSERT_NE(layer, nullptr);
    auto* fan = dynamic_cast<eng::Sprite*>(layer->childByTag(105));
    ASSERT_NE(fan, nullptr);
    EXPECT_FLOAT_EQ(fan->positionX(), row.at.x);
    EXPECT_FLOAT_EQ(fan->positionY(), row.at.y);
    EXPECT_EQ(fan->isFlippedX(), row.flipX);
    // In these rows the fan is flipped vertically when it stands above the middle of its
    // highlight. In the third row it stands 35 below and is not.
    EXPECT_EQ(fan->isFlippedY(), row.flipY);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuideFans,
                         ::testing::Values(
                             // Circle B, 120 points wide, centred at (160, 45.3): 5/12 up and right.
                             FanRow{"bigCircle", 1, {160 + 50, 45.3f + 50}, false, true},
                             // The turn-over hole (76 × 80 at (105, 35)) lies low: raised to 65.
                             FanRow{"lowHoleIsRaised", 12, {105 + 76.0f / 3, 65}, false, true},
                             // The start button's frame (130 × 70 at (260, 77)) puts it past x
                             // 300: moved to 220.
                             FanRow{"rightHoleIsMovedLeft", 5, {220, 77 - 35}, true, false}),
                         eng::test::RowName());

TEST_F(GuideLayerTest, TheBubbleArrowTogglesEveryHalfSecond)
{
    setScene(2, {talk(1), talk(2)});
    GuideLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    // Two children of the bubble take part: the sprite with tag 302 changes its picture, and the
    // node with tag 301 moves up and down.
    auto* arrow = dynamic_cast<eng::Sprite*>(layer->getLeftTalk()->childByTag(302));
    eng::Node* bob = layer->getLeftTalk()->childByTag(301);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(bob, nullptr);
    // Taken before any time passes, so the test doesn't depend on where the layout puts the node.
    const float y = bob->positionY();
    h.advance(0.5);
    EXPECT_EQ(layer->getArrowPhase(), 2);
    EXPECT_EQ(arrow->frameName(), "arrow_06.png");
    // Phase 2 lowers the node by 5 points; phase 1 puts it back exactly, so the offset doesn't add
    // up over many turns.
    EXPECT_FLOAT_EQ(bob->positionY(), y - 5);
    h.advance(0.5);
    EXPECT_EQ(layer->getArrowPhase(), 1);
    EXPECT_EQ(arrow->frameName(), "arrow_05.png");
    EXPECT_FLOAT_EQ(bob->positionY(), y);
}

TEST_F(GuideLayerTest, TheExplanationPanelOfStep6IsRaisedOnTheTallScreen)
{
    // Only the device id is changed and the view keeps its size, so it is the id that decides
    // whether the panel is raised.
    DeviceModel::sharedDeviceModel()->setDeviceId(2);
    setScene(6, {});
    GuideLayer* layer = open(6);
    ASSERT_NE(layer, nullptr);
    eng::Node* panel = layer->childByTag(106);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->positionY(), 44);
    // The step explains and has nothing to press, so it has no fan.
    EXPECT_EQ(layer->childByTag(105), nullptr);
    std::vector<std::string> texts;
    for (eng::Node* box : panel->children()) {
        // The texts are labels inside the panel's framed boxes. Other children of the panel are
        // passed over.
        if (dynamic_cast<eng::NineSlice*>(box) == nullptr) continue;
        for (eng::Node* child : box->children()) {
            if (auto* label = dynamic_cast<eng::TextLabel*>(child)) texts.push_back(label->text());
        }
    }
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Compared with the configured texts, not with fixed words, so the wording may change freely.
    // The order of the boxes may not, as the texts are collected in child order.
    EXPECT_EQ(texts, (std::vector<std::string>{config->getText("guide_ex_1"), config->getText("guide_ex_2"),
                                               config->getText("guide_ex_3"), config->getText("guide_ex_4")}));
}

TEST_F(GuideLayerTest, TouchesWhileTheCurrentScreenSlidesDoNothing)
{
    setScene(2, {talk(2)});
    GuideLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
    ASSERT_NE(screen, nullptr);
    // The flag belongs to the screen under the overlay, not to the overlay itself.
    screen->setIsMoving(true);
    const std::size_t before = mark();
    tap({160, 299});
    EXPECT_TRUE(guidePostsSince(before).empty());
    EXPECT_EQ(guide->getGuideTag(), 2);
    screen->setIsMoving(false);
    tap({160, 299});
    // The mark was taken before the first touch, so a single entry also shows that the ignored
    // touch wasn't kept and carried out later.
    EXPECT_EQ(guidePostsSince(before), std::vector<std::string>{"guide2"});
}

TEST_F(GuideLayerTest, ABlankRestartShowsNothingAndSwallowsTouchesUntilTheNextRestart)
{
    setScene(63, {talk(2)});
    // Both steps need a scene: 63 for opening, 65 for the second restart, which has to show its
    // highlight.
    setScene(65, {talk(2)});
    GuideLayer* layer = open(63);
    ASSERT_NE(layer, nullptr);
    // The card draw's confirmation moves the tour on with a blank overlay.
    guide->setGuideTag(65);
    // Asks for one blank restart. reset() clears the flag as it uses it, which is why the second
    // reset() shows the step normally.
    guide->setIsNextLayerShowNothing(true);
    layer->reset();
    EXPECT_TRUE(layer->isShowingNothing());
    EXPECT_FALSE(guide->getIsNextLayerShowNothing());
    EXPECT_FALSE(layer->getMainMask()->isVisible());
    EXPECT_FALSE(layer->getRectangle()->isVisible());
    EXPECT_EQ(layer->childByTag(101), nullptr);
    // The overlay looks gone but still takes touches, so the player can't press anything
    // underneath before the tour goes on.
    EXPECT_TRUE(layer->isTouchRegistered());
    const std::size_t before = mark();
    tap({25, 454});  // step 65's button
    EXPECT_TRUE(guidePostsSince(before).empty());
    EXPECT_EQ(guide->getGuideTag(), 65);

    layer->reset();
    EXPECT_FALSE(layer->isShowingNothing());
    tap({25, 454});
    // One post, although the button was touched twice since the mark: the touch during the blank
    // state had no effect.
    EXPECT_EQ(guidePostsSince(before), std::vector<std::string>{"guide31"});
}

TEST_F(GuideLayerTest, TheUpgradeRestartsTwoSecondsLaterWithTouchesOffMeanwhile)
{
    setScene(83, {talk(2)});
    // Step 84 is the one that shows after the delay, so its scene has to exist before the press.
    setScene(84, {talk(1), talk(1)});
    GuideLayer* layer = open(83);
    ASSERT_NE(layer, nullptr);
    tap({260, 77});
    EXPECT_EQ(guide->getGuideTag(), 84);
    // The tag goes to 84 at once, but the save point is already 85.
    EXPECT_EQ(saved(), 85);
    EXPECT_FALSE(layer->isTouchRegistered());
    // The two waits lie on either side of the two seconds: 1.9 is still too early, and 1.9 + 0.2 =
    // 2.1 is past them.
    h.advance(1.9);
    EXPECT_FALSE(layer->getLeftTalk()->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(layer->isTouchRegistered());
    EXPECT_TRUE(layer->getLeftTalk()->isVisible());
}

TEST_F(GuideLayerTest, TheCardDetailCloseRemovesTheMainScenesDetail)
{
    setScene(73, {talk(2)});
    // A bare node with tag 980 takes the place of the card detail; the step finds it by that tag.
    main->add(eng::Node::create(), 990, 980);
    GuideLayer* layer = open(73);
    ASSERT_NE(layer, nullptr);
    tap({160, 100});
    // Step 73 posts nothing when it ends, so this removal is how its press shows, together with
    // the new tag.
    EXPECT_EQ(main->childByTag(980), nullptr);
    EXPECT_EQ(guide->getGuideTag(), 74);
}

// --- the second tutorial's overlay ---------------------------------------------

TEST_F(GuideLayerTest, TheSecondTutorialsOverlayOpensOnlyForAStepWithARecordAndDoesNothing)
{
    guide->setSuperGuideTag(1501);
    // Without a record for the tag the call reports false and must leave no empty overlay behind.
    EXPECT_FALSE(main->showSuperGuideLayer());
    EXPECT_EQ(main->childByTag(992), nullptr);
    SuperGuideData* step = SuperGuideData::create();
    step->setOpenLevel(0);
    ConfigDataModel::shareConfigDataModel()->getSuperGuideDict()->set(1501, step);
    ASSERT_TRUE(main->showSuperGuideLayer());
    // The overlay uses the same tag, 992, as the first tutorial's, so the cast is what tells the
    // two apart. Inside this test the name hides the fixture's overlay().
    auto* overlay = dynamic_cast<SuperGuideLayer*>(main->childByTag(992));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->zOrder(), 992);
    EXPECT_FALSE(overlay->isTouchRegistered());
    EXPECT_EQ(overlay->childCount(), 0u);
    EXPECT_EQ(overlay->getCurGuideData(), nullptr);
    // The fixture's destructor empties only the first tutorial's scenes, so this dictionary is
    // cleared here.
    ConfigDataModel::shareConfigDataModel()->getSuperGuideDict()->clear();
}

// --- pictures of the feature screens ------------------------------------------

// Columns: how the screen is opened, its picture.
struct PictureRow {
    std::string name;
    // Holds either a member function of the main scene or the result of switchTo(). Both are
    // called with the scene as their argument.
    std::function<void(MainGameController*)> open;
    int picture;
};

/// Opens a screen that no operation of the main scene names, from the
/// current one.
std::function<void(MainGameController*)> switchTo(const char* name, const char* file)
{
    // The lambda keeps the two pointers and not the text, so callers must pass strings that live
    // on, such as literals. If the current layer is no BaseLayer nothing happens, and the test
    // notices that no picture came up.
    return [name, file](MainGameController* main) {
        if (auto* current = dynamic_cast<BaseLayer*>(main->getCurLayer())) current->changeLayerWithAction(name, file);
    };
}

class GuidePictures : public GuideFixture, public ::testing::TestWithParam<PictureRow> {};

TEST_P(GuidePictures, AFeatureScreenShowsItsPictureTheFirstTimeOnly)
{
    const PictureRow& row = GetParam();
    // Looks through the scene again on each call, because pictures come and go between the checks.
    auto pictures = [this] {
        std::vector<GuidePicLayer*> out;
        for (eng::Node* child : main->children()) {
            if (auto* p = dynamic_cast<GuidePicLayer*>(child)) out.push_back(p);
        }
        return out;
    };
    row.open(main);
    h.advance(0.7);
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_TRUE(pictures()[0]->pictureNode(row.picture)->isVisible());
    EXPECT_TRUE(guide->getIsGuidePic(row.picture));
    // The first touch takes the picture away; what follows checks that seeing it once is enough.
    tap({160, 240});
    EXPECT_TRUE(pictures().empty());
    main->changeLayerToHome();
    h.advance(0.7);
    row.open(main);
    h.advance(0.7);
    EXPECT_TRUE(pictures().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, GuidePictures,
                         ::testing::Values(PictureRow{"trade", &MainGameController::changeLayerToTrade, 1},
                                           PictureRow{"pkSolo", &MainGameController::changeLayerToPkSolo, 3},
                                           PictureRow{"pkRob", &MainGameController::changeLayerToPkRob, 4},
                                           PictureRow{"musouList", &MainGameController::changeLayerToMusouList, 5},
                                           PictureRow{"musouPlayer", &MainGameController::changeLayerToMusouPlayer, 6},
                                           PictureRow{"guildList", switchTo("GuildListLayer", "guildListLayer.ccbi"),
                                                      7}),
                         eng::test::RowName());

// --- overlays at priority -146 -----------------------------------------------

TEST_F(GuideLayerTest, TheWaitOverlayPutUpAfterTheTutorialBlocksIt)
{
    setScene(2, {talk(2)});
    GuideLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    // The wait goes up after the tutorial. The priorities are equal, so the later one is asked
    // first and takes the touch.
    ASSERT_NE(main->showLoading("cmd210"), nullptr);
    h.step(1);
    const std::size_t before = mark();
    tap({160, 299});
    EXPECT_TRUE(guidePostsSince(before).empty());
    EXPECT_EQ(guide->getGuideTag(), 2);

    // The answer ends the wait: the tutorial takes touches again.
    eng::Notifications::shared().post("lcmd210");
    h.step(1);
    // Tag 1000 is the wait overlay; it must be gone before the next touch means anything.
    ASSERT_EQ(main->childByTag(1000), nullptr);
    tap({160, 299});
    EXPECT_EQ(guidePostsSince(before), std::vector<std::string>{"guide2"});
}

class GuideBannerTest : public GuideFixture, public ::testing::Test {
protected:
    /// A notice banner on the main scene, its touches on.
    InformLayer* banner()
    {
        // The banner shows what the model holds, so the notice is added before openOn() is called.
        InformModel::sharedInformModel()->addInform(eng::Text::create("Notice"), eng::Text::create("A notice"), 1);
        InformLayer* layer = InformLayer::openOn(main);
        h.step(1);
        return layer;
    }
    /// Leaves the hub for a screen of its own.
    void leaveTheHub()
    {
        main->changeLayerToTrade();
        h.advance(0.7);
        // The trade screen's tutorial picture is not part of this.
        for (eng::Node* child : std::vector<eng::Node*>(main->children())) {
            if (dynamic_cast<GuidePicLayer*>(child) != nullptr) child->detach();
        }
    }
    // The height at which the banner lies; a touch at this y lands in its band.
    float band(InformLayer* layer) { return layer->getMainNode()->positionY(); }
};

TEST_F(GuideBannerTest, OnTheHubTheTutorialGoesBeforeTheBanner)
{
    setScene(92, {talk(1, 2, 1, "one"), talk(1, 2, 2, "two")});
    InformLayer* notice = banner();
    ASSERT_NE(notice, nullptr);
    // On the hub the banner gets a priority of its own, so here the order of opening doesn't
    // matter: it is opened first and still comes second.
    EXPECT_EQ(notice->touchPriority(), InformLayer::kHubTouchPriority);
    GuideLayer* layer = open(92);
    ASSERT_NE(layer, nullptr);
    tap({160, band(notice)});
    EXPECT_TRUE(layer->getRightTalk()->isVisible());
    // Not consumed means that the touch never reached the banner, although it landed in its band.
    EXPECT_FALSE(notice->getConsumed());
}

TEST_F(GuideBannerTest, ElsewhereABannerOpenedAfterTheTutorialTakesItsBand)
{
    leaveTheHub();
    setScene(92, {talk(1, 2, 1, "one"), talk(1, 2, 2, "two")});
    // The order matters: the tutorial opens first and the banner second. The next test swaps the
    // two and expects the opposite.
    GuideLayer* layer = open(92);
    ASSERT_NE(layer, nullptr);
    InformLayer* notice = banner();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->touchPriority(), InformLayer::kTouchPriority);
    // With equal priorities only the order of registration decides who is asked first.
    EXPECT_EQ(notice->touchPriority(), layer->touchPriority());
    // In the band the banner, registered last, claims and swallows.
    tap({160, band(notice)});
    EXPECT_FALSE(layer->getRightTalk()->isVisible());
    EXPECT_TRUE(layer->getLeftTalk()->isVisible());
    // Outside it the banner claims nothing and the tutorial goes on.
    const float outside = band(notice) > 240 ? band(notice) - 120 : band(notice) + 120;
    tap({160, outside});
    EXPECT_TRUE(layer->getRightTalk()->isVisible());
}

TEST_F(GuideBannerTest, ElsewhereTheTutorialOpenedAfterTheBannerGoesFirst)
{
    leaveTheHub();
    setScene(92, {talk(1, 2, 1, "one"), talk(1, 2, 2, "two")});
    InformLayer* notice = banner();
    ASSERT_NE(notice, nullptr);
    // Opened last, so with the same priority it is asked before the banner and takes even a touch
    // in the banner's band.
    GuideLayer* layer = open(92);
    ASSERT_NE(layer, nullptr);
    tap({160, band(notice)});
    EXPECT_TRUE(layer->getRightTalk()->isVisible());
    EXPECT_FALSE(notice->getConsumed());
}

TEST_F(GuideLayerTest, TheWaitOverlayBlocksTheTutorialAwayFromTheHubToo)
{
    main->changeLayerToTrade();
    h.advance(0.7);
    // The trade screen puts up a tutorial picture of its own, which would take the first touch. It
    // is removed by way of a copy of the list, since detaching changes the original.
    for (eng::Node* child : std::vector<eng::Node*>(main->children())) {
        if (dynamic_cast<GuidePicLayer*>(child) != nullptr) child->detach();
    }
    setScene(2, {talk(2)});
    ASSERT_NE(open(2), nullptr);
    // The tutorial blocks the hub's wait in one test and this one repeats it on another screen,
    // where the banner's priority has been seen to differ.
    ASSERT_NE(main->showLoading("cmd211"), nullptr);
    const std::size_t before = mark();
    tap({160, 299});
    EXPECT_TRUE(guidePostsSince(before).empty());
    eng::Notifications::shared().post("lcmd211");
    h.step(1);
    tap({160, 299});
    EXPECT_EQ(guidePostsSince(before), std::vector<std::string>{"guide2"});
}

TEST_F(GuideLayerTest, NothingUnderTheOverlayGetsATouch)
{
    setScene(2, {talk(2)});
    ASSERT_NE(open(2), nullptr);
    // A handler below the overlay's priority.
    struct Counter : eng::Layer {
        int began = 0;
        // Counts the touch and claims it, so one that slipped through the overlay would show up in
        // the count.
        bool ccTouchBegan(eng::Touch*) override { return ++began, true; }
    };
    eng::Ref<Counter> under(eng::make<Counter>());
    under->setTouchMode(eng::TouchMode::OneByOne);
    // Smaller numbers are asked first, so -1 comes after the overlay's -146.
    under->setTouchPriority(-1);
    under->setTouchEnabled(true);
    main->add(under.get());
    tap({10, 10});
    // The first touch misses the highlight and the second one presses it. The overlay has to keep
    // both to itself, not just the one it acts on.
    tap({160, 299});
    EXPECT_EQ(under->began, 0);
}

}  // namespace
