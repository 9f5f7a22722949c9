#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The skill extraction screen ("skillExtracMainLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class SkillExtracMainLayer : public SlideInLayer {
public:
    static SkillExtracMainLayer* create() { return eng::make<SkillExtracMainLayer>(); }
};

using SkillExtracMainLayerLoader = eng::LayerLoaderFor<SkillExtracMainLayer>;
