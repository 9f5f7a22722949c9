#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The activity dungeon list ("stageActiveLayer.ccbi"), a content screen of
/// the main scene that slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class StageActiveLayer : public SlideInLayer {
public:
    static StageActiveLayer* create() { return eng::make<StageActiveLayer>(); }
};

using StageActiveLayerLoader = eng::LayerLoaderFor<StageActiveLayer>;
