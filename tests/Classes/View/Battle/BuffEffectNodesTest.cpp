// The buff animations after stepped frames: the sparks of buff 2 out of
// step, the endless loop of buff 5, the turning wheels of buff 7, the
// drifting lights of buff 8, the still pictures, and one cached animation
// shared by two cards.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "View/Battle/BuffEffect2Node.h"
#include "View/Battle/BuffEffect3Node.h"
#include "View/Battle/BuffEffect5Node.h"
#include "View/Battle/BuffEffect7Node.h"
#include "View/Battle/BuffEffect8Node.h"
#include "View/Battle/BuffEffectFactory.h"
#include "engine/draw/Animations.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "util/GameConstants.h"

namespace {

std::string frameName(int res, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "effres_%02d_%02d.png", res, frame);
    return name;
}

class BuffEffectFixture {
protected:
    BuffEffectFixture()
    {
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        h.step();
        folder.writeFile("effect.png", eng::test::pngBytes(64, 64));
        for (int res = 1; res <= 8; ++res) {
            for (int frame = 1; frame <= 8; ++frame) {
                eng::SpriteFrames::shared().add(eng::Frame::create("effect.png", eng::Rect(0, 0, 8, 8)),
                                                frameName(res, frame));
            }
        }
    }
    /// The node of buff `res`, on the scene, shown and started.
    BuffEffectBaseNode* started(int res)
    {
        BuffEffectBaseNode* node = BuffEffectFactory::getBuffEffect(res);
        scene->add(node);
        node->show();
        node->effectAction();
        return node;
    }
    static eng::Sprite* sprite(BuffEffectBaseNode* node, std::size_t index)
    {
        return static_cast<eng::Sprite*>(node->children()[index]);
    }
    static bool showsFrame(eng::Sprite* sprite, int res, int frame)
    {
        return sprite->frame() != nullptr && sprite->frame()->name() == frameName(res, frame);
    }

    eng::test::Harness h;
    eng::test::LayoutFolder folder;
    eng::Scene* scene = nullptr;
};

class BuffEffectNodes : public BuffEffectFixture, public ::testing::Test {};

TEST_F(BuffEffectNodes, BuffTwosSparksStartOneAfterAnotherAndDriftApart)
{
    BuffEffectBaseNode* node = started(2);
    ASSERT_EQ(node->childCount(), 5u);
    EXPECT_TRUE(showsFrame(sprite(node, 0), 2, 1));
    EXPECT_FLOAT_EQ(sprite(node, 2)->scale(), 0.6f);
    EXPECT_EQ(sprite(node, 3)->position(), (eng::Point{20, 11}));
    h.step(3);  // 0.05 s: only the first spark plays (its second frame, "03")
    EXPECT_TRUE(showsFrame(sprite(node, 1), 2, 3));
    for (std::size_t k = 2; k <= 4; ++k) EXPECT_EQ(sprite(node, k)->frame(), nullptr) << k;
    h.step(6);  // 0.15 s: the second has begun 0.1 s later
    EXPECT_TRUE(showsFrame(sprite(node, 2), 2, 3));
    EXPECT_EQ(sprite(node, 3)->frame(), nullptr);
    h.step(12);  // 0.35 s: the fourth too; the first rests after its 7 frames
    EXPECT_TRUE(showsFrame(sprite(node, 4), 2, 3));
    EXPECT_TRUE(showsFrame(sprite(node, 1), 2, 8));
    // Second cycles: the first spark restarts at 1.233 s, the second only
    // at 1.433 s (its own wait again), though they started 0.1 s apart.
    h.step(54);  // 1.25 s
    EXPECT_TRUE(showsFrame(sprite(node, 1), 2, 2));
    EXPECT_TRUE(showsFrame(sprite(node, 2), 2, 8));
    h.step(12);  // 1.45 s
    EXPECT_TRUE(showsFrame(sprite(node, 2), 2, 2));
}

TEST_F(BuffEffectNodes, BuffFiveLoopsItsThreeFramesForEver)
{
    BuffEffectBaseNode* node = started(5);
    h.step();
    EXPECT_TRUE(showsFrame(sprite(node, 0), 5, 1));
    h.step(4);  // 1/15 s
    EXPECT_TRUE(showsFrame(sprite(node, 0), 5, 2));
    h.step(8);  // past 0.2 s: the second loop
    EXPECT_TRUE(showsFrame(sprite(node, 0), 5, 1));
    h.advance(60);
    EXPECT_FALSE(h.runningActions(sprite(node, 0)).empty());
}

