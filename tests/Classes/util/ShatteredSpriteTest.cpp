// The shatter effect on a node in a running scene: piece counts, grids
// beyond the arrays, the staged launch with gravity, the floor, the fade and
// the removal, and the random helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "util/ShatteredSprite.h"

namespace {

class Shatter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Launches and splits draw random numbers, so a fixed seed makes each run repeat.
        h.seed(12345);
        folder.writeFile("piece.png", eng::test::pngBytes(50, 70));
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        picture = eng::Node::create();
        // The effect takes its size from the node, not from the 50 by 70 picture inside it, so
        // this must be set.
        picture->setContentSize(eng::Size(100, 140));
        eng::Sprite* face = eng::Sprite::create("piece.png");
        face->setPosition(50, 70);
        picture->add(face);
        scene->add(picture);
    }
    // Builds the effect from the picture and puts it in the running scene, so h.step() drives it.
    // Returns null when no effect could be made, which callers have to check.
    ShatteredSprite* shatter(int gx, int gy, int percent, bool launchAll)
    {
        ShatteredSprite* effect =
            ShatteredSprite::shatterWithMovieNode(picture, gx, gy, 1.0f, 0.02f, false, percent, launchAll);
        if (effect != nullptr) {
            effect->setPosition(160, 240);
            scene->add(effect);
        }
        return effect;
    }
    // Counts pieces with any speed; waiting pieces and those resting below the floor count as
    // still.
    int moving(const ShatteredSprite& effect) const
    {
        int n = 0;
        for (int i = 0; i < effect.getNumTriangles(); ++i) n += effect.velocityAt(i) != eng::Point() ? 1 : 0;
        return n;
    }

    eng::test::Harness h;
    eng::test::LayoutFolder folder;
    eng::Scene* scene = nullptr;
    eng::Node* picture = nullptr;
};

// Columns: grid, pieces built.
struct GridRow {
    std::string name;
    int gridX;
    int gridY;
    int pieces;
};

class ShatterGrid : public Shatter, public ::testing::WithParamInterface<GridRow> {};

TEST_P(ShatterGrid, BuildsTwoPiecesPerCellWithinTheArrays)
{
    ShatteredSprite* effect = shatter(GetParam().gridX, GetParam().gridY, 10, true);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getNumTriangles(), GetParam().pieces);
    EXPECT_LE(effect->getNumTriangles(), ShatteredSprite::kMaxTriangles);
    EXPECT_EQ(effect->contentSize(), eng::Size(100, 140));
    // Every piece lies inside the picture and its centre is its corners' mean.
    for (int i = 0; i < effect->getNumTriangles(); ++i) {
        const ShatteredSprite::Triangle& t = effect->vertexAt(i);
        // Corners are relative to the picture, so they range over its 100 by 140 size and not over
        // the effect's place in the scene.
        for (const eng::Point& p : t.corners) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 100);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 140);
        }
        EXPECT_NEAR(effect->centerAt(i).x, (t.corners[0].x + t.corners[1].x + t.corners[2].x) / 3, 1e-3);
    }
}

// Each cell gives two pieces: 5 × 7 × 2 = 70. Columns and rows are each held between 1 and 8, so
// 100 by 1 becomes 8 × 1 × 2 = 16, and 0 by −4 becomes a single cell with 2 pieces.
INSTANTIATE_TEST_SUITE_P(Grids, ShatterGrid,
                         ::testing::Values(GridRow{"movie_grid", 5, 7, 70}, GridRow{"largest", 8, 8, 128},
                                           GridRow{"wider_than_the_arrays", 9, 9, 128},
                                           GridRow{"far_too_many_columns", 100, 1, 16}, GridRow{"no_cells", 0, -4, 2}),
                         eng::test::RowName());

