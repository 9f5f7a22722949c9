#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"

/// The queue of cards to extract skills from ("skillExtracCardListLayer.ccbi"):
/// the growth model's unlocked cards above two stars, highest star first
/// (ties by card id), those already queued first and marked; any number
/// may be marked. The title menu's entry opens the card filter (three to
/// five stars); confirm makes the marked cards the refinery queue and goes
/// back to the extraction screen. Reference-counted; owned by the main
/// scene while it is the current screen.
class SkillExtracCardListLayer : public CardPickerLayer, public TitleMenuDelegate, public SelectDiyLayerDelegate {
public:
    /// Cards offered have more stars than this.
    static constexpr int kMinStarExclusive = 2;

    static SkillExtracCardListLayer* create() { return eng::make<SkillExtracCardListLayer>(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The title menu's only entry, the card filter; the tag is not read.
    void menuDelegate(int tag) override;
    /// The filter's cards that may be offered, the chosen ones first.
    void selectDone() override;
    /// Confirm: the chosen cards, in their order, become the queue.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;

    /// The chosen cards, in the order chosen.
    eng::List* getChosen() const { return chosen_.get(); }
    /// Whether `card` may be offered: not locked, more than two stars.
    static bool offered(Card* card);

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    /// Chosen card i moves to place i of the shown cards.
    void chosenFirst();
    void enableConfirm();

    eng::Ref<eng::List> chosen_ = eng::List::create();
    std::string rightCaption_;
};

using SkillExtracCardListLayerLoader = eng::LayerLoaderFor<SkillExtracCardListLayer>;
