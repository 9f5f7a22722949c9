#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The skill extraction screen ("skillExtracMainLayer.ccbi"), a content
/// screen of the main scene that slides in. The first time it opens with no
/// card waiting in the refinery it shows tutorial picture 10, the first
/// time with one picture 11. Reference-counted; owned by the main scene
/// while it is the current screen.
class SkillExtracMainLayer : public SlideInLayer {
public:
    static constexpr int kNoCardPicture = 10;
    static constexpr int kCardPicture = 11;

    static SkillExtracMainLayer* create() { return eng::make<SkillExtracMainLayer>(); }

protected:
    /// Picture 10 or 11: whether the refinery holds a card to extract from.
    int guidePicture() const override;
};

using SkillExtracMainLayerLoader = eng::LayerLoaderFor<SkillExtracMainLayer>;
