#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evil hero picker: the role's cards at level 15, evolved once,
/// above two stars; its confirm builds the two material candidate lists.
/// Reference-counted; owned by the main scene while it is the current screen.
class EvilCardLayer : public GrowthPickerLayer {
public:
    static EvilCardLayer* create() { return eng::make<EvilCardLayer>(); }
    EvilCardLayer() : GrowthPickerLayer(GrowthPickerKinds::kEvilHero) {}
};

using EvilCardLayerLoader = eng::LayerLoaderFor<EvilCardLayer>;