TEST_F(BuffEffectNodes, BuffSevensWheelsTurnBothWaysAndEveryOtherIsFlipped)
{
    BuffEffectBaseNode* node = started(7);
    ASSERT_EQ(node->childCount(), 7u);
    h.step(9);  // 0.15 s: half a turn
    for (std::size_t k = 0; k < 7; ++k) {
        eng::Sprite* wheel = sprite(node, k);
        EXPECT_NEAR(wheel->rotation(), k % 2 == 0 ? 180 : -180, 0.5) << k;
        EXPECT_EQ(wheel->isFlippedY(), k % 2 == 1) << k;
        EXPECT_TRUE(showsFrame(wheel, 7, 1));
    }
    EXPECT_FLOAT_EQ(sprite(node, 2)->scale(), 1.0f);
    EXPECT_EQ(sprite(node, 4)->position(), (eng::Point{21, 34}));
}

TEST_F(BuffEffectNodes, BuffEightsLightsDriftAndGoBackToTheirStarts)
{
    BuffEffectBaseNode* node = started(8);
    eng::Sprite* up = sprite(node, 1);
    eng::Sprite* down = sprite(node, 2);
    EXPECT_TRUE(showsFrame(up, 8, 2));
    h.step(30);  // 0.5 s: the upper light halfway and fully lit
    EXPECT_NEAR(up->positionX(), 21.5f, 0.01);
    EXPECT_NEAR(up->positionY(), 29.5f, 0.01);
    EXPECT_GE(up->opacity(), 254);
    h.step(6);  // 0.6 s: the lower light halfway
    EXPECT_NEAR(down->positionX(), -21.5f, 0.01);
    EXPECT_NEAR(down->positionY(), -27.5f, 0.01);
    h.step(24);  // 1.0 s: the upper light's path ends and it is put back
    EXPECT_EQ(up->position(), (eng::Point{14, 43}));
    EXPECT_LE(up->opacity(), 1);
    h.step(12);  // 1.2 s: the lower one too
    EXPECT_EQ(down->position(), (eng::Point{-29, -14}));
    h.step(18);  // 1.5 s: the upper light halfway along its second path
    EXPECT_NEAR(up->positionX(), 21.5f, 0.01);
}

TEST_F(BuffEffectNodes, TwoCardsWithOneBuffShareTheCachedAnimationAndRunTheirOwn)
{
    BuffEffectBaseNode* first = started(3);
    eng::Animations& cache = eng::Animations::shared();
    eng::FrameAnimation* loop = cache.find(kBr3_1);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->frameCount(), 6u);
    const std::size_t cached = cache.size();
    BuffEffectBaseNode* second = started(3);
    EXPECT_EQ(cache.size(), cached);
    EXPECT_EQ(cache.find(kBr3_1), loop);
    std::vector<eng::Action*> mine = h.runningActions(sprite(first, 0));
    std::vector<eng::Action*> theirs = h.runningActions(sprite(second, 0));
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_NE(mine[0], theirs[0]);
}

// Columns: a buff animation that is a still picture.
struct StillRow {
    std::string name;
    int res;
};

class BuffEffectStill : public BuffEffectFixture, public ::testing::TestWithParam<StillRow> {};

TEST_P(BuffEffectStill, StartsNoAction)
{
    BuffEffectBaseNode* node = started(GetParam().res);
    h.step(10);
    ASSERT_EQ(node->childCount(), 1u);
    EXPECT_TRUE(h.runningActions(node).empty());
    EXPECT_TRUE(h.runningActions(sprite(node, 0)).empty());
    EXPECT_TRUE(showsFrame(sprite(node, 0), GetParam().res, 1));
}

INSTANTIATE_TEST_SUITE_P(Still, BuffEffectStill,
                         ::testing::Values(StillRow{"One", 1}, StillRow{"Four", 4}, StillRow{"Six", 6}),
                         eng::test::RowName());

}  // namespace
