#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The skill books of the player ("skillBookLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class SkillBookLayer : public SlideInLayer {
public:
    static SkillBookLayer* create() { return eng::make<SkillBookLayer>(); }
};

using SkillBookLayerLoader = eng::LayerLoaderFor<SkillBookLayer>;
