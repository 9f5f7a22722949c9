#pragma once

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The applications to the role's tournament team
/// ("fiveMonsterApplyLayer.ccbi"), a content screen of the main scene that
/// slides in: a copy of the model's applications taken when it loads (list
/// tag 195), one friend row per applicant. A touched row makes the
/// applicant current and opens the player popup on it, whose decision
/// refreshes the copy. Return leads to the team list. Reference-counted;
/// owned by the main scene while it is the current screen.
class FiveMonsterApplyLayer : public SlideInLayer,
                              public eng::TableViewDataSource,
                              public eng::TableViewDelegate,
                              public SwordMenuDelegate {
public:
    static FiveMonsterApplyLayer* create() { return eng::make<FiveMonsterApplyLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~FiveMonsterApplyLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// Takes the model's applications anew and reloads the list.
    void refresh();

    // Title bar: Return only.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The applicants shown (Fives), a copy of the model's.
    virtual eng::List* getTempList() const { return tempList_.get(); }
    virtual void setTempList(eng::List* value) { tempList_ = value; }
    /// The list shown; null before the layout has loaded.
    eng::TableView* table() const { return table_; }

private:
    eng::Ref<eng::List> tempList_;
    eng::TableView* table_ = nullptr;
};

using FiveMonsterApplyLayerLoader = eng::LayerLoaderFor<FiveMonsterApplyLayer>;
