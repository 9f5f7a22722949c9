#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evolve same-name material picker over `cardList2`; locked cards
/// show grey and cannot be chosen.
/// Reference-counted; owned by the main scene while it is the current screen.
class EvolveSameCardLayer : public GrowthPickerLayer {
public:
    static EvolveSameCardLayer* create() { return eng::make<EvolveSameCardLayer>(); }
    EvolveSameCardLayer() : GrowthPickerLayer(GrowthPickerKinds::kEvolveSameName) {}
};

using EvolveSameCardLayerLoader = eng::LayerLoaderFor<EvolveSameCardLayer>;
