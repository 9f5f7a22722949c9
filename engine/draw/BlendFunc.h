#pragma once

namespace eng {

/// The blend factors the game sets.
enum class BlendFactor { One, SrcAlpha, OneMinusSrcAlpha };

/// How a drawable would be blended over what is under it: kept as a record,
/// nothing is drawn. Plain value.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    /// Premultiplied alpha over: the default of every drawable.
    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    /// Source added as it is (one, one).
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
    /// Source added by its alpha (source alpha, one).
    static constexpr BlendFunc alphaAdditive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }

    constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(BlendFunc o) const { return !(*this == o); }
};

}  // namespace eng
