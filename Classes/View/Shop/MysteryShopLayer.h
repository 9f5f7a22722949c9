#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The mystery shop ("mysteryShopLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class MysteryShopLayer : public SlideInLayer {
public:
    static MysteryShopLayer* create() { return eng::make<MysteryShopLayer>(); }
};

using MysteryShopLayerLoader = eng::LayerLoaderFor<MysteryShopLayer>;
