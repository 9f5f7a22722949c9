#pragma once
#include "View/Guild/GuildTableLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The guilds the role applied to ("guildMyApplyedLayer.ccbi"): a copy of
/// the guild model's applications taken when the screen loads; a row opens
/// the popup in application mode, whose withdrawal refreshes the copy.
/// Reference-counted; owned by the main scene while it is the current screen.
class GuildMyApplyedLayer : public GuildTableLayer {
public:
    static GuildMyApplyedLayer* create() { return eng::make<GuildMyApplyedLayer>(); }
    bool init();

    /// The copy shown (`GuildInfo`).
    virtual eng::List* getTempList() const { return tempList_.get(); }
    virtual void setTempList(eng::List* value) { tempList_ = value; }
    /// Takes the model's applications anew and reloads the list.
    void refresh();

protected:
    eng::List* guildList() const override { return tempList_.get(); }
    const char* titleKey() const override;
    bool popupForApplication() const override { return true; }

private:
    eng::Ref<eng::List> tempList_;
};

using GuildMyApplyedLayerLoader = eng::LayerLoaderFor<GuildMyApplyedLayer>;
