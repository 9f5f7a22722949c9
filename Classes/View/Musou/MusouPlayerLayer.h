#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The positions of a cleared tower ("musouPlayerLayer.ccbi"), a content screen
/// of the main scene that slides in, with tutorial picture 6 the first time.
/// Reference-counted; owned by the main scene while it is the current screen.
class MusouPlayerLayer : public SlideInLayer {
public:
    static MusouPlayerLayer* create() { return eng::make<MusouPlayerLayer>(); }

protected:
    /// Tutorial picture 6.
    int guidePicture() const override { return 6; }
};

using MusouPlayerLayerLoader = eng::LayerLoaderFor<MusouPlayerLayer>;
