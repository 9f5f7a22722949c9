#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The skill books of the player ("skillBookLayer.ccbi"), a content screen of
/// the main scene that slides in, with tutorial picture 12 the first time.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class SkillBookLayer : public SlideInLayer {
public:
    static SkillBookLayer* create() { return eng::make<SkillBookLayer>(); }

protected:
    /// Tutorial picture 12.
    int guidePicture() const override { return 12; }
};

using SkillBookLayerLoader = eng::LayerLoaderFor<SkillBookLayer>;
