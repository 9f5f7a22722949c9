#pragma once
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The all-rewards page ("allRewardLayer.ccbi"), a content screen of the
/// main scene that slides in: nine rows, one per kind of pending reward
/// (sign-in, social rewards, daily and ordinary missions, level rewards,
/// event rewards, treasures, fragments, shares), each with its "new" mark
/// from the role's flags (the share row with the count of shares owed). A
/// row asks for its list, and the list's notification switches to the
/// screen that shows it, whose Return leads back here. Title bar: Return to
/// the hub, help entry 15. Reference-counted; owned by the main scene while
/// it is the current screen.
class AllRewardLayer : public BaseLayer,
                       public eng::NodeLoadedListener,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public SwordMenuDelegate {
public:
    enum Row {
        kSign = 0,
        kSocialReward,
        kDailyMission,
        kMission,
        kLevelReward,
        kEventReward,
        kTreasure,
        kFragment,
        kShare,
        kRowCount
    };
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    static constexpr int kHelpId = 15;

    static AllRewardLayer* create() { return eng::make<AllRewardLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~AllRewardLayer() override;

    /// True when row `row` shows its "new" mark for the role's flags now.
    static bool isMarked(int row);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's request (or screen), unless the page is moving.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Runs the action of row `row`.
    void touchRow(int row);

    /// "got44": the share count anew, written into the share row when shown.
    void resetSysCnt(eng::Object* posted);
    /// "got1004": the rows rebuilt from the role's flags.
    void reloadRows(eng::Object* posted);

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}
    int onClickHelp() override { return kHelpId; }

    int getSysTotal() const { return sysTotal_; }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    void switchTo(const char* name, const char* ccbi);
    void openRewardList(eng::Object* posted);
    void openTrophies(eng::Object* posted);
    void openEventRewards(eng::Object* posted);
    void openTreasures(eng::Object* posted);
    void openFragments(eng::Object* posted);

    int sysTotal_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
};

using AllRewardLayerLoader = eng::LayerLoaderFor<AllRewardLayer>;
