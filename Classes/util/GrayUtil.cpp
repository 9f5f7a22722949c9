/*
 * Builds a program from the engine's stock vertex stage and the grey fragment stage, then hands it
 * to the drawable.
 */
#include "util/GrayUtil.h"

#include "engine/core/Log.h"
#include "engine/draw/Drawable.h"
#include "engine/draw/Shader.h"
#include "engine/scene/Node.h"

// The weights sum to 1, so white stays 1.0, while pure red (1, 0, 0) becomes 0.299 in all three
// channels.
const char* const GrayUtil::kGrayFragmentShader =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main()\n"
    "{\n"
    "    vec4 c = texture2D(CC_Texture0, v_texCoord);\n"
    "    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    gl_FragColor = vec4(grey, grey, grey, c.a);\n"
    "}\n";

void GrayUtil::createGray(eng::Node* node)
{
    auto* drawable = dynamic_cast<eng::Drawable*>(node);
    if (drawable == nullptr) {
        eng::log("GrayUtil: a node without a picture cannot be greyed");
        return;
    }
    eng::Shader* program = eng::Shader::create(eng::Shader::positionTextureColorVertexSource(), kGrayFragmentShader);
    if (program == nullptr) return;
    // Attribute locations take effect only at link time, so the binds must come before link().
    // Uniform locations exist only in a linked program, so updateUniforms() follows it.
    program->bindAttribute(eng::Shader::kPositionAttribute, eng::Shader::kPositionLocation);
    program->bindAttribute(eng::Shader::kColorAttribute, eng::Shader::kColorLocation);
    program->bindAttribute(eng::Shader::kTexCoordAttribute, eng::Shader::kTexCoordLocation);
    program->link();
    program->updateUniforms();
    drawable->setShader(program);
}
