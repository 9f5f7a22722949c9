#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The DLD monster list ("dLDLayer.ccbi"), a content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class DLDLayer : public SlideInLayer {
public:
    static DLDLayer* create() { return eng::make<DLDLayer>(); }
};

using DLDLayerLoader = eng::LayerLoaderFor<DLDLayer>;
