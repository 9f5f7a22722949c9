#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The second evolution of a card ("evilMainLayer.ccbi"), a content screen of
/// the main scene that slides in, with tutorial picture 9 the first time.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class EvilMainLayer : public SlideInLayer {
public:
    static EvilMainLayer* create() { return eng::make<EvilMainLayer>(); }

protected:
    /// Tutorial picture 9.
    int guidePicture() const override { return 9; }
};

using EvilMainLayerLoader = eng::LayerLoaderFor<EvilMainLayer>;
