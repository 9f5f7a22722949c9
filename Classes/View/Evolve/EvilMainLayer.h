#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The second evolution of a card ("evilMainLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class EvilMainLayer : public SlideInLayer {
public:
    static EvilMainLayer* create() { return eng::make<EvilMainLayer>(); }
};

using EvilMainLayerLoader = eng::LayerLoaderFor<EvilMainLayer>;
