#pragma once
#include "engine/layout/LayerLoaderFor.h"
#include "engine/scene/Layer.h"

/// The second tutorial's overlay ("superGuideLayer.ccbi", z and tag 992 on
/// its scene). It has no behaviour of its own. Reference-counted; owned by
/// its scene.
class SuperGuideLayer : public eng::Layer {
public:
    static SuperGuideLayer* create() { return eng::make<SuperGuideLayer>(); }
    bool init() { return eng::Layer::init(); }
};

using SuperGuideLayerLoader = eng::LayerLoaderFor<SuperGuideLayer>;
