#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The world boss ranking ("worldBossRankLayer.ccbi"): one PK row per
/// player of the last ranking answer (head, level, name, rank and score),
/// as the list was when the screen opened. Return leads to the boss
/// screen. Reference-counted; owned by the main scene while it is the
/// current screen.
class WorldBossRankLayer : public BaseLayer,
                           public eng::NodeLoadedListener,
                           public eng::TableViewDataSource,
                           public eng::TableViewDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// Where a row's rank label sits: the ranking has no mark to its right.
    static constexpr float kRankLabelX = 285;
    static constexpr float kRankLabelY = 26;

    static WorldBossRankLayer* create() { return eng::make<WorldBossRankLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~WorldBossRankLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    int getRowCount() const { return rowCount_; }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    int rowCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
};

using WorldBossRankLayerLoader = eng::LayerLoaderFor<WorldBossRankLayer>;
