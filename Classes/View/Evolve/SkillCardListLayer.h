#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "models/Card.h"

/// The skill screen's hero chooser ("skillCardListLayer.ccbi"): the
/// player's evolved cards in a paged list, most stars first, the current
/// hero first whether evolved or not; the right button makes the chosen
/// card the hero and returns to the skill screen. The title's entry opens
/// the card filter (three to five stars) over all the player's cards.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class SkillCardListLayer : public CardPickerLayer, public TitleMenuDelegate, public SelectDiyLayerDelegate {
public:
    static SkillCardListLayer* create() { return eng::make<SkillCardListLayer>(); }
    ~SkillCardListLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The chosen card becomes the hero; back to the skill screen.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// The title's entry: the filter dialog.
    void menuDelegate(int tag) override;
    /// The filter changed: its evolved cards, the hero first.
    void selectDone() override;

    Card* getChosenCard() const { return chosen_.get(); }

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    /// `cards` keeps its evolved cards, the hero first, and becomes the list.
    void showCandidates(eng::List* cards, bool ordered);
    void setRightEnabled(bool enabled);

    eng::Ref<Card> chosen_;
    std::string rightCaption_;
};

using SkillCardListLayerLoader = eng::LayerLoaderFor<SkillCardListLayer>;
