#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

class MysteryShopItem;

/// The tournament's charm shop ("fiveMonsterShopLayer.ccbi"): the goods of
/// the last list answer (696), one `ShopNode` row each. A row touch asks in
/// the two-button alert, OK buys (698); a done purchase lowers the role's
/// charm by the price and a limited row's count by one (the table keeps its
/// offset). The goods granted ("got4") show by what the row grants. Return
/// leads to the screen it was opened from. Reference-counted; owned by the
/// main scene while it is the current screen; main thread.
class FiveMonsterShopLayer : public SlideInLayer,
                             public eng::TableViewDataSource,
                             public eng::TableViewDelegate,
                             public AlertBoxDelegate,
                             public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The reward card screen's source marker of the goods shops.
    static constexpr int kCardSourceMarker = 10005;

    static FiveMonsterShopLayer* create() { return eng::make<FiveMonsterShopLayer>(); }
    ~FiveMonsterShopLayer() override;

    /// Title bar, the goods table behind the screen's children, the
    /// slide-in, and the purchase's answer and the grants observed.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Asks whether to buy the row; ignored while the screen slides.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Buys the current goods (698).
    void onClickAlertOK() override;

    /// Answer 698 (`u8 result`): a done purchase lowers the charm by the
    /// price and a limited count by one; a result of 0 or a cut body changes
    /// nothing.
    void doBuyDone(eng::Object* answer);
    /// "got4": the granted goods, by what the current goods grant (1 the
    /// reward popup, 2 the reward card screen); nothing without goods.
    void doGotRewardList(eng::Object* rewards);

    // SwordMenuDelegate: no buttons; the info label shows the charm.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    const char* textLeftInfoLabel() override;

    /// The goods last touched; null until one.
    MysteryShopItem* getCurShopItem() const;
    void setCurShopItem(MysteryShopItem* item);
    /// The goods count taken on entry.
    int getShopCount() const { return shopCount_; }
    /// The goods table (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

private:
    int shopCount_ = 0;
    eng::TableView* table_ = nullptr;
    eng::Ref<eng::Object> curItem_;
    std::string leftInfo_;
};

using FiveMonsterShopLayerLoader = eng::LayerLoaderFor<FiveMonsterShopLayer>;
