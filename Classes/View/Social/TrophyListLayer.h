#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"
#include "models/Social/ActiveReward.h"

/// The trophy screen ("trophyListLayer.ccbi"), a content screen of the main
/// scene that slides in. Its page is the friend model's trophy type: 3 the
/// level missions, 1 the daily tasks, otherwise the trophies; each as a
/// list of goal rows (GoalRow). Touching a claimable row claims it: a daily
/// task by command 308, a trophy or level mission by command 301 (`str
/// playerId | i32 trophyId`; answer `u8 result`, 0 refused). The tutorial
/// ("guide53") claims the first entry of a trophy page. The title bar shows
/// the daily activity points; on the daily page its right button opens the
/// daily description (TrophyInfoLayer). Rewards granted ("got4") show in
/// the reward popup under the page's title. Reference-counted; owned by the
/// main scene while it is the current screen.
class TrophyListLayer : public SlideInLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public SwordMenuDelegate {
public:
    static constexpr int kDailyPage = 1;
    static constexpr int kLevelMissionPage = 3;

    static TrophyListLayer* create() { return eng::make<TrophyListLayer>(); }
    bool init();
    ~TrophyListLayer() override;

    /// Takes the page, its title and Return target, clears the page's flag
    /// on the role, lists the page and observes the claims' answers.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Claims the touched row when it is claimable (ignored while sliding).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The daily points: "text_info_205" followed by the count.
    const char* textLeftInfoLabel() override;
    /// "text_info_204" on the daily page; no right button elsewhere.
    const char* textRightMenuItemLabel() override;
    /// On the daily page opens the daily description popup.
    void onClickRight() override;

    /// "guide53": claims the first entry of the trophy or level-mission page
    /// when it is claimable; anything else sends nothing.
    void guideSelect(eng::Object* sender = nullptr);
    /// Answers 301 and 308: a granted claim takes the task out (and counts a
    /// daily point at once) or marks the trophy claimed, merges the lists
    /// again and redraws.
    void doGetReward(eng::Object* answer);
    /// "got4": the rewards in the reward popup titled with the page's title.
    void showRewards(eng::Object* rewards);

    /// The entries the page shows (the model's list of the page).
    eng::List* shownList() const;
    /// The rows the table shows: a copy of shownList() taken on entry and
    /// after each granted claim.
    eng::List* getRows() const { return rows_.get(); }
    /// The table; null before the layout has loaded.
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    bool onDailyPage() const;
    void claimTrophy(int trophyId);
    void refill();

    eng::Ref<eng::List> rows_;
    eng::WeakRef<eng::TableView> tableView_;
    std::string title_;
    std::string leftInfo_;
    std::string rightLabel_;
    /// The trophy or level mission of the claim in flight; 0 for none.
    int claimedId_ = 0;
    /// The daily task of the claim in flight; null for none.
    eng::Ref<ActiveReward> claimedTask_;
};

using TrophyListLayerLoader = eng::LayerLoaderFor<TrophyListLayer>;
