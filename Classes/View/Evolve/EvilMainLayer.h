#pragma once
#include "View/Evolve/GrowthMainLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The second evolution of a card ("evilMainLayer.ccbi"): a level-15 card
/// of status 1 absorbs a same-name material of status 1 and a same-star
/// one (command 126, answered under 126 or 162) and takes status 2 with a
/// level cap of 20; tutorial picture 9 the first time. Reference-counted;
/// owned by the main scene while it is the current screen.
class EvilMainLayer : public GrowthMainLayer {
public:
    EvilMainLayer() : GrowthMainLayer(GrowthStage::evil()) {}
    static EvilMainLayer* create() { return eng::make<EvilMainLayer>(); }
};

using EvilMainLayerLoader = eng::LayerLoaderFor<EvilMainLayer>;
