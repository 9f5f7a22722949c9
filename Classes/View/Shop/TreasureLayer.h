#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The role's reward boxes ("treasureLayer.ccbi"), opened one at a time. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class TreasureLayer : public SlideInLayer {
public:
    static TreasureLayer* create() { return eng::make<TreasureLayer>(); }
};

using TreasureLayerLoader = eng::LayerLoaderFor<TreasureLayer>;
