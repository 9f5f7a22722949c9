#pragma once
#include "engine/scene/Layer.h"

namespace eng {

/// A layer filled with one colour (masks, backgrounds); its opacity is the
/// colour's alpha. Reference-counted; owned by its parent.
class ColorLayer : public Layer {
public:
    /// Window-sized.
    static ColorLayer* create(Rgba color) { return make<ColorLayer>(color); }
    static ColorLayer* create(Rgba color, float width, float height) { return make<ColorLayer>(color, width, height); }
    bool init(Rgba color);
    bool init(Rgba color, float width, float height);

    void setWidth(float width) { setContentSize(Size(width, contentSize().height)); }
    void setHeight(float height) { setContentSize(Size(contentSize().width, height)); }
    /// Colour and opacity together.
    Rgba fill() const;
};

}  // namespace eng
