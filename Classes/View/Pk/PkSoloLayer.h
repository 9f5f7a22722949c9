#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The solo PK screen ("pkSoloLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class PkSoloLayer : public SlideInLayer {
public:
    static PkSoloLayer* create() { return eng::make<PkSoloLayer>(); }
};

using PkSoloLayerLoader = eng::LayerLoaderFor<PkSoloLayer>;
