#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/TitleMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// The card picker of the refine screens ("refineChooseCardLayer.ccbi").
/// Card refining (type 2) picks up to four unlocked cards of three stars or
/// more, in order, and its confirm asks for their preview (168) before it
/// goes back; FM refine (1) picks one card of three stars or more, FM clean
/// (3) one card with extra info, and confirm makes it the growth model's
/// hero. The picker works on its own copy: Return keeps the old selection.
/// The title menu sorts. Reference-counted; owned by the main scene while
/// it is the current screen.
class RefineChooseCardLayer : public CardPickerLayer, public TitleMenuDelegate {
public:
    static constexpr int kMaxChosen = 4;
    static constexpr int kMinStarExclusive = 2;
    static constexpr int kShownSortEntry = 4;

    static RefineChooseCardLayer* create() { return eng::make<RefineChooseCardLayer>(); }
    ~RefineChooseCardLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Sorts the shown cards by title menu entry `tag` (0 to 4).
    void menuDelegate(int tag) override;
    /// Type 2: the preview of the chosen cards; otherwise the pick becomes
    /// the hero and the FM screen opens.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;

    /// Answer 168: the rewards and the chosen cards go to the growth model,
    /// then back to card refining.
    void doGetRewardShow(eng::Object* answer);

    /// The chosen cards (type 2), in the order chosen.
    eng::List* getSelectList() const { return chosen_.get(); }
    void setSelectList(eng::List* value) { chosen_ = value; }
    /// The single pick (types 1 and 3), or null.
    Card* getPick() const { return pick_.get(); }

protected:
    int rowType() const override;
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    bool picksMany() const { return refineType_ == 2; }
    eng::List* offeredCards() const;
    /// The chosen cards (type 2) or the pick moved to the front, in order.
    void chosenFirst();
    void enableConfirm(bool enabled);

    int refineType_ = 0;
    eng::Ref<eng::List> chosen_ = eng::List::create();
    eng::Ref<Card> pick_;
    std::string rightCaption_;
};

using RefineChooseCardLayerLoader = eng::LayerLoaderFor<RefineChooseCardLayer>;
