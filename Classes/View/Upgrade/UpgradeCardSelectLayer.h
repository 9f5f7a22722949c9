#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The level-up food-card selection screen ("upgradeCardSelectLayer.ccbi"),
/// a content screen that slides in. Its bottom panel is its child tagged
/// 194. Reference-counted; owned by the main scene while it is current.
class UpgradeCardSelectLayer : public SlideInLayer {
public:
    /// How far and how fast the bottom panel leaves.
    static constexpr float kBottomDrop = 70;
    static constexpr float kBottomSeconds = 0.3f;

    static UpgradeCardSelectLayer* create() { return eng::make<UpgradeCardSelectLayer>(); }

    /// Slides the bottom panel 70 points down in 0.3 s.
    void moveBottom();
};

using UpgradeCardSelectLayerLoader = eng::LayerLoaderFor<UpgradeCardSelectLayer>;
