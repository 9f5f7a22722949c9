#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/ui/TableView.h"
#include "models/Shop/MysteryShopItem.h"

/// The common part of the two goods shops (mystery and friend points): one
/// `ShopNode` goods row per server row, a row touch asks in the two-button
/// alert, OK buys, a done purchase lowers the row's count keeping the
/// scroll offset, and the granted goods are shown by what the row grants.
/// Rows take touches even while the screen slides. Reference-counted; owned
/// by the main scene while it is the current screen.
class GoodsShopLayer : public SlideInLayer,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public AlertBoxDelegate,
                       public SwordMenuDelegate {
public:
    /// What the alert's OK does.
    static constexpr int kActionNone = 0;
    static constexpr int kActionBuy = 1;
    /// The reward card screen's source marker of a card bought here: it
    /// returns to the mystery shop.
    static constexpr int kCardSourceMarker = 10005;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;

    ~GoodsShopLayer() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Asks whether to buy the row, also while the screen slides.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Buys the row asked about.
    void onClickAlertOK() override;

    /// The purchase answer (`u8 done`): a done purchase lowers a limited
    /// row's count (the table keeps its offset), then `bought` runs.
    void doBuyDone(eng::Object* answer);
    /// "got4": the granted goods, by what the current row grants (1 the
    /// reward popup, 2 the reward card screen); nothing without a row.
    void doGotRewardList(eng::Object* rewards);
    /// The paid refresh's answer: read and otherwise ignored.
    void doGotReflash(eng::Object* answer);
    /// A new list: the table follows it and the one-button alert tells so.
    void doReload(eng::Object* sender);

    /// The row last touched; null until one.
    MysteryShopItem* getCurMysteryShopItem() const { return curItem_.get(); }
    void setCurMysteryShopItem(MysteryShopItem* item);
    int getPendingAction() const { return pendingAction_; }
    /// The goods table (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

protected:
    /// The model's list this shop sells.
    virtual eng::List* goods() const = 0;
    /// The purchase request's command (answered under the same id).
    virtual short buyCommand() const = 0;
    /// The alert's question before buying `item`, its "<cnt>" and "<name>" still in.
    virtual std::string question(const MysteryShopItem& item) const = 0;
    /// After a done purchase of `item`, before the title bar is refreshed.
    virtual void bought(const MysteryShopItem& item) { (void)item; }

    /// The common load: no current row, the table (`heightLess` shorter
    /// than the standard list), the title bar refreshed, the entry
    /// animation, and the notifications (`listPost` the list's).
    void openShop(float heightLess, const char* listPost);

private:
    eng::Ref<MysteryShopItem> curItem_;
    int pendingAction_ = kActionNone;
    eng::TableView* table_ = nullptr;
};
