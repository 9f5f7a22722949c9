#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The level list of a chapter ("chooseLevelLayer.ccbi"), a content screen of
/// the main scene that slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class ChooseLevelLayer : public SlideInLayer {
public:
    static ChooseLevelLayer* create() { return eng::make<ChooseLevelLayer>(); }
};

using ChooseLevelLayerLoader = eng::LayerLoaderFor<ChooseLevelLayer>;
