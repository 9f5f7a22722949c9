#pragma once
#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"
#include "models/Shop/Treasure.h"

/// The role's reward boxes ("treasureLayer.ccbi"): one `ShopNode` row per
/// box kind with its count. A touch on a row's icon shows the box's
/// description; anywhere else in the row it opens one box at once (52),
/// lowering the count or removing the row once done; the rewards show in
/// the reward popup, or for a card box on the reward card screen, which
/// returns here. Rows take no touch while the screen slides.
/// Reference-counted; owned by the main scene while it is the current screen.
class TreasureLayer : public SlideInLayer,
                      public eng::TableViewDataSource,
                      public eng::TableViewDelegate,
                      public AlertBoxDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The reward card screen's source marker of a card from a box.
    static constexpr int kCardSourceMarker = 10010;

    static TreasureLayer* create() { return eng::make<TreasureLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~TreasureLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// Remembers where the touch began (the row touch asks whether it was the icon).
    void ccTouchesBegan(const eng::TouchSet& touches) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The description (on the icon) or the opening (elsewhere).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    void onClickAlertOK() override {}

    /// The opening's answer (`u8 opened`): one box fewer.
    void doGotTreasure(eng::Object* answer);
    /// "got4": the rewards of the box opened; nothing without one.
    void doGotRewardList(eng::Object* rewards);
    /// Return: the all-rewards page's mark is spent once it led the way back.
    void doTitleReturn(eng::Object* sender);

    /// The box last touched; null until one.
    Treasure* getCurTreasure() const { return curTreasure_.get(); }
    void setCurTreasure(Treasure* treasure);
    /// The rows shown (the list's count after the last opening).
    int getRowCount() const { return rowCount_; }
    /// The table (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

private:
    eng::Ref<Treasure> curTreasure_;
    int rowCount_ = 0;
    eng::TableView* table_ = nullptr;
    eng::Point touchBegan_;
    // Kept until Return so that the reward card screen's way back here still leads on there.
    bool backToAllRewards_ = false;
};

using TreasureLayerLoader = eng::LayerLoaderFor<TreasureLayer>;
