#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The tower list ("musouListLayer.ccbi"), a content screen of the main scene
/// that slides in, with tutorial picture 5 the first time. Reference-counted;
/// owned by the main scene while it is the current screen.
class MusouListLayer : public SlideInLayer {
public:
    static MusouListLayer* create() { return eng::make<MusouListLayer>(); }

protected:
    /// Tutorial picture 5.
    int guidePicture() const override { return 5; }
};

using MusouListLayerLoader = eng::LayerLoaderFor<MusouListLayer>;