TEST_F(Shatter, StagedPiecesLaunchWithinTheFirstFifthOfASecondThenFadeAndGo)
{
    ShatteredSprite* effect = shatter(5, 7, 10, false);
    ASSERT_NE(effect, nullptr);
    effect->setGravity(eng::Point(0, -0.5f));
    EXPECT_TRUE(effect->isStaged());
    EXPECT_EQ(moving(*effect), 0);
    // The effect removes itself from the scene at the end, and this reference keeps it alive for
    // the checks after that.
    eng::Ref<ShatteredSprite> keep(effect);

    h.step(2);  // added in frame 1, first update in frame 2
    const int afterFirst = moving(*effect);
    EXPECT_GT(afterFirst, 0);
    EXPECT_LT(afterFirst, 70);
    // Launched pieces fall: no sideways speed without launchAll.
    for (int i = 0; i < effect->getNumTriangles(); ++i) EXPECT_EQ(effect->velocityAt(i).x, 0);

    int frames = 0;
    // The frame limit ends the loop if the effect's clock should stand still. The count runs on
    // into the fade loop below.
    while (effect->elapsed() <= ShatteredSprite::kLaunchAllSeconds && frames < 30) {
        h.step(1);
        ++frames;
    }
    for (int i = 0; i < effect->getNumTriangles(); ++i) {
        // Pieces below the floor have already stopped, so they are left out.
        if (effect->centerAt(i).y >= ShatteredSprite::kFloorY) EXPECT_NE(effect->velocityAt(i), eng::Point()) << i;
    }

    while (effect->elapsed() <= ShatteredSprite::kFadeAfterSeconds && frames < 60) {
        h.step(1);
        ++frames;
    }
    // Fading goes in steps of 20 from 255. The new alpha is computed one frame before the pieces'
    // colours take it, hence 235 here beside a colour of 255.
    EXPECT_EQ(effect->fadeAlpha(), 235);
    EXPECT_EQ(effect->colorAt(0, 0).a, 255);
    h.step(1);
    EXPECT_EQ(effect->colorAt(0, 0).a, 235);
    // Ten steps after 235 the alpha is 35, and the effect is still in the scene.
    h.step(9);
    EXPECT_EQ(effect->fadeAlpha(), 35);
    EXPECT_EQ(effect->parent(), scene);
    // One more step would give 15; the colours show 35 and the effect leaves its parent in this
    // same frame.
    h.step(1);
    EXPECT_EQ(effect->colorAt(0, 0).a, 35);
    EXPECT_EQ(effect->parent(), nullptr);
}

TEST_F(Shatter, WithoutGravityLaunchedPiecesDriftAtConstantSpeed)
{
    ShatteredSprite* effect = shatter(5, 7, 10, true);
    ASSERT_NE(effect, nullptr);
    // Enough frames for the launch stage to be over, so piece 3 has its speed before it is
    // sampled.
    h.step(20);
    const eng::Point v = effect->velocityAt(3);
    ASSERT_NE(v, eng::Point());
    h.step(2);
    EXPECT_EQ(effect->velocityAt(3), v);
}

TEST_F(Shatter, APieceBelowTheFloorStopsMoving)
{
    ShatteredSprite* effect = shatter(1, 2, 10, false);
    ASSERT_NE(effect, nullptr);
    // Much stronger than in the staged test, so that some piece drops below the floor within the
    // 20 frames allowed.
    effect->setGravity(eng::Point(0, -6));
    int piece = -1;
    for (int frame = 0; frame < 20 && piece < 0; ++frame) {
        h.step(1);
        for (int i = 0; i < effect->getNumTriangles(); ++i) {
            if (effect->centerAt(i).y < ShatteredSprite::kFloorY) piece = i;
        }
    }
    ASSERT_GE(piece, 0);
    const eng::Point resting = effect->centerAt(piece);
    // Held as a copy, so a later move of the piece would show as a difference.
    const ShatteredSprite::Triangle corners = effect->vertexAt(piece);
    h.step(3);
    EXPECT_EQ(effect->centerAt(piece), resting);
    EXPECT_EQ(effect->vertexAt(piece).corners[1], corners.corners[1]);
}

TEST(ShatterRandom, StaysWithinItsRange)
{
    eng::test::Harness h;
    h.seed(7);
    EXPECT_EQ(ShatteredSprite::randf(3, 0), 3);
    // A float can tell 3.00001 from 3, so the exact result means that a tiny spread counts as
    // none.
    EXPECT_EQ(ShatteredSprite::randf(3, 0.00001f), 3);
    for (int i = 0; i < 2000; ++i) {
        const float r = ShatteredSprite::randf(0, 1);
        // The lower end is included and the upper one is not.
        EXPECT_GE(r, -1.0f);
        EXPECT_LT(r, 1.0f);
    }
}

TEST_F(Shatter, ANodeWithoutSizeGivesNoEffect)
{
    picture->setContentSize(eng::Size(0, 0));
    EXPECT_EQ(shatter(5, 7, 10, true), nullptr);
}

