#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The daily-event hub ("eventListLayer.ccbi") behind the hub's daily
/// button: a world boss row (open, or the countdown to its opening, as it
/// was when the screen opened) and an event-stage row. The boss row asks
/// for the boss (command 532) only inside its window; the stage row asks
/// for the event stages (command 225). While shown it also opens the arena
/// hub, the Nanban defence or the five-player tournament when their views
/// arrive. A content screen of the main scene that slides in; Return leads
/// to the hub. Reference-counted; owned by the main scene while it is the
/// current screen.
class EventListLayer : public BaseLayer,
                       public eng::NodeLoadedListener,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate {
public:
    static constexpr int kRowCount = 2;
    static constexpr int kBossRow = 0;
    static constexpr int kStagesRow = 1;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static EventListLayer* create() { return eng::make<EventListLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~EventListLayer() override;

    /// The boss row's description for a window [start, end] at `now`: the
    /// open text inside it, else the whole hours to the opening, or the
    /// whole minutes when less than an hour is left.
    static std::string bossRowDesc(long start, long end, long now);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's request, unless the screen is still sliding.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// "got_arena_2000": the arena hub.
    void doGotArenaView(eng::Object* posted);
    /// "got_nanban_1": the Nanban defence.
    void doGotNanbanView(eng::Object* posted);
    /// "got66": the five-player tournament.
    void doGotFiveView(eng::Object* posted);

    int getRowCount() const { return rowCount_; }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    int rowCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
};

using EventListLayerLoader = eng::LayerLoaderFor<EventListLayer>;
