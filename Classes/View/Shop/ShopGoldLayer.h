#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/OtherSystems/WelfareTarget.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"
#include "models/Product.h"

namespace eng {
class TextLabel;
class Touch;
}  // namespace eng

/// The gold shop ("shopGoldLayer.ccbi"), a content screen of the main scene
/// that slides in: one ShopGoldNode row per gold item of shop 1, the
/// monthly card first. A row's icon opens the product preview; a row asks
/// before paying through the channel SDK. A store receipt still pending is
/// sent again when the screen opens. The server's deposit answer (1000) is
/// told to the player; the month card and the first-purchase banner follow
/// the product that answer is for. Reference-counted; owned by the main
/// scene while it is the current screen.
class ShopGoldLayer : public SlideInLayer,
                      public eng::TableViewDataSource,
                      public eng::TableViewDelegate,
                      public AlertBoxDelegate,
                      public SwordMenuDelegate,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public WelfareTarget {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// What the first-purchase banner takes off the list's height.
    static constexpr float kBannerHeight = 116;
    static constexpr int kHelpFromShop = 6;
    /// z-order and tag of the preview and the welfare popup.
    static constexpr int kPopupTag = 1001;

    static ShopGoldLayer* create() { return eng::make<ShopGoldLayer>(); }
    ~ShopGoldLayer() override;

    /// The products of shop 1 in table order, as rows of this screen.
    static eng::List* productsOfShop();

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// A row: its icon opens the preview, the month card while it runs
    /// tells the days left, any other asks to pay.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Records where a touch began (the icon test of the row tap); claims nothing.
    bool ccTouchBegan(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    /// Asks to pay for the product at `index` (the welfare popup's
    /// buttons); an index outside the list does nothing.
    void touchInCell(int index) override;
    /// Pays the product asked about through the channel SDK.
    void onClickAlertOK() override;
    /// The welfare popup.
    void onClickBanner(eng::Object* sender);

    /// "as1" and once after the start: the month card to the front, the
    /// list built or reloaded; a pending receipt is sent when none awaits
    /// its answer yet (`force`: also then, as at the start).
    void doAppStoreProductList(eng::Object* posted);
    /// "as2": request 1007 with the receipt.
    void doAppStoreBuySuccess(eng::Object* receipt);
    /// Answer 1000: tells the gold bought or the refusal; the month card's
    /// days and the first-purchase banner by the product answered.
    void doGameDeposit(eng::Object* body);
    /// Answer 1005: the gold shop has no order to take.
    void doGameGainOrder(eng::Object*) {}
    /// "got1008": the double-gold offer changed; the rows again.
    void doGotQxDoubleGold(eng::Object* posted);
    /// The first purchase is used: banner hidden, list at full height.
    void hasFirstPay();

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}
    int onClickHelp() override;

    eng::List* getProductList() const { return productList_.get(); }
    eng::TableView* getTableView() const { return tableView_.get(); }
    const std::string& getSelectedProductId() const { return selectedProductId_; }

    // Layout members: nodes below this screen, owned by it.
    eng::Node* _bannerNode = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _timeLabel = nullptr;

private:
    Product* productAt(int index) const;
    void askToPay(Product* product);
    void buildTable();
    void startList(float);

    eng::Ref<eng::List> productList_;
    eng::WeakRef<eng::TableView> tableView_;
    std::string selectedProductId_;
    eng::Ref<Product> selectedProduct_;
    /// The product this screen paid through the SDK, until its deposit answer.
    std::string paidProductId_;
    eng::Point touchBeganPoint_;
};

using ShopGoldLayerLoader = eng::LayerLoaderFor<ShopGoldLayer>;
