#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The robbing screen ("pkRobLayer.ccbi"), a content screen of the main scene
/// that slides in, with tutorial picture 4 the first time. Reference-counted;
/// owned by the main scene while it is the current screen.
class PkRobLayer : public SlideInLayer {
public:
    static PkRobLayer* create() { return eng::make<PkRobLayer>(); }

protected:
    /// Tutorial picture 4.
    int guidePicture() const override { return 4; }
};

using PkRobLayerLoader = eng::LayerLoaderFor<PkRobLayer>;
