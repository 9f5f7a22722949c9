#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The campaign's chapter list of the main scene ("stageLayer.ccbi"), a
/// content screen of the main scene that slides in. Reference-counted; owned
/// by the main scene while it is the current screen.
class StageLayer : public SlideInLayer {
public:
    static StageLayer* create() { return eng::make<StageLayer>(); }
};

using StageLayerLoader = eng::LayerLoaderFor<StageLayer>;
