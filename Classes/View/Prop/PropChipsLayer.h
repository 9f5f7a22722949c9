#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The equipment fragments ("propChipsLayer.ccbi") to exchange for pieces.
/// A content screen of the main scene that slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class PropChipsLayer : public SlideInLayer {
public:
    static PropChipsLayer* create() { return eng::make<PropChipsLayer>(); }
};

using PropChipsLayerLoader = eng::LayerLoaderFor<PropChipsLayer>;
