#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card-growth menu ("evolveListLayer.ccbi") behind the hub's evolve
/// button, from which every growth screen is reached. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class EvolveListLayer : public SlideInLayer {
public:
    static EvolveListLayer* create() { return eng::make<EvolveListLayer>(); }
};

using EvolveListLayerLoader = eng::LayerLoaderFor<EvolveListLayer>;
