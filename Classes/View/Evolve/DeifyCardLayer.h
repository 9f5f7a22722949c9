#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The deify hero picker: the role's cards at level 20, evolved twice,
/// above four stars; its confirm looks up the recipe and fills the
/// five material slots with the lowest-level fitting cards.
/// Reference-counted; owned by the main scene while it is the current screen.
class DeifyCardLayer : public GrowthPickerLayer {
public:
    static DeifyCardLayer* create() { return eng::make<DeifyCardLayer>(); }
    DeifyCardLayer() : GrowthPickerLayer(GrowthPickerKinds::kDeifyHero) {}
};

using DeifyCardLayerLoader = eng::LayerLoaderFor<DeifyCardLayer>;
