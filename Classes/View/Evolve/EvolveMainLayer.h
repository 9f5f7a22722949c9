#pragma once
#include "View/Evolve/GrowthMainLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evolve screen ("evolveMainLayer.ccbi"): a level-10 card of status 0
/// absorbs a same-name and a same-star material (command 122, answered
/// under 122 or 160) and takes status 1 with a level cap of 15; tutorial
/// picture 8 the first time. Reference-counted; owned by the main scene
/// while it is the current screen.
class EvolveMainLayer : public GrowthMainLayer {
public:
    EvolveMainLayer() : GrowthMainLayer(GrowthStage::evolve()) {}
    static EvolveMainLayer* create() { return eng::make<EvolveMainLayer>(); }
};

using EvolveMainLayerLoader = eng::LayerLoaderFor<EvolveMainLayer>;
