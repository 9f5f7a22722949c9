#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The gold shop ("shopGoldLayer.ccbi"), a content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class ShopGoldLayer : public SlideInLayer {
public:
    static ShopGoldLayer* create() { return eng::make<ShopGoldLayer>(); }
};

using ShopGoldLayerLoader = eng::LayerLoaderFor<ShopGoldLayer>;
