#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The refine menu ("refineListLayer.ccbi"): three text rows, FM refine,
/// card refining and FM clean. A row starts a new growth selection with its
/// refine type and opens its screen. No screen leads here; Return leads to
/// the hub. Reference-counted; owned by the main scene while it is the
/// current screen.
class RefineListLayer : public BaseLayer,
                        public eng::NodeLoadedListener,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate {
public:
    static constexpr int kRowCount = 3;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static RefineListLayer* create() { return eng::make<RefineListLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~RefineListLayer() override;

    /// The refine type of row `idx` (1 to 3; 0 past the rows).
    static int refineTypeAt(int idx);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's refine type and screen, unless the menu is still sliding in.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    eng::WeakRef<eng::TableView> tableView_;
};

using RefineListLayerLoader = eng::LayerLoaderFor<RefineListLayer>;
