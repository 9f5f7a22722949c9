#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The solo PK screen ("pkSoloLayer.ccbi"), a content screen of the main scene
/// that slides in, with tutorial picture 3 the first time. Reference-counted;
/// owned by the main scene while it is the current screen.
class PkSoloLayer : public SlideInLayer {
public:
    static PkSoloLayer* create() { return eng::make<PkSoloLayer>(); }

protected:
    /// Tutorial picture 3.
    int guidePicture() const override { return 3; }
};

using PkSoloLayerLoader = eng::LayerLoaderFor<PkSoloLayer>;
