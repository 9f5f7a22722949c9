#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The shop hub ("shopLayer.ccbi"), a content screen of the main scene that
/// slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class ShopLayer : public SlideInLayer {
public:
    static ShopLayer* create() { return eng::make<ShopLayer>(); }
};

using ShopLayerLoader = eng::LayerLoaderFor<ShopLayer>;
