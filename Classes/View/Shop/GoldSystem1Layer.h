#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"

namespace eng {
class Menu;
class MenuItem;
class TextLabel;
}  // namespace eng

/// The level fund ("goldSystem1Layer.ccbi"), a content screen of the main
/// scene that slides in: bought once (74, after a confirmation) for its
/// price in gold, it pays gold at each listed player level, claimed row by
/// row (75). Title bar: Return to the hub, the left button to the gold
/// shop, the title buttons row below it. Reference-counted; owned by the
/// main scene while it is the current screen.
class GoldSystem1Layer : public BaseLayer,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate,
                         public AlertBoxDelegate,
                         public SwordMenuDelegate {
public:
    static constexpr float kCellWidth = 300;
    static constexpr float kCellHeight = 46;

    static GoldSystem1Layer* create() { return eng::make<GoldSystem1Layer>(); }
    bool init() { return BaseLayer::init(); }
    ~GoldSystem1Layer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView*, eng::TableCell*) override {}

    /// Asks to confirm buying the fund.
    void onClickOK(eng::Object* sender);
    /// Buys the fund (74).
    void onClickAlertOK() override;
    /// Answer 74: a granted buy marks the fund bought and redraws the rows.
    void doBuyDone(eng::Object* body);
    /// Answer 75: a granted claim takes its row out and redraws the rows.
    void doGotRewardDone(eng::Object* body);
    /// "got4": the fund's reward popup.
    void doGotReward(eng::Object* rewards);

    const char* textLeftMenuItemLabel() override;
    /// Opens the gold shop.
    void onClickLeft() override;
    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    int getRowCount() const { return rowCount_; }
    eng::TableView* getTableView() const { return tableView_.get(); }

    eng::Menu* _alertMenu1 = nullptr;
    eng::MenuItem* _btn1 = nullptr;
    eng::Node* _posNode = nullptr;
    eng::TextLabel* _priceLabel = nullptr;
    eng::TextLabel* _text = nullptr;

private:
    int rowCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
    std::string leftCaption_;
};

using GoldSystem1LayerLoader = eng::LayerLoaderFor<GoldSystem1Layer>;
