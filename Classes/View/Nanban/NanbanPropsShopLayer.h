#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Arena/ArenaPagedLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "models/Nanban/PropsInfo.h"

/// The Nanban props shop ("nanbanPropsShopLayer.ccbi"): the model's
/// offers, 20 to a page, with their price and purchase limit, and the
/// role's Nanban coins in the title bar. A touch on an offer's bar checks
/// the limit ("alert_nanban_4") and the coins ("alert_nanban_5"; a price
/// equal to the coins passes) and confirms the purchase, whose OK sends
/// 2050. A granted purchase raises the offer's bought count, lowers the
/// coins by its price and lists the offers anew from the first page.
/// Return leads to the group screen after a last defence result of 1,
/// else to the entry screen. Reference-counted; owned by the main scene
/// while it is the current screen.
class NanbanPropsShopLayer : public ArenaPagedLayer, public SwordMenuDelegate, public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 1;

    static NanbanPropsShopLayer* create() { return eng::make<NanbanPropsShopLayer>(); }
    ~NanbanPropsShopLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The shop shows neither button.
    void onClickLeft() override {}
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// "nanban_wzq_num" with the coins.
    const char* textLeftInfoLabel() override;
    int onClickHelp() override { return kHelpType; }

    /// Offers held only: nothing is asked for.
    void loadNextPage(int /*side*/) override {}
    /// A tap on an offer's bar on the current page: the purchase checks and
    /// confirmation; ignored while the screen slides.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Buys the offer being bought (2050).
    void onClickAlertOK() override;

    /// "got_nanban_8": the bought count and the coins, the list anew.
    void doGotPropBuyResultView(eng::Object* posted = nullptr);

    /// The offer being bought, or null.
    virtual PropsInfo* getChoosePropsInfo() const { return choosePropsInfo_.get(); }
    virtual void setChoosePropsInfo(PropsInfo* value) { choosePropsInfo_ = value; }

protected:
    const char* rowLayout() const override;
    void fillRow(eng::Node* row, int index) override;

private:
    // Held: a shop answer meanwhile replaces the offers it came from.
    eng::Ref<PropsInfo> choosePropsInfo_;
    std::string leftInfo_;
};

using NanbanPropsShopLayerLoader = eng::LayerLoaderFor<NanbanPropsShopLayer>;
