#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

namespace eng {
class List;
}

/// The card-growth menu ("evolveListLayer.ccbi") behind the hub's evolve
/// button, from which every growth screen is reached: evolve, evil (only
/// while the server has it open), skills, skill extraction, skill books,
/// equipment fragments, the two equipment lists and deputies. A row that
/// needs a list first asks its model and the menu switches when the list's
/// notification arrives, whoever asked. A content screen of the main scene
/// that slides in; Return leads to the hub. Reference-counted; owned by the
/// main scene while it is the current screen.
class EvolveListLayer : public BaseLayer,
                        public eng::NodeLoadedListener,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate {
public:
    /// What a row does.
    enum class Action {
        kEvolve,
        kEvil,
        kSkills,
        kSkillExtraction,
        kSkillBooks,
        kEquipmentFragments,
        kEquipmentMode1,
        kEquipmentMode2,
        kDeputies,
        kNone
    };
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static EvolveListLayer* create() { return eng::make<EvolveListLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~EvolveListLayer() override;

    /// The action of row `idx` with evil open or closed (kNone past the rows).
    static Action actionAt(int idx, bool evilOpen);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's action, unless the menu is still sliding in.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// "got58": the skill books.
    void changeLayerToSkillBook(eng::Object* posted);
    /// "got65": the equipment list, no piece chosen, in select mode 0.
    void changeLayerToEquip(eng::Object* posted);
    /// "got87": the equipment fragments.
    void changeLayerToEquipSplit(eng::Object* posted);
    /// "got_deputy_view": the deputies.
    void changeLayerToDeputy(eng::Object* posted);

    int getRowCount() const { return rowCount_; }
    eng::List* getRowNames() const { return rowNames_.get(); }
    eng::List* getRowDescs() const { return rowDescs_.get(); }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    void buildRows();
    void run(Action action);

    int rowCount_ = 0;
    eng::Ref<eng::List> rowNames_;
    eng::Ref<eng::List> rowDescs_;
    eng::WeakRef<eng::TableView> tableView_;
};

using EvolveListLayerLoader = eng::LayerLoaderFor<EvolveListLayer>;
