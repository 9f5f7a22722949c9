#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The all-rewards page ("allRewardLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class AllRewardLayer : public SlideInLayer {
public:
    static AllRewardLayer* create() { return eng::make<AllRewardLayer>(); }
};

using AllRewardLayerLoader = eng::LayerLoaderFor<AllRewardLayer>;
