#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The role's own guild ("guildInfoLayer.ccbi"), a content screen of the
/// main scene that slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class GuildInfoLayer : public SlideInLayer {
public:
    static GuildInfoLayer* create() { return eng::make<GuildInfoLayer>(); }
};

using GuildInfoLayerLoader = eng::LayerLoaderFor<GuildInfoLayer>;
