#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The robbing screen ("pkRobLayer.ccbi"), a content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class PkRobLayer : public SlideInLayer {
public:
    static PkRobLayer* create() { return eng::make<PkRobLayer>(); }
};

using PkRobLayerLoader = eng::LayerLoaderFor<PkRobLayer>;
