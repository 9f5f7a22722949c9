#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The social page ("socialLayer.ccbi"), a content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class SocialLayer : public SlideInLayer {
public:
    static SocialLayer* create() { return eng::make<SocialLayer>(); }
};

using SocialLayerLoader = eng::LayerLoaderFor<SocialLayer>;
