/*
 * Checks that a nine-slice takes its picture's size until it is given a preferred one, which then
 * outlasts a change of frame, and that a gradient layer keeps the colour and opacity of its two
 * ends apart. There is no fixture, so each test builds its own harness.
 */
#include <gtest/gtest.h>

#include "engine/draw/GradientLayer.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/SpriteFrames.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TempDir.h"

namespace {

using eng::NineSlice;
using eng::Size;

TEST(NineSliceTest, TakesAPreferredSize)
{
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
    dir.write("guide.png", eng::test::pngBytes(30, 30));
    // Registered under a name that no file has, so fromFrameName() can find it only among the
    // shared frames.
    eng::SpriteFrames::shared().add(eng::Frame::create("guide.png"), "guide9s.png");
    NineSlice* hole = NineSlice::fromFrameName("guide9s.png");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->contentSize(), Size(30, 30));
    EXPECT_EQ(hole->anchorPoint(), eng::Point(0.5f, 0.5f));
    hole->setPreferredSize(Size(120, 60));
    EXPECT_EQ(hole->contentSize(), Size(120, 60));
    hole->setFrame(eng::Frame::create("guide.png"));
    EXPECT_EQ(hole->preferredSize(), Size(120, 60));  // a new frame keeps the size
    hole->setOpacity(100);
    EXPECT_EQ(hole->opacity(), 100);
    EXPECT_NE(NineSlice::create("guide.png"), nullptr);
    EXPECT_EQ(NineSlice::fromFrameName("shuzikuang.png"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("no sprite frame named shuzikuang.png"));
    EXPECT_EQ(NineSlice::create("gone.png"), nullptr);
}

TEST(GradientLayerTest, KeepsBothEnds)
{
    eng::test::Harness h;
    eng::GradientLayer* layer = eng::GradientLayer::create(eng::Rgba{255, 0, 0, 255}, eng::Rgba{0, 0, 255, 0});
    EXPECT_EQ(layer->contentSize(), Size(320, 480));
    EXPECT_EQ(layer->startColor(), (eng::Rgb{255, 0, 0}));
    EXPECT_EQ(layer->startOpacity(), 255);
    EXPECT_EQ(layer->endColor(), (eng::Rgb{0, 0, 255}));
    EXPECT_EQ(layer->endOpacity(), 0);
    EXPECT_EQ(layer->direction(), eng::Point(0, -1));
    // Opacity goes first and colour second on purpose of the check: an Rgb carries no alpha, so
    // setting the colour must leave the 128 as it is.
    layer->setEndOpacity(128);
    layer->setEndColor(eng::Rgb{1, 2, 3});
    EXPECT_EQ(layer->endOpacity(), 128);
    EXPECT_EQ(layer->endColor(), (eng::Rgb{1, 2, 3}));
    EXPECT_TRUE(layer->compressesInterpolation());
}

}  // namespace
