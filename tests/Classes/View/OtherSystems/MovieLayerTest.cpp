// The opening movie on the stepped clock: its steps untouched, the taps
// that jump to the next scene, the final rise by device, and the hand-over
// to the create-player screen (once, or back to the title when that screen
// cannot be read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Login/CreatePlayerLayer.h"
#include "View/OtherSystems/MovieLayer.h"
#include "engine/audio/Audio.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/DeviceModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/ShatteredSprite.h"

namespace {

// Plays a MovieLayer inside a BaseController scene and checks its step counter, tick, visible
// nodes and recorded music. Each test starts from the fixture's fresh layer, moves it on with
// h.step, h.advance or tap(), then reads getStep and getTick. Tests about later scenes first get
// there by untilStep, which lets the clock run, or by tapToStep28, which jumps. At the hand-over
// the movie leaves its parent, so the create-player screen is looked for among the scene's
// children.
class Movie : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        movie = eng::LayoutReader().readAs<MovieLayer>("movieLayer.ccbi");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // movie.
        ASSERT_NE(movie, nullptr);
        scene->add(movie);
        // Holds the layer after it leaves the scene, because tests still call movie->parent() once
        // the hand-over has happened.
        keep = movie;
    }
    /// Steps until the movie reached `step` (bounded).
    bool untilStep(int step)
    {
        // The 6000-frame limit keeps a stuck movie from hanging the run. The loop stops at or past
        // the wanted step, so a true result does not mean the step is exactly that one.
        for (int frame = 0; frame < 100 * 60 && movie->getStep() < step; ++frame) h.step(1);
        return movie->getStep() >= step;
    }
    void tap() { h.step(h.tap(160, 240)); }
    int createScreens() const
    {
        int n = 0;
        // Counts rather than stopping at the first match, so a second screen added by mistake
        // shows up as 2.
        for (eng::Node* child : scene->children()) n += dynamic_cast<CreatePlayerLayer*>(child) != nullptr ? 1 : 0;
        return n;
    }
    std::vector<std::string> music() const
    {
        std::vector<std::string> files;
        // Keeps the order of the calls and drops every operation except playMusic.
        for (const eng::AudioCall& call : eng::Audio::shared().calls()) {
            if (call.op == "playMusic") files.push_back(call.file);
        }
        return files;
    }
    /// Taps through to step 28 (each tap starts the next scene).
    void tapToStep28()
    {
        // Stops at ten taps even if the jumps stop working, so a caller that needs step 28 has to
        // check it. The frame before each tap gives the layer time to run first.
        for (int taps = 0; taps < 10 && movie->getStep() < 28; ++taps) {
            h.step(1);
            tap();
        }
    }

    // Members are destroyed in reverse order: keep lets go of the movie first, then env goes, and
    // the harness last.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    BaseController* scene = nullptr;
    MovieLayer* movie = nullptr;
    eng::Ref<MovieLayer> keep;
};

TEST_F(Movie, TheStepTableHasItsTwentyEightSeconds)
{
    int ones = 0;
    // The entries are unsigned, so a sum of 28 together with the 28 seconds found to be 1 below
    // proves that every other entry is 0.
    for (unsigned char at : MovieLayer::kMovieStepTicks) ones += at;
    EXPECT_EQ(ones, 28);
    for (int second : {0,  22, 26, 28, 29, 33, 37, 38, 39, 43, 44, 49, 50, 51,
                       57, 58, 62, 63, 64, 68, 69, 76, 80, 85, 86, 87, 89, 90}) {
        EXPECT_EQ(MovieLayer::kMovieStepTicks[second], 1) << second;
    }
}

