#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The positions of a cleared tower ("musouPlayerLayer.ccbi"), a content
/// screen of the main scene that slides in. Reference-counted; owned by the
/// main scene while it is the current screen.
class MusouPlayerLayer : public SlideInLayer {
public:
    static MusouPlayerLayer* create() { return eng::make<MusouPlayerLayer>(); }
};

using MusouPlayerLayerLoader = eng::LayerLoaderFor<MusouPlayerLayer>;
