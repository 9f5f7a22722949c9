// Grey pictures: the program a greyed node gets, grey sprites made from a
// file, and nodes without a picture.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/draw/Shader.h"
#include "engine/draw/Sprite.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"
#include "util/GraySprite.h"
#include "util/GrayUtil.h"

namespace {

class Gray : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

// An ASSERT that fails here leaves only this helper, not the calling test. It still keeps the
// lines below from reading a program the sprite does not own.
void expectGrey(const eng::Sprite& sprite)
{
    ASSERT_TRUE(sprite.hasOwnShader());
    const eng::Shader* program = sprite.shader();
    EXPECT_EQ(program->fragmentSource(), GrayUtil::kGrayFragmentShader);
    EXPECT_EQ(program->vertexSource(), eng::Shader::positionTextureColorVertexSource());
    EXPECT_TRUE(program->isLinked());
    // The three locations are fixed numbers: position 0, colour 1, texture coordinate 2. Vertex
    // data sent to other slots would not reach the shader.
    EXPECT_EQ(program->attributeLocation("a_position"), 0);
    EXPECT_EQ(program->attributeLocation("a_color"), 1);
    EXPECT_EQ(program->attributeLocation("a_texCoord"), 2);
    EXPECT_EQ(program->uniformUpdates(), 1);
}

TEST_F(Gray, ASpriteGetsItsOwnGreyProgram)
{
    eng::Sprite* first = eng::Sprite::create("alert_bg.png");
    eng::Sprite* second = eng::Sprite::create("alert_bg.png");
    ASSERT_NE(first, nullptr);
    GrayUtil::createGray(first);
    GrayUtil::createGray(second);
    expectGrey(*first);
    // Both sprites show the same picture, yet the programs must be two objects.
    EXPECT_NE(first->shader(), second->shader());
}

TEST_F(Gray, AGraySpriteIsGreyFromTheStart)
{
    GraySprite* sprite = GraySprite::create("alert_bg.png");
    ASSERT_NE(sprite, nullptr);
    expectGrey(*sprite);
    // A missing file gives null, not an empty grey sprite.
    EXPECT_EQ(GraySprite::create("no_such_picture.png"), nullptr);
}

TEST_F(Gray, ANodeWithoutAPictureIsLeftAlone)
{
    eng::Node* node = eng::Node::create();
    // A plain node has no picture to grey; it and null must both come back without a crash, with a
    // log line as the trace.
    GrayUtil::createGray(node);
    GrayUtil::createGray(nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("cannot be greyed"));
}

}  // namespace
