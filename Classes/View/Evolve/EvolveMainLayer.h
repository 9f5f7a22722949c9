#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evolve screen of a card ("evolveMainLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class EvolveMainLayer : public SlideInLayer {
public:
    static EvolveMainLayer* create() { return eng::make<EvolveMainLayer>(); }
};

using EvolveMainLayerLoader = eng::LayerLoaderFor<EvolveMainLayer>;
