#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The world boss screen ("worldBossMainLayer.ccbi"), a content screen of the
/// main scene that slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class WorldBossMainLayer : public SlideInLayer {
public:
    static WorldBossMainLayer* create() { return eng::make<WorldBossMainLayer>(); }
};

using WorldBossMainLayerLoader = eng::LayerLoaderFor<WorldBossMainLayer>;
