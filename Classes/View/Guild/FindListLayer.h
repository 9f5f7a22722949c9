#pragma once
#include "View/Guild/GuildTableLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The guild search's result ("findListLayer.ccbi"): the guild model's
/// search list as it was when the screen loaded. Reference-counted; owned
/// by the main scene while it is the current screen.
class FindListLayer : public GuildTableLayer {
public:
    static FindListLayer* create() { return eng::make<FindListLayer>(); }

protected:
    eng::List* guildList() const override;
    const char* titleKey() const override;
};

using FindListLayerLoader = eng::LayerLoaderFor<FindListLayer>;
