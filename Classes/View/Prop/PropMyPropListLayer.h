#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The player's equipment ("propMyPropListLayer.ccbi"), listed to sell, star
/// up or wear as the equipment model's type says. A content screen of the
/// main scene that slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class PropMyPropListLayer : public SlideInLayer {
public:
    static PropMyPropListLayer* create() { return eng::make<PropMyPropListLayer>(); }
};

using PropMyPropListLayerLoader = eng::LayerLoaderFor<PropMyPropListLayer>;
