#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The evolve screen of a card ("evolveMainLayer.ccbi"), a content screen of
/// the main scene that slides in, with tutorial picture 8 the first time.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class EvolveMainLayer : public SlideInLayer {
public:
    static EvolveMainLayer* create() { return eng::make<EvolveMainLayer>(); }

protected:
    /// Tutorial picture 8.
    int guidePicture() const override { return 8; }
};

using EvolveMainLayerLoader = eng::LayerLoaderFor<EvolveMainLayer>;
