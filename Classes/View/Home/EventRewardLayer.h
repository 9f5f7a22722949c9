#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"
#include "models/Social/ActiveReward.h"

/// The event rewards ("eventRewardLayer.ccbi"), a content screen of the main
/// scene that slides in: one row per reward of the friend model with its
/// progress. A tap on a claimable reward claims it (318); the server's
/// reward push ("got4") shows the reward and takes the claimed one out of
/// the list. Title bar: Return to the all-rewards page when opened from it,
/// else to the hub when opened from the hub, else to the event list; the
/// right button leads to the event list (none from the all-rewards page).
/// Reference-counted; owned by the main scene while it is the current screen.
class EventRewardLayer : public BaseLayer,
                         public eng::NodeLoadedListener,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate,
                         public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static EventRewardLayer* create() { return eng::make<EventRewardLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~EventRewardLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Claims the reward when it is claimable, unless the screen is moving.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Asks for reward `reward` (318) when it is claimable and remembers it
    /// until the server refuses it or its reward arrives; else nothing.
    void claim(ActiveReward* reward);
    /// Answer 318: a refusal forgets the claimed reward.
    void doGetReward(eng::Object* body);
    /// "got4": shows the rewards; a claimed reward leaves the list.
    void doHaveReward(eng::Object* rewards);

    const char* textRightMenuItemLabel() override;
    /// To the event list.
    void onClickRight() override;

    bool getIsFromAllReward() const { return isFromAllReward_; }
    int getRowCount() const { return rowCount_; }
    /// The reward asked for and not yet answered, or null.
    ActiveReward* getClaimed() const { return claimed_.get(); }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    bool isFromAllReward_ = false;
    int rowCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
    eng::Ref<ActiveReward> claimed_;
    std::string rightCaption_;
};

using EventRewardLayerLoader = eng::LayerLoaderFor<EventRewardLayer>;
