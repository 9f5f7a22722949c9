#pragma once
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The tower mode's index ("musouIndexLayer.ccbi") behind the hub's tower
/// button: the tower row (450, then the tower list) and the DLD row (the
/// DLD list, fetched first when the model has none). A content screen of
/// the main scene that slides in; Return leads to the hub; help entry 20.
/// Reference-counted; owned by the main scene while it is the current screen.
class MusouIndexLayer : public SlideInLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public SwordMenuDelegate {
public:
    static constexpr int kRowCount = 2;
    static constexpr int kTowerRow = 0;
    static constexpr int kDldRow = 1;
    static constexpr int kHelpId = 20;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static MusouIndexLayer* create() { return eng::make<MusouIndexLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~MusouIndexLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's request; ignored while the screen moves.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    void onClickRight() override {}
    /// No right button.
    const char* textRightMenuItemLabel() override { return nullptr; }
    int onClickHelp() override { return kHelpId; }

    /// Answer 450 and push 472: the towers are read and the tower list opens.
    void doTowerList(eng::Object* body);
    /// "got54": the DLD list opens.
    void doGotDldList(eng::Object* sender);

    /// The list shown (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

private:
    int rowCount_ = 0;
    eng::TableView* table_ = nullptr;
};

using MusouIndexLayerLoader = eng::LayerLoaderFor<MusouIndexLayer>;
