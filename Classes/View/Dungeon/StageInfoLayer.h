#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The dungeon detail screen ("stageInfoLayer.ccbi"), a content screen of
/// the main scene that slides in, with tutorial picture 2 the first time.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class StageInfoLayer : public SlideInLayer {
public:
    static StageInfoLayer* create() { return eng::make<StageInfoLayer>(); }

protected:
    /// Tutorial picture 2.
    int guidePicture() const override { return 2; }
};

using StageInfoLayerLoader = eng::LayerLoaderFor<StageInfoLayer>;
