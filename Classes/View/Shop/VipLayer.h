#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The VIP screen ("vipLayer.ccbi"): the VIP levels and their rewards. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class VipLayer : public SlideInLayer {
public:
    static VipLayer* create() { return eng::make<VipLayer>(); }
};

using VipLayerLoader = eng::LayerLoaderFor<VipLayer>;
