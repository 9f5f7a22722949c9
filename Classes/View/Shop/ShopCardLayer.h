#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card-draw shop ("shopCardLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class ShopCardLayer : public SlideInLayer {
public:
    static ShopCardLayer* create() { return eng::make<ShopCardLayer>(); }
};

using ShopCardLayerLoader = eng::LayerLoaderFor<ShopCardLayer>;