// Compares corner by corner in order, so the same triangle listed from another corner counts as
// different.
bool sameCorners(const ShatteredSprite::Triangle& a, const ShatteredSprite::Triangle& b)
{
    return a.corners[0] == b.corners[0] && a.corners[1] == b.corners[1] && a.corners[2] == b.corners[2];
}

eng::Point midpoint(eng::Point a, eng::Point b)
{
    return (a + b) * 0.5f;
}

// A cut piece k is (M, second, third) and the new piece right after it is
// (first, second, M), M the midpoint of first and third.
void expectCutAlike(const ShatteredSprite::Triangle& cut, const ShatteredSprite::Triangle& added)
{
    // Shared corners are copied and must match exactly, while the midpoint is computed again here
    // and gets a tolerance.
    EXPECT_EQ(cut.corners[1], added.corners[1]);
    EXPECT_EQ(added.corners[2], cut.corners[0]);
    const eng::Point mid = midpoint(added.corners[0], cut.corners[2]);
    EXPECT_NEAR(cut.corners[0].x, mid.x, 1e-4);
    EXPECT_NEAR(cut.corners[0].y, mid.y, 1e-4);
}

TEST_F(Shatter, SplittingAddsOnePieceAFrameRightAfterTheCutOneUpTo127)
{
    ShatteredSprite* effect = shatter(5, 7, 0, false);
    ASSERT_NE(effect, nullptr);
    // At 100 percent each update splits a piece, so the loop can expect one more every round.
    effect->setSubShatterPercent(100);
    for (int round = 0; round < 10; ++round) {
        const int before = effect->getNumTriangles();
        std::vector<ShatteredSprite::Triangle> coords;
        // Pieces are recognised by their texture coordinates, which stay put when a piece moves on
        // screen.
        for (int i = 0; i < before; ++i) coords.push_back(effect->texCoordAt(i));
        // With zero time passing, a split is the change to look for.
        effect->update(0);
        ASSERT_EQ(effect->getNumTriangles(), before + 1);
        // The first piece that differs from its saved copy is the one that was cut. Reaching the
        // end would mean no piece changed.
        int k = 0;
        while (k < before && sameCorners(effect->texCoordAt(k), coords[k])) ++k;
        ASSERT_LT(k, before);
        expectCutAlike(effect->texCoordAt(k), effect->texCoordAt(k + 1));
        expectCutAlike(effect->vertexAt(k), effect->vertexAt(k + 1));
        // The old piece's three corners are the first, second and third.
        const ShatteredSprite::Triangle& old = coords[k];
        const eng::Point kept[3] = {effect->texCoordAt(k + 1).corners[0], effect->texCoordAt(k).corners[1],
                                    effect->texCoordAt(k).corners[2]};
        for (const eng::Point& corner : kept) {
            // The cut may start from any corner of the old piece, so membership is checked and not
            // position.
            EXPECT_TRUE(corner == old.corners[0] || corner == old.corners[1] || corner == old.corners[2]);
        }
        // The new piece is inserted, so those behind it move up one place, unchanged and in order.
        for (int i = k + 1; i < before; ++i) EXPECT_TRUE(sameCorners(effect->texCoordAt(i + 1), coords[i])) << i;
    }
    // The count stands at 80 after ten rounds and needs 47 more to reach 127, so 100 updates also
    // show that it stops there, one short of the array size.
    for (int frame = 0; frame < 100; ++frame) effect->update(0);
    EXPECT_EQ(effect->getNumTriangles(), ShatteredSprite::kMaxTriangles - 1);
}

TEST_F(Shatter, ASpriteShattersOnceWithTheCardBackOverIt)
{
    eng::Sprite* face = eng::Sprite::create("piece.png");
    ASSERT_NE(face, nullptr);
    ShatteredSprite* effect = ShatteredSprite::shatterWithSprite(face, 5, 7, 1.0f, 0.02f, false);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getNumTriangles(), 70);
    // The size is the sprite's own 50 by 70, half the picture node used elsewhere in each
    // direction.
    EXPECT_EQ(effect->contentSize(), eng::Size(50, 70));
    // This form launches its pieces without the staged start.
    EXPECT_FALSE(effect->isStaged());
    EXPECT_EQ(ShatteredSprite::shatterWithSprite(nullptr, 5, 7, 1.0f, 0.02f, false), nullptr);
}

}  // namespace
