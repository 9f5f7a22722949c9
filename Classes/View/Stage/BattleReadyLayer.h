#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The battle preparation screen ("battleReadyLayer.ccbi"), a content screen
/// of the main scene that slides in. Reference-counted; owned by the main
/// scene while it is the current screen.
class BattleReadyLayer : public SlideInLayer {
public:
    static BattleReadyLayer* create() { return eng::make<BattleReadyLayer>(); }
};

using BattleReadyLayerLoader = eng::LayerLoaderFor<BattleReadyLayer>;
