#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// A screen the layout reader knows ("skillNextLayer.ccbi") that no screen
/// opens: it only titles itself, leads back to the guild list and slides
/// in. Reference-counted; owned by the main scene while it is the current
/// screen.
class SkillNextLayer : public SlideInLayer {
public:
    static SkillNextLayer* create() { return eng::make<SkillNextLayer>(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
};

using SkillNextLayerLoader = eng::LayerLoaderFor<SkillNextLayer>;
