#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/RuleSheetParts.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"

/// The card-group fetters popup ("cardGroupFettersLayer.ccbi", z 990, tag
/// 960 on its scene): one row per fetter of the current card group, as the
/// deputy model held them when it loaded; its close button removes it. It
/// swallows every touch (priority -144). Reference-counted; owned by its
/// scene.
class CardGroupFettersLayer : public BaseLayer,
                              public eng::TableViewDataSource,
                              public eng::TableViewDelegate,
                              public eng::MemberAssigner,
                              public eng::SelectorResolver,
                              public eng::NodeLoadedListener,
                              public RuleSheetParts {
public:
    static constexpr int kTouchPriority = -144;
    static constexpr int kRowTag = 123;

    static CardGroupFettersLayer* create() { return eng::make<CardGroupFettersLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~CardGroupFettersLayer() override;

    /// Opening: the dimming background fades to opacity 160 in 0.1 s.
    void playAction();
    /// The close button: removes the popup.
    void removeLayer(eng::Object* sender);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    eng::TableView* tableView() const { return table_; }

private:
    eng::TableView* table_ = nullptr;
    int rowCount_ = 0;
    eng::Ref<eng::List> fetters_;
};

using CardGroupFettersLayerLoader = eng::LayerLoaderFor<CardGroupFettersLayer>;
