#pragma once
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The MyCard top-up screen ("shopMyCardLayer.ccbi"), a content screen of
/// the main scene that slides in: two rows, each opening a MyCard payment
/// page in the game activity's web view. The deposit answer (1000) that the
/// payment brings is told; a pending store receipt is left to the gold
/// shop. Title bar: Return to the shop hub. Reference-counted; owned by
/// the main scene while it is the current screen.
class ShopMyCardLayer : public SlideInLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    static constexpr int kRows = 2;

    static ShopMyCardLayer* create() { return eng::make<ShopMyCardLayer>(); }
    ~ShopMyCardLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Opens the row's MyCard page, unless the screen is moving.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Answer 1000: the gold bought, or the refusal with reason "0" or "-1".
    void doGameDeposit(eng::Object* body);

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    eng::WeakRef<eng::TableView> tableView_;
};

using ShopMyCardLayerLoader = eng::LayerLoaderFor<ShopMyCardLayer>;
