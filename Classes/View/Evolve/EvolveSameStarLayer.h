#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evolve same-star material picker over `cardListSameStar`, with
/// the cool-down, level and age sorts on the title drop-down.
/// Reference-counted; owned by the main scene while it is the current screen.
class EvolveSameStarLayer : public GrowthPickerLayer {
public:
    static EvolveSameStarLayer* create() { return eng::make<EvolveSameStarLayer>(); }
    EvolveSameStarLayer() : GrowthPickerLayer(GrowthPickerKinds::kEvolveSameStar) {}
};

using EvolveSameStarLayerLoader = eng::LayerLoaderFor<EvolveSameStarLayer>;
