#pragma once
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"

/// The VIP level table ("vipLayer.ccbi"), a content screen of the main scene
/// that slides in: one VipNode row per VIP level above 0; a tap opens that
/// level's detail. "onClickReward" asks for the VIP daily reward (319),
/// whose rewards ("got4") show in the VIP reward popup. Title bar: Return
/// to the hub or the shop, whichever opened it. Reference-counted; owned by
/// the main scene while it is the current screen.
class VipLayer : public BaseLayer,
                 public eng::NodeLoadedListener,
                 public eng::SelectorResolver,
                 public eng::TableViewDataSource,
                 public eng::TableViewDelegate,
                 public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    static VipLayer* create() { return eng::make<VipLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~VipLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's level detail, unless the screen is moving.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// Asks for the VIP daily reward (319).
    void onClickReward(eng::Object* sender);
    /// "got4": the left title button off, the reward flags cleared, the rewards shown.
    void doGotReward(eng::Object* rewards);

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    /// The VIP rows shown (the configuration's without level 0).
    eng::List* getVipList() const { return vipList_.get(); }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    eng::Ref<eng::List> vipList_;
    eng::WeakRef<eng::TableView> tableView_;
};

using VipLayerLoader = eng::LayerLoaderFor<VipLayer>;
