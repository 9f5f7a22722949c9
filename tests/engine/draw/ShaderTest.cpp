/*
 * Builds a shader program from two source strings, binds its attributes, links it and hands it to
 * a text label, checking what can be read back after each step. The program acts as a record: the
 * grey source is just a comment in an empty main, and it still links.
 */
#include <gtest/gtest.h>

#include "engine/draw/Shader.h"
#include "engine/draw/TextLabel.h"
#include "support/Harness.h"

namespace {

using eng::Shader;

TEST(ShaderTest, GreyProgramIsARecordANodeKeeps)
{
    eng::test::Harness h;
    const std::string grey = "void main() { /* grey = 0.299 r + 0.587 g + 0.114 b */ }";
    Shader* program = Shader::create(Shader::positionTextureColorVertexSource(), grey);
    ASSERT_NE(program, nullptr);
    program->bindAttribute(Shader::kPositionAttribute, Shader::kPositionLocation);
    program->bindAttribute(Shader::kColorAttribute, Shader::kColorLocation);
    program->bindAttribute(Shader::kTexCoordAttribute, Shader::kTexCoordLocation);
    EXPECT_FALSE(program->isLinked());
    EXPECT_TRUE(program->link());
    program->updateUniforms();
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(program->uniformUpdates(), 1);
    EXPECT_EQ(program->attributeLocation("a_color"), 1);
    EXPECT_EQ(program->attributeLocation("a_texCoord"), 2);
    // A name that was not bound gives -1, as it does in OpenGL.
    EXPECT_EQ(program->attributeLocation("a_normal"), -1);
    // Binding a name again replaces its location, so 1 becomes 5 and the count stays at three.
    program->bindAttribute("a_color", 5);
    EXPECT_EQ(program->attributeLocation("a_color"), 5);
    EXPECT_EQ(program->attributes().size(), 3u);

    eng::TextLabel* label = eng::TextLabel::create("locked", "f", 12);
    EXPECT_EQ(label->shader(), Shader::positionTextureColor());
    label->setShader(program);
    EXPECT_EQ(label->shader(), program);
    EXPECT_EQ(label->shader()->fragmentSource(), grey);
    // Null takes the label back to the standard program, so shader() still returns one.
    label->setShader(nullptr);
    EXPECT_EQ(label->shader(), Shader::positionTextureColor());

    Shader* standard = Shader::positionTextureColor();
    EXPECT_TRUE(standard->isLinked());
    EXPECT_EQ(standard->attributeLocation(Shader::kPositionAttribute), Shader::kPositionLocation);
    EXPECT_EQ(Shader::create("", grey), nullptr);
}

}  // namespace
