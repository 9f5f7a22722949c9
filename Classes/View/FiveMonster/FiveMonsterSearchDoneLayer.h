#pragma once
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The team search's result ("fiveMonsterSearchDoneLayer.ccbi"), a content
/// screen of the main scene that slides in: the model's search list as it
/// was when the screen loaded, one FiveMonsterTeamUnitNode row per team; a
/// row touched opens its team as the team list does. Reference-counted;
/// owned by the main scene while it is the current screen.
class FiveMonsterSearchDoneLayer : public SlideInLayer,
                                   public eng::TableViewDataSource,
                                   public eng::TableViewDelegate,
                                   public SwordMenuDelegate {
public:
    static FiveMonsterSearchDoneLayer* create() { return eng::make<FiveMonsterSearchDoneLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~FiveMonsterSearchDoneLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// The list shown (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

private:
    int rows_ = 0;
    eng::TableView* table_ = nullptr;
};

using FiveMonsterSearchDoneLayerLoader = eng::LayerLoaderFor<FiveMonsterSearchDoneLayer>;
