#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The shop hub ("shopLayer.ccbi"), a content screen of the main scene that
/// slides in: one ShopNode row per shop of the text table's "shop_dict"
/// (the fragment row only in the full edition, the last row only where the
/// VIP screens are open). A row leads to its shop, asks for a list whose
/// answer opens the shop, or sells its single item in place (request 290).
/// The title bar's right button opens the mystery shop. The tutorial's
/// press ("guide29") opens the card-draw shop. Reference-counted; owned by
/// the main scene while it is the current screen.
class ShopLayer : public SlideInLayer,
                  public eng::TableViewDataSource,
                  public eng::TableViewDelegate,
                  public AlertBoxDelegate,
                  public SwordMenuDelegate {
public:
    /// The card-draw shop's id.
    static constexpr int kCardDrawShop = 2;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The help page of the shops.
    static constexpr int kHelpType = 5;

    static ShopLayer* create() { return eng::make<ShopLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~ShopLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Records the row's shop id in the main model, then opens its shop,
    /// asks for its list, or offers its single item; ignored while the
    /// screen moves.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// OK of the purchase question: request 290 for the offered item.
    void onClickAlertOK() override;
    /// The mystery shop's list (request 294; "got55" opens the shop).
    void onClickRight() override;
    /// "title_mystery_shop" in the full edition; no right button otherwise.
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }

    /// Answer 290 to a purchase offered here, `u8 result | ...`: on 1 the
    /// role's counter of that item rises, the rows reload (their prices
    /// follow the counter) and the item's thanks show. Any other result, or
    /// an answer to no purchase of this screen, changes nothing.
    void doShopBuy(eng::Object* body);
    /// The card-draw shop.
    void guideSelect(eng::Object* sender);
    /// "got48": the VIP screen opens.
    void doGotVip(eng::Object* sender);
    /// "got52": the treasure screen opens.
    void doGotTreasureList(eng::Object* sender);
    /// "got53": the fragment screen opens.
    void doGotFragmentList(eng::Object* sender);
    /// "got55": the mystery shop opens.
    void doGotMysteryShop(eng::Object* sender);

    /// The rows shown (CellInfo), before the last one is left out.
    eng::List* rows() const { return rows_.get(); }
    /// The list shown; null before the layout has loaded.
    eng::TableView* table() const { return table_; }
    /// The single item a purchase was offered for; 0 for none.
    int chosenItem() const { return chosenItem_; }

private:
    /// Offers the first item of shop `shopId` (nothing when it has none).
    void offerSingleItem(int shopId);

    eng::Ref<eng::List> rows_;
    eng::TableView* table_ = nullptr;
    int chosenItem_ = 0;
    /// Set by OK of the purchase question until its answer comes.
    bool awaitingPurchase_ = false;
    std::string rightCaption_;
};

using ShopLayerLoader = eng::LayerLoaderFor<ShopLayer>;
