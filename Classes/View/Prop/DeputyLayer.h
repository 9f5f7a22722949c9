#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// A card's deputies ("deputyLayer.ccbi"). A content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class DeputyLayer : public SlideInLayer {
public:
    static DeputyLayer* create() { return eng::make<DeputyLayer>(); }
};

using DeputyLayerLoader = eng::LayerLoaderFor<DeputyLayer>;
