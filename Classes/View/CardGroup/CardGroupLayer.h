#pragma once
#include "engine/scene/Layer.h"

/// The card-team screen of the main scene. Reference-counted; owned by the
/// main scene while it is the current screen.
class CardGroupLayer : public eng::Layer {
public:
    static CardGroupLayer* create() { return eng::make<CardGroupLayer>(); }
    bool init() { return eng::Layer::init(); }
};
