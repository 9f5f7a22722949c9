#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

namespace eng {
class TextLabel;
}  // namespace eng

/// The mystery shop's ranking ("mysteryShopRankLayer.ccbi"): one PK row per
/// ranked player of the last ranking answer, the role's own rank ("text_info_97"
/// when unranked) and score. Rows take no touch. Return leads to the mystery
/// shop. Reference-counted; owned by the main scene while it is the current
/// screen.
class MysteryShopRankLayer : public BaseLayer,
                             public eng::NodeLoadedListener,
                             public eng::MemberAssigner,
                             public eng::TableViewDataSource,
                             public eng::TableViewDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// How much less the table is than the standard list: room for the role's line.
    static constexpr float kHeightLess = 45;
    /// Where a row's rank label sits: the ranking has no mark to its right.
    static constexpr float kRankLabelX = 285;
    static constexpr float kRankLabelY = 26;

    static MysteryShopRankLayer* create() { return eng::make<MysteryShopRankLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~MysteryShopRankLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    /// The ranking table (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

    // Layout members: the role's rank and ranking score.
    eng::TextLabel* _rankLabel = nullptr;
    eng::TextLabel* _scoreLabel = nullptr;

private:
    eng::TableView* table_ = nullptr;
};

using MysteryShopRankLayerLoader = eng::LayerLoaderFor<MysteryShopRankLayer>;
