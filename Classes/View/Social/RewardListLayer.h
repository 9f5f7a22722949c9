#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"
#include "models/SocialReward.h"

/// The reward mailbox ("rewardListLayer.ccbi"): the rewards the server
/// keeps for the role, one row each (a touched row takes that entry), and
/// the title bar's right button taking them all. The items granted come as
/// "got4": a popup titled with the entry's name after one entry, an alert
/// after all of them. Return goes to the all-rewards page when it opened
/// the mailbox, else to the hub when the role came from there, else to the
/// social page. A content screen of the main scene that slides in.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class RewardListLayer : public SlideInLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static RewardListLayer* create() { return eng::make<RewardListLayer>(); }
    ~RewardListLayer() override;

    /// The row text of `entry`: for types 1 to 10 the type's text with
    /// "<coin>" replaced by the description, else the description alone.
    static std::string describe(const SocialReward* entry);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Takes the row's entry (ignored while sliding or beyond the list).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// "menu_17": take all.
    const char* textRightMenuItemLabel() override;
    /// Takes every entry; the entry claimed before is forgotten.
    void onClickRight() override;

    /// "got_mail_taken" / "got_mail_all_taken": the list anew; after all
    /// were taken the right button is disabled.
    void reloadAfterTake(eng::Object* posted);
    void reloadAfterTakeAll(eng::Object* posted);
    /// "got4": the popup of the entry claimed, or the take-all alert.
    void showGranted(eng::Object* rewards);

    /// The entry taken one by one whose grant is awaited; null after take-all.
    SocialReward* getClaimed() const { return claimed_.get(); }
    /// The table; null before the layout has loaded or once it is gone.
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    void enableTakeAll();

    std::string rightCaption_;
    eng::Ref<SocialReward> claimed_;
    eng::WeakRef<eng::TableView> tableView_;
};

using RewardListLayerLoader = eng::LayerLoaderFor<RewardListLayer>;
