// The other edition's prologue: the rising lines, the skip button shown by
// a tap, and one create-player screen whether skipped or left to run out.
#include <gtest/gtest.h>

#include "View/Login/CreatePlayerLayer.h"
#include "View/OtherSystems/MovieQXLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/BaseController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/game/GameTestEnv.h"
#include "util/StrokeUtil.h"

namespace {

// Runs a MovieQXLayer in a started scene and checks its timed lines, its skip button and its
// hand-over. SetUp adds the layer and runs one frame, and the tests then advance the clock to just
// before and just after each expected change. Unlike the other movie, this layer stays in place
// and takes the create-player screen as its own child, so createScreens looks under the movie.
class MovieQX : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        movie = eng::LayoutReader().readAs<MovieQXLayer>("movieQXLayer.ccbi");
        ASSERT_NE(movie, nullptr);
        scene->add(movie);
        h.step(1);
    }
    int createScreens() const
    {
        int n = 0;
        for (eng::Node* child : movie->children()) n += dynamic_cast<CreatePlayerLayer*>(child) != nullptr ? 1 : 0;
        return n;
    }
    eng::Sprite* lineSprite(int i) const
    {
        eng::Node* line = movie->_textNode->children().at(static_cast<std::size_t>(i));
        // Returns null unless the line has exactly one child and that child is a sprite; at()
        // above throws for an index past the last line.
        return line->childCount() == 1 ? dynamic_cast<eng::Sprite*>(line->children()[0]) : nullptr;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    BaseController* scene = nullptr;
    MovieQXLayer* movie = nullptr;
};

TEST_F(MovieQX, TwelveLinesRiseOneEveryTwoSeconds)
{
    ASSERT_EQ(movie->_textNode->childCount(), 12u);
    eng::Sprite* fourth = lineSprite(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->isFlippedY());
    EXPECT_EQ(fourth->opacity(), 0);
    // The fourth line waits for three others at two seconds each, so it is still clear just before
    // second 6.
    h.advance(5.9);
    EXPECT_EQ(fourth->opacity(), 0);
    // Now at 7.6 seconds, just past the end of the fade-in at 6 + 1.5 = 7.5.
    h.advance(1.7);
    EXPECT_EQ(fourth->opacity(), 255);
    EXPECT_GT(movie->_textNode->children()[3]->positionY(), -100);
    h.advance(15.0);  // 6 + 1.5 + 13 + 1.5 s
    EXPECT_EQ(fourth->opacity(), 0);
}

TEST_F(MovieQX, ATapShowsTheSkipButtonForThreeSeconds)
{
    EXPECT_FALSE(movie->_skipNode->isVisible());
    h.step(h.tap(100, 100));
    EXPECT_TRUE(movie->_skipNode->isVisible());
    h.advance(2.0);
    h.step(h.tap(100, 100));
    // Four seconds after the first tap the button is still there, so the second tap restarted the
    // three seconds. The next 1.1 brings it to 3.1 since that tap.
    h.advance(2.0);
    EXPECT_TRUE(movie->_skipNode->isVisible());
    h.advance(1.1);
    EXPECT_FALSE(movie->_skipNode->isVisible());
}

TEST_F(MovieQX, SkippingAddsTheCreatePlayerScreenOnceAndTheTimerNoMore)
{
    h.advance(5.0);
    ASSERT_TRUE(eng::test::fireSelector(movie, "onClickSkip"));
    EXPECT_EQ(createScreens(), 1);
    EXPECT_TRUE(movie->isSkipped());
    // Reaches second 45, past the automatic skip at 40, which must not add a second screen.
    h.advance(40.0);
    EXPECT_EQ(createScreens(), 1);
}

TEST_F(MovieQX, LeftAloneItSkipsAfterFortySeconds)
{
    h.advance(39.9);
    EXPECT_EQ(createScreens(), 0);
    h.advance(0.2);
    EXPECT_EQ(createScreens(), 1);
}

}  // namespace
