#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The guild members ("guildMemberLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class GuildMemberLayer : public SlideInLayer {
public:
    static GuildMemberLayer* create() { return eng::make<GuildMemberLayer>(); }
};

using GuildMemberLayerLoader = eng::LayerLoaderFor<GuildMemberLayer>;
