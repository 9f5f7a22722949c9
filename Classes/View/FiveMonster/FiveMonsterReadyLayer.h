#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The tournament's team room ("fiveMonsterReadyLayer.ccbi"), a content
/// screen of the main scene that slides in, with tutorial picture 15 the
/// first time. Reference-counted; owned by the main scene while it is the
/// current screen.
class FiveMonsterReadyLayer : public SlideInLayer {
public:
    static FiveMonsterReadyLayer* create() { return eng::make<FiveMonsterReadyLayer>(); }

protected:
    /// Tutorial picture 15.
    int guidePicture() const override { return 15; }
};

using FiveMonsterReadyLayerLoader = eng::LayerLoaderFor<FiveMonsterReadyLayer>;
