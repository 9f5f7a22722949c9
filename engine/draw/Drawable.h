#pragma once
#include "engine/core/Object.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Shader.h"

namespace eng {

/// What every node with a picture carries besides its node state: the
/// blend function and the shader program it would be drawn with. A mixin
/// of sprites, nine-slices, labels, progress bars and particle systems;
/// part of the node that derives from it.
class Drawable {
public:
    virtual ~Drawable() = default;

    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc blend) { blend_ = blend; }
    /// The assigned program, or the standard one when none was assigned.
    Shader* shader() const { return shader_ ? shader_.get() : Shader::positionTextureColor(); }
    /// Null goes back to the standard program.
    void setShader(Shader* program) { shader_ = program; }
    bool hasOwnShader() const { return static_cast<bool>(shader_); }

private:
    BlendFunc blend_ = BlendFunc::normal();
    Ref<Shader> shader_;
};

}  // namespace eng
