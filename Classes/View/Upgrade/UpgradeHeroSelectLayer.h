#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"

/// The level-up hero picker ("upgradeHeroSelectLayer.ccbi"): the player's
/// cards that can still grow in a paged list (newest first while the
/// tutorial is up, else locked cards first, then by stars), the chosen
/// hero first; the right button takes the chosen card as the hero and
/// opens the food picker. The tutorial chooses card 336 ("guide23") and
/// confirms ("guide24"). The title's entry opens the card filter over the
/// model's cards. Reference-counted; owned by the main scene while it is
/// the current screen.
class UpgradeHeroSelectLayer : public CardPickerLayer, public TitleMenuDelegate, public SelectDiyLayerDelegate {
public:
    /// The card the tutorial chooses, and the one of the second variant.
    static constexpr int kGuideCardId = 336;
    static constexpr int kSecondVariantGuideCardId = 10101;

    static UpgradeHeroSelectLayer* create() { return eng::make<UpgradeHeroSelectLayer>(); }
    ~UpgradeHeroSelectLayer() override;

    /// The card is exactly at the cap of its evolve status (10 of 0, 15 of
    /// 1, 20 of 2, 25 of 3).
    static bool isAtCap(const Card* card);
    /// The cumulative experience of `level` of the card's kind (its
    /// level-up row); 0 when the table has no such row.
    static int allExp(const Card* card, int level);

    /// Builds the list, sets up the title bar, slides in and observes the
    /// tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Tutorial: the first card of the tutorial's card id is chosen.
    void guideSelect(eng::Object* sender);
    /// The chosen card becomes the hero, every other unlocked card a food
    /// candidate, and the food picker opens.
    void onClickRight() override;
    void onClickRight(eng::Object* /*sender*/) { onClickRight(); }

    const char* textRightMenuItemLabel() override;

    /// The title's entry: the filter dialog over the model's cards.
    void menuDelegate(int tag) override;
    /// The filter changed: the candidates are the filtered cards that can
    /// still grow, the chosen hero first, and the rows are built again.
    void selectDone() override;

    Card* getChosenCard() const { return chosen_; }

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    void choose(Card* card, SelectUnitNode* row);
    void setLeftEnabled(bool enabled);

    /// `cards` keeps its growable cards (the chosen hero first) and becomes
    /// the list; `ordered` sorts them as the first showing does.
    void showCandidates(eng::List* cards, bool ordered);

    // A plain reference: the candidate list keeps the card alive.
    Card* chosen_ = nullptr;
    std::string rightCaption_;
};

using UpgradeHeroSelectLayerLoader = eng::LayerLoaderFor<UpgradeHeroSelectLayer>;
