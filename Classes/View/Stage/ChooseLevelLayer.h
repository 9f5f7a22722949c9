#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

class Level;
class Stage;

/// The level list of a chapter ("chooseLevelLayer.ccbi"), a content screen
/// of the main scene that slides in: the chapter-reward row first once a
/// reward was earned, then one row per level, newest first; the level whose
/// star was just won plays the new-star animation. The tutorial's presses
/// choose its first level ("guide3"), claim the chapter reward ("guide20")
/// and press its left info ("guide40"), whose alert's OK moves the tutorial
/// on; "got4" (a reward granted) shows the rewards. The title bar shows the
/// chapter's name and, as its left info, its stars and earnings.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class ChooseLevelLayer : public SlideInLayer,
                         public AlertBoxDelegate,
                         public SwordMenuDelegate,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static ChooseLevelLayer* create() { return eng::make<ChooseLevelLayer>(); }
    ~ChooseLevelLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// As a touch on the first level: a campaign battle of that level, with
    /// the helper list when more than two strangers are known, else the
    /// helpers are asked for.
    void guideToFriend(eng::Object* sender);
    /// Claims the first claimable star reward of the current chapter
    /// (request 212); nothing is sent when none is claimable.
    void guideToGetReward(eng::Object* sender);
    /// "got4": the chapter's reward note ends once nothing is claimable;
    /// the granted rewards (`rewards`, a list) show unless they are shared.
    void doGotReward(eng::Object* rewards);
    /// The left info's alert ("text_info_32"), answered here.
    void onClickLeftInfo(eng::Object* sender);
    /// At the tutorial's confirmation step (55) the tutorial moves on to 56
    /// and its overlay restarts.
    void onClickAlertOK() override;

    void onClickLeftInfo() override { onClickLeftInfo(nullptr); }
    /// No right button.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// The chapter's stars won of all and its earnings.
    const char* textLeftInfoLabel() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The reward row claims the chapter reward (an alert once all are
    /// claimed); a level row chooses the level for a battle.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// Row 0 is the chapter-reward row.
    bool hasRewardRow() const { return hasRewardRow_; }
    /// The row that plays the new-star animation, or -1.
    int getStarRow() const { return starRow_; }
    eng::TableView* getTableView() const { return tableView_.get(); }
    /// Acts as a touch on row `idx`.
    void chooseRow(int idx);

private:
    void chooseLevel(Level* level);

    bool hasRewardRow_ = false;
    int levelCount_ = 0;
    int starRow_ = -1;
    std::string leftInfo_;
    // A child; read through a weak link in case it went first.
    eng::WeakRef<eng::TableView> tableView_;
};

using ChooseLevelLayerLoader = eng::LayerLoaderFor<ChooseLevelLayer>;
