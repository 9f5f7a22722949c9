#pragma once
#include "View/Dungeon/DungeonListLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The activity dungeon list ("stageActiveLayer.ccbi"), a content screen
/// of the main scene that slides in: the type-2 dungeons of the stage
/// model's activity list, each styled by its time window; Return leads to
/// the event list. A row opens the dungeon detail only while its window is
/// open. Reference-counted; owned by the main scene while it is the current
/// screen.
class StageActiveLayer : public DungeonListLayer {
public:
    /// The title bar's help topic of this screen.
    static constexpr int kHelpTopic = 13;

    static StageActiveLayer* create() { return eng::make<StageActiveLayer>(); }
    bool init() { return DungeonListLayer::init(); }

    /// While the row's window is open (server time within it), its dungeon
    /// becomes current and the dungeon detail opens; otherwise nothing.
    void chooseRow(int idx) override;
    int onClickHelp() override { return kHelpTopic; }

    /// The description of a dungeon whose window opens `secondsLeft` from
    /// now: the whole hours left ("text_info_89"), or the minutes left while
    /// fewer than two whole hours are ("text_info_143").
    static std::string waitText(long secondsLeft);

protected:
    eng::List* sourceList() const override;
    int stageType() const override;
    void setUpTitle() override;
    /// The row's mark hidden; the open background inside the window, else
    /// the closed one with the wait before it opens.
    void styleRow(StageUnitNode& row, NightmareStage& dungeon) override;
};

using StageActiveLayerLoader = eng::LayerLoaderFor<StageActiveLayer>;
