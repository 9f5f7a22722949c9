#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The skills of a chosen card ("skillMainLayer.ccbi"): learning, upgrading and
/// replacing them. A content screen of the main scene that slides in. Reference-counted; owned by the main scene while
/// it is the current screen.
class SkillMainLayer : public SlideInLayer {
public:
    static SkillMainLayer* create() { return eng::make<SkillMainLayer>(); }
};

using SkillMainLayerLoader = eng::LayerLoaderFor<SkillMainLayer>;
