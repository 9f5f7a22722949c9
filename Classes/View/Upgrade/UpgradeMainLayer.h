#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card level-up workbench ("upgradeMainLayer.ccbi"), a content screen of
/// the main scene that slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class UpgradeMainLayer : public SlideInLayer {
public:
    static UpgradeMainLayer* create() { return eng::make<UpgradeMainLayer>(); }
};

using UpgradeMainLayerLoader = eng::LayerLoaderFor<UpgradeMainLayer>;
