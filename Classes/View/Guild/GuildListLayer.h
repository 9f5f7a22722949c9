#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The list of guilds ("guildListLayer.ccbi"), a content screen of the main
/// scene that slides in, with tutorial picture 7 the first time.
/// Reference-counted; owned by the main scene while it is the current screen.
class GuildListLayer : public SlideInLayer {
public:
    static GuildListLayer* create() { return eng::make<GuildListLayer>(); }

protected:
    /// Tutorial picture 7.
    int guidePicture() const override { return 7; }
};

using GuildListLayerLoader = eng::LayerLoaderFor<GuildListLayer>;
