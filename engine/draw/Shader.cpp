/*
 * Keeps shader programs as plain data: sources, attribute bindings, a linked flag and a count of
 * uniform updates. The standard program is assembled on first request from the two built-in
 * sources and then shared.
 */
#include "engine/draw/Shader.h"

#include "engine/core/Log.h"

namespace eng {

bool Shader::init(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("Shader: a program needs both a vertex and a fragment source");
        return false;
    }
    vertex_ = vertexSource;
    fragment_ = fragmentSource;
    return true;
}

const std::string& Shader::positionTextureColorVertexSource()
{
    // The varyings v_color and v_texCoord must keep the names and types the fragment source
    // declares, or the two stages would not fit together in GLSL.
    static const std::string source =
        "attribute vec4 a_position;\n"
        "attribute vec2 a_texCoord;\n"
        "attribute vec4 a_color;\n"
        "uniform mat4 u_mvp;\n"
        "varying vec4 v_color;\n"
        "varying vec2 v_texCoord;\n"
        "void main() {\n"
        "    gl_Position = u_mvp * a_position;\n"
        "    v_color = a_color;\n"
        "    v_texCoord = a_texCoord;\n"
        "}\n";
    return source;
}

const std::string& Shader::positionTextureColorFragmentSource()
{
    static const std::string source =
        "varying vec4 v_color;\n"
        "varying vec2 v_texCoord;\n"
        "uniform sampler2D u_texture;\n"
        "void main() {\n"
        "    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);\n"
        "}\n";
    return source;
}

Shader* Shader::positionTextureColor()
{
    // Built once, on the first call; the static Ref keeps it alive afterwards. create() cannot
    // fail here because both sources are non-empty.
    static Ref<Shader> standard = [] {
        Shader* program = create(positionTextureColorVertexSource(), positionTextureColorFragmentSource());
        // Bindings come before link(), the order OpenGL needs for them to take effect.
        program->bindAttribute(kPositionAttribute, kPositionLocation);
        program->bindAttribute(kColorAttribute, kColorLocation);
        program->bindAttribute(kTexCoordAttribute, kTexCoordLocation);
        (void)program->link();
        // The shared program therefore starts with one uniform update already counted.
        program->updateUniforms();
        return Ref<Shader>(program);
    }();
    return standard.get();
}

void Shader::bindAttribute(const std::string& name, int location)
{
    // Rebinding changes the entry in place, so each name occurs once and the order of first
    // binding is kept.
    for (auto& [bound, at] : attributes_) {
        if (bound == name) {
            at = location;
            return;
        }
    }
    attributes_.emplace_back(name, location);
}

int Shader::attributeLocation(const std::string& name) const
{
    for (const auto& [bound, at] : attributes_) {
        if (bound == name) return at;
    }
    return -1;
}

bool Shader::link()
{
    linked_ = true;
    return true;
}

}  // namespace eng
