#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"

/// The sell screen ("sellCardLayer.ccbi"): the player's unlocked cards,
/// newest first, any number of them marked; the title bar shows how many
/// and what they fetch, and its sell button asks for confirmation and
/// sends one sale (command 107) for all marked cards. On the server's
/// answer the sold cards leave the player's cards, the amount is shown
/// and its OK returns to the team screen. The tutorial marks card 206
/// ("guide37") and presses sell ("guide38"); the sale's answer moves the
/// tutorial from step 50 to 53. Reference-counted; owned by the main scene
/// while it is the current screen.
class SellCardLayer : public CardPickerLayer,
                      public AlertBoxDelegate,
                      public TitleMenuDelegate,
                      public SelectDiyLayerDelegate {
public:
    /// The card the tutorial sells.
    static constexpr int kGuideCardId = 206;
    /// The tutorial step that waits for the sale, and the one after it.
    static constexpr int kGuideStepWaiting = 50;
    static constexpr int kGuideStepAfterSale = 53;

    static SellCardLayer* create() { return eng::make<SellCardLayer>(); }
    ~SellCardLayer() override;

    /// Builds the list, sets up the title bar, slides in and observes the
    /// answer and the tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    void setTitle();
    /// Newest first (creation time descending), then card id ascending.
    void sortData();
    /// Tutorial: marks the first card 206 when its row is on the page.
    void chooseSellCard(eng::Object* sender);
    /// The title menu's only entry, the card filter; the tag is not read.
    void menuDelegate(int tag) override;
    /// The filter changed the sell list: its locked cards leave it (the
    /// filter's order kept) and the rows are built again. The marked cards
    /// stay marked, shown or not, and are sold with the others.
    void selectDone() override;
    /// The sell button: the two-button confirmation.
    void onClickRight() override;
    void onClickRight(eng::Object* /*sender*/) { onClickRight(); }
    /// The confirmation sends the sale once (again after a refusal); the
    /// result's OK leaves for the team screen.
    void onClickAlertOK() override;
    /// Answer 107. A refusal changes nothing but lets the player sell again.
    void doCardSell(eng::Object* answer);

    const char* textRightMenuItemLabel() override;
    /// "<left_info_4><count>\n<left_info_5><price sum>" of the marked cards.
    const char* textLeftInfoLabel() override;

    eng::List* getSelectedList() const { return selected_.get(); }
    int getSaleSent() const { return saleSent_; }

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    void refreshTitle();

    eng::Ref<eng::List> selected_ = eng::List::create();
    int saleSent_ = 0;
    std::string rightCaption_;
    std::string leftInfo_;
};

using SellCardLayerLoader = eng::LayerLoaderFor<SellCardLayer>;
