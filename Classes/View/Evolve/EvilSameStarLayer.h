#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evil same-star material picker over `cardListSameStar`, with the
/// cool-down, level and age sorts on the title drop-down.
/// Reference-counted; owned by the main scene while it is the current screen.
class EvilSameStarLayer : public GrowthPickerLayer {
public:
    static EvilSameStarLayer* create() { return eng::make<EvilSameStarLayer>(); }
    EvilSameStarLayer() : GrowthPickerLayer(GrowthPickerKinds::kEvilSameStar) {}
};

using EvilSameStarLayerLoader = eng::LayerLoaderFor<EvilSameStarLayer>;
