#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"

class ShopItemData;

namespace eng {
class TextLabel;
}

/// The card-draw shop ("shopCardLayer.ccbi"), a content screen of the main
/// scene that slides in: one ShopNode row per offer of the main scene's
/// current shop. A tap on a row's icon previews the offer; a tap elsewhere
/// asks to take a box's free draw or to buy (an offer that cannot be bought
/// says so with one button and buys nothing); the friend-point row asks for
/// that shop (289) and opens it when it comes ("got81"). A bought draw
/// (request 290 after the alert's OK) opens the draw result when its cards
/// come ("got4"). The tutorial's press ("guide30") chooses its offer. Its
/// title bar has no right button and leads back to the shop hub.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class ShopCardLayer : public SlideInLayer,
                      public AlertBoxDelegate,
                      public SwordMenuDelegate,
                      public eng::MemberAssigner,
                      public eng::TableViewDataSource,
                      public eng::TableViewDelegate {
public:
    static constexpr int kHelpTopic = 7;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// Tag and z of the offer preview on the main scene.
    static constexpr int kPreviewTag = 1001;
    /// The shop item that opens the friend-point shop.
    static constexpr int kFriendPointItem = 104;

    static ShopCardLayer* create() { return eng::make<ShopCardLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~ShopCardLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// As a touch on the tutorial's row (the second; the third at step 10
    /// of the second tutorial): its buy text in the alert.
    void guideSelect(eng::Object* sender);
    /// The granted cards of a purchase ("got4"): the draw result, or the
    /// single reward card for an offer paid in pieces or friend points.
    void doGotRewardList(eng::Object* rewards);
    /// Answer 290: on result 1 the word id and the box's progress and bonus.
    void doShopBuy(eng::Object* answer);
    /// The friend-point shop's goods came ("got81"): that shop opens.
    void doGotFriendPointShop(eng::Object* sender);
    /// Buys the chosen offer and moves the tutorial past its purchase step.
    void onClickAlertOK() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Ignored while the screen slides; else the icon's preview or the offer.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Where a touch began (world space), for the icon test.
    void ccTouchesBegan(const eng::TouchSet& touches) override;

    /// No right button.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    int onClickHelp() override { return kHelpTopic; }

    /// The offers listed (`ShopItemData`s).
    eng::List* getItems() const { return items_.get(); }
    virtual int getItemIndex() const { return itemIndex_; }
    virtual void setItemIndex(int value) { itemIndex_ = value; }
    /// The shop item of the chosen offer.
    int getChosenItem() const { return chosenItem_; }
    eng::TableView* getTableView() const { return table_.get(); }

    eng::TextLabel* _leftInfoLabel = nullptr;
    /// Holder of the four draw boxes (children 100 to 103) of the wheel.
    eng::Node* _btnNode = nullptr;

private:
    /// Remembers row `row` and asks about its offer: the free draw, the
    /// friend-point shop, the purchase or why it cannot be bought.
    void chooseRow(int row);
    void showPreview(ShopItemData* item);

    eng::Ref<eng::List> items_;
    eng::WeakRef<eng::TableView> table_;
    int chosenItem_ = 0;
    int itemIndex_ = 0;
    eng::Point touchStart_;
};

using ShopCardLayerLoader = eng::LayerLoaderFor<ShopCardLayer>;
