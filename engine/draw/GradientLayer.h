#pragma once
#include "engine/scene/ColorLayer.h"

namespace eng {

/// A colour layer whose fill runs from a start colour and opacity to an
/// end colour and opacity along a direction (default (0, −1): top to
/// bottom). The layer's own colour and opacity are the start's. Kept as a
/// record; nothing is drawn. Reference-counted; owned by its parent.
class GradientLayer : public ColorLayer {
public:
    /// Window-sized.
    static GradientLayer* create(Rgba start, Rgba end) { return make<GradientLayer>(start, end, Point(0, -1)); }
    static GradientLayer* create(Rgba start, Rgba end, Point direction)
    {
        return make<GradientLayer>(start, end, direction);
    }
    bool init(Rgba start, Rgba end, Point direction);

    Rgb startColor() const { return color(); }
    void setStartColor(Rgb color) { setColor(color); }
    std::uint8_t startOpacity() const { return opacity(); }
    void setStartOpacity(std::uint8_t opacity) { setOpacity(opacity); }
    Rgb endColor() const { return end_.rgb(); }
    void setEndColor(Rgb color) { end_ = Rgba{color.r, color.g, color.b, end_.a}; }
    std::uint8_t endOpacity() const { return end_.a; }
    void setEndOpacity(std::uint8_t opacity) { end_.a = opacity; }
    Point direction() const { return direction_; }
    void setDirection(Point direction) { direction_ = direction; }
    /// Non-axis directions stretch the colours to the corners (default on).
    bool compressesInterpolation() const { return compressed_; }
    void setCompressedInterpolation(bool on) { compressed_ = on; }

    std::string describe() const override;

private:
    Rgba end_;
    Point direction_{0, -1};
    bool compressed_ = true;
};

}  // namespace eng
