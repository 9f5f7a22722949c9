#pragma once
#include "View/Guild/GuildGrowthScreen.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The guild technologies ("guildTechLayer.ccbi"), an own-guild content
/// screen: one GuildTechUnitNode row per technology of the guild model's
/// list as it was when the screen loaded; a row touched opens its upgrade
/// screen. The title bar's left info shows the guild funds and the role's
/// contribution. Reference-counted; owned by the main scene while it is the
/// current screen.
class GuildTechLayer : public GuildGrowthScreen, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static GuildTechLayer* create() { return eng::make<GuildTechLayer>(); }
    bool init() { return GuildGrowthScreen::init(); }
    ~GuildTechLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The list shown (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

protected:
    int ownTab() const override { return kTabTech; }
    bool showsFundsInfo() const override { return true; }

private:
    /// The row count, taken when the screen loaded.
    int rows_ = 0;
    eng::TableView* table_ = nullptr;
};

using GuildTechLayerLoader = eng::LayerLoaderFor<GuildTechLayer>;
