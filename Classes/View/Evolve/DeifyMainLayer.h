#pragma once
#include "View/Evolve/GrowthMainLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The deify screen ("deifyMainLayer.ccbi"): a level-20 card of status 2
/// absorbs the five materials of its recipe (command 3001 through the
/// growth selection model, which posts kPostCardDeified on success) and
/// takes status 3 with a level cap of 25. Reference-counted; owned by the
/// main scene while it is the current screen.
class DeifyMainLayer : public GrowthMainLayer {
public:
    DeifyMainLayer() : GrowthMainLayer(GrowthStage::deify()) {}
    static DeifyMainLayer* create() { return eng::make<DeifyMainLayer>(); }
};

using DeifyMainLayerLoader = eng::LayerLoaderFor<DeifyMainLayer>;
