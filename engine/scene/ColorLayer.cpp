/*
 * Stores the fill in the layer's own colour and opacity; fill() rebuilds it from them, so later
 * setColor() or setOpacity() changes show.
 */
#include "engine/scene/ColorLayer.h"

namespace eng {

bool ColorLayer::init(Rgba color)
{
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

bool ColorLayer::init(Rgba color, float width, float height)
{
    if (!init(color)) return false;
    setContentSize(Size(width, height));
    return true;
}

Rgba ColorLayer::fill() const
{
    Rgb c = color();
    return Rgba{c.r, c.g, c.b, opacity()};
}

}  // namespace eng
