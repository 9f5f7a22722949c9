#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The nightmare dungeon list ("nightmareStageLayer.ccbi"), a content screen
/// of the main scene that slides in. Reference-counted; owned by the main
/// scene while it is the current screen.
class NightmareStageLayer : public SlideInLayer {
public:
    static NightmareStageLayer* create() { return eng::make<NightmareStageLayer>(); }
};

using NightmareStageLayerLoader = eng::LayerLoaderFor<NightmareStageLayer>;
