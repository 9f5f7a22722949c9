#pragma once
#include "View/Dungeon/DungeonListLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The nightmare dungeon list ("nightmareStageLayer.ccbi"), a content
/// screen of the main scene that slides in: the type-2 dungeons of the
/// stage model's nightmare list. Asked for from the chapter list, its top
/// button and Return lead back there; from the hub, Return leads to the
/// hub. A row opens the dungeon detail. Reference-counted; owned by the
/// main scene while it is the current screen.
class NightmareStageLayer : public DungeonListLayer {
public:
    static NightmareStageLayer* create() { return eng::make<NightmareStageLayer>(); }
    bool init() { return DungeonListLayer::init(); }

    /// The first nightmare dungeon with the row's id and type 2 becomes
    /// current; the dungeon detail opens.
    void chooseRow(int idx) override;

protected:
    eng::List* sourceList() const override;
    int stageType() const override;
    void setUpTitle() override;
};

using NightmareStageLayerLoader = eng::LayerLoaderFor<NightmareStageLayer>;
