#pragma once
#include "View/Evolve/GrowthPickerLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The deify material picker for the slot of UpgradeModel's material
/// type: the fitting cards no other slot holds, lowest level first.
/// Reference-counted; owned by the main scene while it is the current screen.
class DeifyMaterialCardLayer : public GrowthPickerLayer {
public:
    static DeifyMaterialCardLayer* create() { return eng::make<DeifyMaterialCardLayer>(); }
    DeifyMaterialCardLayer() : GrowthPickerLayer(GrowthPickerKinds::kDeifyMaterial) {}
};

using DeifyMaterialCardLayerLoader = eng::LayerLoaderFor<DeifyMaterialCardLayer>;
