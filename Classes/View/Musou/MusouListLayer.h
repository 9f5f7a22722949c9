#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The tower list ("musouListLayer.ccbi"), a content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class MusouListLayer : public SlideInLayer {
public:
    static MusouListLayer* create() { return eng::make<MusouListLayer>(); }
};

using MusouListLayerLoader = eng::LayerLoaderFor<MusouListLayer>;