TEST_F(Movie, UntouchedItPlaysToTheEndAndHandsOverOnce)
{
    h.step(1);
    EXPECT_FALSE(movie->_node0->isVisible());
    EXPECT_EQ(movie->getStep(), 0);
    // The tick at one second plays entry 0 of the table, which makes step 1. Entry 22 is therefore
    // due 22 seconds after this point, not 21.
    h.advance(1.0);
    EXPECT_EQ(movie->getStep(), 1);
    EXPECT_TRUE(movie->_node1->isVisible());
    EXPECT_EQ(movie->_story1->opacity(), 0);
    h.advance(22.0);  // second 22: the burst
    EXPECT_EQ(movie->getStep(), 2);
    EXPECT_NE(dynamic_cast<eng::Particles*>(movie->childByTag(MovieLayer::kParticleTag)), nullptr);
    h.advance(4.0);  // second 26: the opening picture shatters
    EXPECT_EQ(movie->getStep(), 3);
    EXPECT_FALSE(movie->_node0->isVisible());
    bool shattered = false;
    for (eng::Node* child : movie->children())
        shattered = shattered || dynamic_cast<ShatteredSprite*>(child) != nullptr;
    EXPECT_TRUE(shattered);

    ASSERT_TRUE(untilStep(15));
    for (eng::Sprite* mark : {movie->_o1, movie->_o2, movie->_o3, movie->_o4, movie->_o5})
        EXPECT_TRUE(mark->isVisible());
    // Step 16 is asked for but 17 is found: both steps pass within a single frame, so no test can
    // stop at 16.
    ASSERT_TRUE(untilStep(16));
    EXPECT_EQ(movie->getStep(), 17);  // step 17 has nothing of its own
    // The step table has no entry between seconds 44 and 49, and this wait relies on that gap.
    h.advance(3.0);
    EXPECT_EQ(movie->getStep(), 17);
    ASSERT_TRUE(untilStep(18));
    // untilStep also accepts a later step, so the exact value needs its own check.
    EXPECT_EQ(movie->getStep(), 18);

    ASSERT_TRUE(untilStep(37));
    // Step 37 only starts the end of the movie; the two extra frames let the hand-over finish
    // before the scene is inspected.
    h.step(2);
    EXPECT_EQ(movie->parent(), nullptr);
    EXPECT_EQ(createScreens(), 1);
    h.advance(2.0);
    EXPECT_EQ(createScreens(), 1);
    // Comparing the whole list catches a track that is missing, repeated or out of order, and puts
    // the title music last.
    EXPECT_EQ(music(), (std::vector<std::string>{"movieS0T1.m4a", "movieS1T1.m4a", "movieS1T2.m4a", "movieS1T3.m4a",
                                                 "movieS2T2.m4a", "movieS2T3.m4a", "movieS2T4.m4a", "movieS3T1.m4a",
                                                 "movieS3T2.m4a", "movieS4T1.m4a", "bgm1.m4a"}));
}

// Columns: the step the movie has reached, and step and tick right after
// the tap (the tap runs the next scene's first step at once).
struct TapRow {
    std::string name;
    int atStep;
    int stepAfter;
    // The tick already points at the next table entry. In the opening row, entry 28 is the fourth
    // 1 in the table, so the tap ends on step 4 with tick 29.
    int tickAfter;
};

class MovieTaps : public Movie, public ::testing::WithParamInterface<TapRow> {};

TEST_P(MovieTaps, JumpToTheNextScene)
{
    // The movie gets here by the clock and not by earlier taps, so each row tests one jump alone.
    ASSERT_TRUE(untilStep(GetParam().atStep));
    tap();
    EXPECT_EQ(movie->getStep(), GetParam().stepAfter);
    EXPECT_EQ(movie->getTick(), GetParam().tickAfter);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MovieTaps,
                         ::testing::Values(TapRow{"opening", 1, 4, 29}, TapRow{"first_talks", 5, 7, 38},
                                           TapRow{"battle", 9, 15, 44}, TapRow{"chapter_two", 17, 19, 51},
                                           TapRow{"second_talks", 19, 21, 58},
                                           TapRow{"before_chapter_three", 21, 24, 64},
                                           TapRow{"chapter_three", 24, 26, 64}, TapRow{"third_talks", 26, 28, 69}),
                         eng::test::RowName());

TEST_F(Movie, ATapBeforeTheFirstChapterRemovesTheOpeningPictureUnbroken)
{
    ASSERT_TRUE(untilStep(1));
    h.advance(3.0);
    // Watches the node without keeping it alive. It turns null only when the picture is really
    // destroyed, not merely taken out of the tree.
    eng::WeakRef<eng::Node> opening(movie->_node0);
    tap();
    EXPECT_EQ(movie->getStep(), 4);
    h.step(1);
    EXPECT_EQ(opening.get(), nullptr);
    EXPECT_EQ(movie->_node0, nullptr);
    EXPECT_FALSE(movie->_start1->isVisible());
    // Neither timer may outlive the jump, or it would keep firing during the 30 seconds below.
    EXPECT_FALSE(movie->hasTimer(&MovieLayer::timeLineAction));
    EXPECT_FALSE(movie->hasTimer(&MovieLayer::shakeAction3));
    // Left alone, the picture shatters at second 26, so 30 seconds would also reveal a shatter
    // that was only delayed.
    h.advance(30.0);
    for (eng::Node* child : movie->children()) EXPECT_EQ(dynamic_cast<ShatteredSprite*>(child), nullptr);
}

