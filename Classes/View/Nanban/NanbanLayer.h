#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The Nanban defence mode's entry screen ("nanbanLayer.ccbi"), a content
/// screen of the main scene that slides in. Reference-counted; owned by the
/// main scene while it is the current screen.
class NanbanLayer : public SlideInLayer {
public:
    static NanbanLayer* create() { return eng::make<NanbanLayer>(); }
};

using NanbanLayerLoader = eng::LayerLoaderFor<NanbanLayer>;
