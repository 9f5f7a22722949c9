/*
 * Checks how a sprite takes its picture, size and drawing settings from files, frames, textures
 * and rectangles. SetUp writes two pictures of different sizes, so a change of picture shows up as
 * a change of content size. Textures and named frames go through shared caches, which some tests
 * fill by hand before they make a sprite.
 */
#include <gtest/gtest.h>

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Png.h"
#include "support/SearchPaths.h"
#include "support/TempDir.h"
#include "support/TreeDump.h"

namespace {

using eng::Point;
using eng::Rect;
using eng::Size;
using eng::Sprite;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("card.png", eng::test::pngBytes(80, 100));
        dir.write("back.png", eng::test::pngBytes(40, 50));
    }
    eng::test::Harness h;
    eng::test::TempDir dir;
    eng::test::ScopedSearchPaths paths{{dir.path()}};
};

TEST_F(SpriteTest, FromAFileTakesThePicturesSizeAndACentredAnchor)
{
    Sprite* card = Sprite::create("card.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->contentSize(), Size(80, 100));
    EXPECT_EQ(card->anchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(card->frameName(), "card.png");
    EXPECT_EQ(card->rect(), Rect(0, 0, 80, 100));
    // The anchor is the centre, so the corner lies half a size away from the position: 100 - 40 =
    // 60 and 100 - 50 = 50.
    card->setPosition(100, 100);
    EXPECT_EQ(card->rectInParent(), Rect(60, 50, 80, 100));
    Sprite* part = Sprite::create("card.png", Rect(10, 10, 20, 30));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->contentSize(), Size(20, 30));
}

TEST_F(SpriteTest, MissingPictureOrFrameGivesNullAndALogLine)
{
    EXPECT_EQ(Sprite::create("gone.png"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("cannot find the picture gone.png"));
    EXPECT_EQ(Sprite::fromFrameName("skill_icon_9.png"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("no sprite frame named skill_icon_9.png"));
    // A null frame or texture gives a null sprite, so the result of a failed lookup can be passed
    // straight on.
    EXPECT_EQ(Sprite::fromFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::fromTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, ChangingThePictureChangesTheSize)
{
    Sprite* s = Sprite::create("card.png");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setImage("back.png"));
    EXPECT_EQ(s->contentSize(), Size(40, 50));
    // A failed change leaves the sprite as it was. The same holds below for an unknown frame name
    // and for a null frame.
    EXPECT_FALSE(s->setImage("gone.png"));
    EXPECT_EQ(s->frameName(), "back.png");

    eng::Frame* wide = eng::Frame::create("card.png", Rect(0, 0, 80, 20));
    // Adding the frame by hand gives it a name without a sheet file.
    eng::SpriteFrames::shared().add(wide, "wide.png");
    ASSERT_TRUE(s->setFrameName("wide.png"));
    EXPECT_EQ(s->contentSize(), Size(80, 20));
    EXPECT_TRUE(s->shows(wide));
    EXPECT_FALSE(s->setFrameName("missing.png"));
    EXPECT_TRUE(s->shows(wide));
    s->setFrame(nullptr);
    EXPECT_TRUE(s->shows(wide));

    // Copying the shown frame from another sprite.
    Sprite* other = Sprite::create();
    EXPECT_EQ(other->contentSize(), Size());
    EXPECT_EQ(other->frame(), nullptr);
    other->setFrame(s->frame());
    EXPECT_TRUE(other->shows(wide));
    // The comparison goes by picture and rectangle, not by frame object. The whole card.png has
    // another rectangle and fails, while a new frame with the same 80 by 20 part matches.
    EXPECT_FALSE(other->shows(eng::Frame::create("card.png")));
    EXPECT_TRUE(other->shows(eng::Frame::create("card.png", Rect(0, 0, 80, 20))));  // the same picture

    s->setRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(s->contentSize(), Size(10, 10));
    // Setting a texture keeps the rectangle, unlike setImage, which takes the whole new picture:
    // back.png is 40 by 50, yet the sprite still shows 10 by 10.
    s->setTexture(eng::Textures::shared().load("back.png"));
    EXPECT_EQ(s->texture()->pixels(), (eng::PixelSize{40, 50}));
    EXPECT_EQ(s->rect(), Rect(0, 0, 10, 10));
}

TEST_F(SpriteTest, MirrorBlendAndShaderAreRecords)
{
    Sprite* s = Sprite::create("card.png");
    ASSERT_NE(s, nullptr);
    s->setFlippedX(true);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_FALSE(s->isFlippedY());
    EXPECT_EQ(s->blend(), eng::BlendFunc::normal());
    s->setBlend(eng::BlendFunc::additive());
    EXPECT_EQ(s->blend(), (eng::BlendFunc{eng::BlendFactor::One, eng::BlendFactor::One}));
    EXPECT_EQ(s->shader(), eng::Shader::positionTextureColor());
    // Tells a shader set on this sprite from the shared standard one that shader() returned just
    // above.
    EXPECT_FALSE(s->hasOwnShader());
    EXPECT_NE(eng::test::dumpTree(s).find("frame=card.png flipX"), std::string::npos);
}

TEST_F(SpriteTest, EveryWayOfMakingOneGoesThroughInitWithTexture)
{
    // The override point of a grey sprite.
    struct Grey : Sprite {
        // The base runs first and its failure is passed on, so the shader is set on a sprite that
        // is ready. A way of making sprites that bypassed this override would leave them without
        // the grey shader.
        bool initWithTexture(eng::Texture* texture, const Rect& rect) override
        {
            if (!Sprite::initWithTexture(texture, rect)) return false;
            setShader(eng::Shader::create(eng::Shader::positionTextureColorVertexSource(), "grey"));
            return true;
        }
    };
    eng::SpriteFrames::shared().add(eng::Frame::create("card.png"), "card");
    // The four ways are by file name, without a picture, from a frame, and from a texture with a
    // rectangle. The sprite without a picture has to pass through the override as well.
    for (Grey* g : {eng::make<Grey>(std::string("card.png")), eng::make<Grey>(),
                    eng::make<Grey>(eng::SpriteFrames::shared().find("card")),
                    eng::make<Grey>(eng::Textures::shared().load("card.png"), Rect(0, 0, 5, 5))}) {
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->hasOwnShader());
        EXPECT_EQ(g->shader()->fragmentSource(), "grey");
    }
}

TEST_F(SpriteTest, ContentScaleTurnsPixelsIntoPoints)
{
    // At scale 2 the 80 by 100 pixels of card.png make a sprite of 40 by 50 points, while the
    // texture goes on counting in pixels.
    eng::SceneRunner::shared().view().setContentScale(2);
    Sprite* s = Sprite::create("card.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), Size(40, 50));
    EXPECT_EQ(s->texture()->pixelsWide(), 80);
}

}  // namespace
