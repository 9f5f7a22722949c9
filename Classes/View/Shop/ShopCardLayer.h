#pragma once
#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card-draw shop ("shopCardLayer.ccbi"), a content screen of the main
/// scene that slides in: the draw offers of the main scene's current shop.
/// A chosen offer is bought after the alert's OK (request 290). The
/// tutorial's press ("guide30") chooses its offer. Its title bar has no
/// right button and leads back to the shop hub. Reference-counted; owned
/// by the main scene while it is the current screen.
class ShopCardLayer : public SlideInLayer, public AlertBoxDelegate, public SwordMenuDelegate {
public:
    static constexpr int kHelpTopic = 7;

    static ShopCardLayer* create() { return eng::make<ShopCardLayer>(); }
    ~ShopCardLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// As a touch on the tutorial's row (the second; the third at step 10
    /// of the second tutorial): its buy text in the two-button alert.
    void guideSelect(eng::Object* sender);
    /// The granted cards of a purchase ("got4"): the draw result, or the
    /// single reward card for an offer paid in pieces or friend points.
    void doGotRewardList(eng::Object* rewards);
    /// Buys the chosen offer and moves the tutorial past its purchase step.
    void onClickAlertOK() override;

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

private:
    eng::Ref<eng::List> items_;
    int chosenItem_ = 0;
    int itemIndex_ = 0;
};

using ShopCardLayerLoader = eng::LayerLoaderFor<ShopCardLayer>;
