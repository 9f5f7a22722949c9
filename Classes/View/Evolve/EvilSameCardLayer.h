#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evil same-name material picker over `cardList2`; locked cards
/// show grey and cannot be chosen.
/// Reference-counted; owned by the main scene while it is the current screen.
class EvilSameCardLayer : public GrowthPickerLayer {
public:
    static EvilSameCardLayer* create() { return eng::make<EvilSameCardLayer>(); }
    EvilSameCardLayer() : GrowthPickerLayer(GrowthPickerKinds::kEvilSameName) {}
};

using EvilSameCardLayerLoader = eng::LayerLoaderFor<EvilSameCardLayer>;
