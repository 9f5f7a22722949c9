#pragma once
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The card catalogue ("configCardBookLayer.ccbi"): every config card of
/// the card book in the configuration's card order, five heads a row,
/// those the role has owned lit. A tap on a head shows its detail (or, when
/// masked, an alert). It slides in. Reference-counted; owned by the main
/// scene while it is the current screen.
class ConfigCardBookLayer : public BaseLayer,
                            public SwordMenuDelegate,
                            public eng::TableViewDataSource,
                            public eng::TableViewDelegate,
                            public eng::NodeLoadedListener {
public:
    static constexpr int kHelpType = 10;
    /// Asked before the list; never swallows.
    static constexpr int kTouchPriority = -1;

    static ConfigCardBookLayer* create() { return eng::make<ConfigCardBookLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~ConfigCardBookLayer() override;

    /// The title bar has no right button here; its help is page 10.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    int onClickHelp() override { return kHelpType; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// Every touch is claimed (not swallowed); its end point is what a row
    /// tap is tested against.
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;

    eng::TableView* tableView() const { return table_; }
    /// The card rows shown, in card order: a sorted copy of the
    /// configuration's card book, which stays as it is.
    eng::List* getCardArr() const { return cards_.get(); }
    eng::Point getLastTouchPoint() const { return lastTouch_; }

private:
    eng::Ref<eng::List> cards_;
    eng::TableView* table_ = nullptr;
    eng::Point lastTouch_;
};

using ConfigCardBookLayerLoader = eng::LayerLoaderFor<ConfigCardBookLayer>;
