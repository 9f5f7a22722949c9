#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

/// A shader program as a record: its two sources, the attributes bound to
/// locations, whether it was linked and how often its uniforms were
/// updated. Nothing is compiled; a node keeps the program it was given so
/// a test can ask which one it has. Reference-counted; drawables retain
/// their program.
class Shader : public Object {
public:
    /// Attribute names and locations of the standard vertex layout.
    static constexpr const char* kPositionAttribute = "a_position";
    static constexpr const char* kColorAttribute = "a_color";
    static constexpr const char* kTexCoordAttribute = "a_texCoord";
    static constexpr int kPositionLocation = 0;
    static constexpr int kColorLocation = 1;
    static constexpr int kTexCoordLocation = 2;

    /// Null (logged) when a source is empty.
    static Shader* create(const std::string& vertexSource, const std::string& fragmentSource)
    {
        return make<Shader>(vertexSource, fragmentSource);
    }
    bool init(const std::string& vertexSource, const std::string& fragmentSource);

    /// The standard position-texture-colour program every drawable uses
    /// unless given another; linked, shared for the process.
    static Shader* positionTextureColor();
    /// Vertex source of the standard program, for programs that only change
    /// the fragment stage.
    static const std::string& positionTextureColorVertexSource();
    static const std::string& positionTextureColorFragmentSource();

    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }

    /// Binds `name` to `location`; a second bind of the name moves it.
    void bindAttribute(const std::string& name, int location);
    /// The bound location, or -1.
    int attributeLocation(const std::string& name) const;
    const std::vector<std::pair<std::string, int>>& attributes() const { return attributes_; }
    /// Always succeeds headless; records that the program is linked.
    bool link();
    bool isLinked() const { return linked_; }
    /// Records one update of the standard uniforms.
    void updateUniforms() { ++uniformUpdates_; }
    int uniformUpdates() const { return uniformUpdates_; }

private:
    std::string vertex_;
    std::string fragment_;
    std::vector<std::pair<std::string, int>> attributes_;
    bool linked_ = false;
    int uniformUpdates_ = 0;
};

}  // namespace eng
