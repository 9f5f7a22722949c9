#pragma once
#include "View/BaseLayer.h"
#include "View/ScreenList.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

class Friend;

/// The helper list before a battle ("chooseFriendLayer.ccbi"): up to three
/// strangers, then every friend, each a row with the helper's card; the
/// row touched becomes the battle's reinforcing player and the
/// battle-ready screen opens. The title menu sorts the helpers. The
/// tutorial takes the first stranger ("guide4"). Reference-counted; owned
/// by the main scene while it is the current screen.
class ChooseFriendLayer : public BaseLayer,
                          public eng::NodeLoadedListener,
                          public eng::TableViewDataSource,
                          public eng::TableViewDelegate,
                          public SwordMenuDelegate,
                          public TitleMenuDelegate {
public:
    /// Strangers beyond these are never shown.
    static constexpr int kMaxStrangers = 3;
    static constexpr int kRowTag = ScreenList::kRowTag;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static ChooseFriendLayer* create() { return eng::make<ChooseFriendLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~ChooseFriendLayer() override;

    /// Counts the rows, sets up the title bar, builds the list, slides in
    /// and observes the tutorial's press.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Tutorial: the first stranger is the reinforcing player; on to the
    /// battle-ready screen.
    void guideToReady(eng::Object* sender);
    /// Sorts the shown strangers and the friends by entry `tag`'s order
    /// (0 stars, 1 attack, 2 HP, 3 help count), then reloads the list.
    void menuDelegate(int tag) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's helper is the reinforcing player; on to the battle-ready
    /// screen.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// No right button.
    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    int getRowCount() const { return rowCount_; }
    eng::TableView* getTableView() const { return tableView_.get(); }
    /// The helper of row `idx` (strangers first), or null.
    Friend* helperAt(int idx) const;

private:
    void leadOn(Friend* helper);

    int rowCount_ = 0;
    // A child; read through a weak link in case it went first.
    eng::WeakRef<eng::TableView> tableView_;
};

using ChooseFriendLayerLoader = eng::LayerLoaderFor<ChooseFriendLayer>;
