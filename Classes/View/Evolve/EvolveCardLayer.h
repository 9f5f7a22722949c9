#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evolve hero picker: the role's cards at level 10, never evolved,
/// above two stars; its confirm builds the two material candidate lists.
/// Reference-counted; owned by the main scene while it is the current screen.
class EvolveCardLayer : public GrowthPickerLayer {
public:
    static EvolveCardLayer* create() { return eng::make<EvolveCardLayer>(); }
    EvolveCardLayer() : GrowthPickerLayer(GrowthPickerKinds::kEvolveHero) {}
};

using EvolveCardLayerLoader = eng::LayerLoaderFor<EvolveCardLayer>;