TEST_F(Movie, ATapDuringTheBattleLeavesTheUnshownMarksHidden)
{
    ASSERT_TRUE(untilStep(9));
    tap();
    EXPECT_EQ(movie->getStep(), 15);
    // In untouched play all five marks are visible by step 15. After a tap the same step leaves
    // them hidden, so the step number alone does not tell what is on screen.
    for (eng::Sprite* mark : {movie->_o1, movie->_o2, movie->_o3, movie->_o4, movie->_o5})
        EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(movie->hasTimer(&MovieLayer::specialAction2));
    EXPECT_TRUE(movie->_node2->isVisible());
}

TEST_F(Movie, TheLinesBlinkInTurn)
{
    ASSERT_TRUE(untilStep(8));
    h.step(1);
    // The count is compared with this starting value because blinking may have begun before the
    // test looks.
    const int blink = movie->getBlink();
    h.advance(0.16);
    EXPECT_EQ(movie->getBlink(), blink + 1);
    const bool odd = movie->getBlink() % 2 != 0;
    EXPECT_EQ(movie->_line1->isVisible(), odd);
    EXPECT_EQ(movie->_line3->isVisible(), odd);
    EXPECT_EQ(movie->_line2->isVisible(), !odd);
    EXPECT_EQ(movie->_line4->isVisible(), !odd);
}

TEST_F(Movie, FromStepTwentyEightATapLeavesWithTheTitleMusic)
{
    tapToStep28();
    ASSERT_EQ(movie->getStep(), 28);
    tap();
    EXPECT_EQ(movie->parent(), nullptr);
    EXPECT_EQ(createScreens(), 1);
    ASSERT_FALSE(music().empty());
    EXPECT_EQ(music().back(), "bgm1.m4a");
    // music() gives only file names, so the calls are walked again to reach the loop flag of the
    // last track.
    const eng::AudioCall* last = nullptr;
    for (const eng::AudioCall& call : eng::Audio::shared().calls()) {
        if (call.op == "playMusic") last = &call;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->loop);
}

// Columns: device id, the final rise and the second groups' move.
struct RiseRow {
    std::string name;
    int deviceId;
    float rise;
    float groups;
};

class MovieRise : public Movie, public ::testing::WithParamInterface<RiseRow> {};

TEST_P(MovieRise, DependsOnTheScreen)
{
    // SetUp has already loaded the movie, so this works only because the layer reads the device id
    // later than its loading.
    DeviceModel::sharedDeviceModel()->setDeviceId(GetParam().deviceId);
    tapToStep28();
    // The last five steps must come from the clock, since a tap at step 28 would leave the movie.
    ASSERT_TRUE(untilStep(33));
    h.advance(0.6);
    EXPECT_FLOAT_EQ(movie->_nodeU7->positionY(), GetParam().rise);
    // This picture rests at 200 and gets the same rise: 200 + 324 = 524 on the tall screen, 200 +
    // 280 = 480 on the other.
    EXPECT_FLOAT_EQ(movie->_story3->positionY(), 200 + GetParam().rise);
    EXPECT_FLOAT_EQ(movie->_nodeU10->positionY(), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(Devices, MovieRise,
                         ::testing::Values(RiseRow{"tall_screen", 2, 324, -44},
                                           RiseRow{"the_screen_in_use", 1, 280, 0}),
                         eng::test::RowName());

TEST_F(Movie, WithoutTheCreatePlayerScreenThePlayerGoesBackToTheTitle)
{
    eng::test::LayoutFolder broken;
    // The broken layout must be in place before the last tap, which is when the create-player
    // screen gets loaded.
    broken.write("createPlayerLayer", "{ not json");
    tapToStep28();
    tap();
    EXPECT_EQ(movie->parent(), nullptr);
    EXPECT_EQ(createScreens(), 0);
    h.advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuController*>(eng::SceneRunner::shared().runningScene()), nullptr);
}

}  // namespace
