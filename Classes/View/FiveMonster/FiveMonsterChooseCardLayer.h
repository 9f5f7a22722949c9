#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/Card/SelectUnitNode.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"

/// The tournament line-up choice ("fiveMonsterChooseCardLayer.ccbi"): all
/// the role's cards in the paged list, highest star first with the current
/// line-up leading, of which the player marks up to five and saves them
/// (request 658). The edit is a copy: the model takes the line-up and the
/// cards' locks only when the server accepts it, then the team room opens.
/// The title menu opens the card filter. Reference-counted; owned by the
/// main scene while it is the current screen; main thread.
class FiveMonsterChooseCardLayer : public CardPickerLayer, public TitleMenuDelegate, public SelectDiyLayerDelegate {
public:
    /// The most cards of a line-up.
    static constexpr int kLineUpCap = 5;

    static FiveMonsterChooseCardLayer* create() { return eng::make<FiveMonsterChooseCardLayer>(); }
    ~FiveMonsterChooseCardLayer() override;

    /// Title bar, candidates sorted with the line-up first, the paged list,
    /// the slide-in, and the save's answer observed.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Save: request 658 with the chosen cards in chosen order.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// The title menu's one entry: the card filter over the role's cards.
    void menuDelegate(int tag) override;
    /// The filter refilled the candidates: the line-up leads again and the
    /// list is built anew.
    void selectDone() override;

    /// Answer 658 (`u8 result`; a body without it counts as done): the role's
    /// member and the model take the line-up, the old line-up's cards are
    /// unlocked and the new one's locked, then the team room opens. A result
    /// of 0 changes nothing.
    void doGotChanged(eng::Object* answer);

    /// The candidates, in the order shown.
    eng::List* getCandidateList() const { return getCards(); }
    /// The line-up being edited, in chosen order.
    eng::List* getChosenList() const { return chosen_.get(); }
    int getCandidateCount() const { return candidateCount_; }

protected:
    int rowType() const override { return SelectUnitNode::kTypeCdTurn; }
    /// A card of the same player card id is in the line-up.
    bool isMarked(Card* card) const override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    /// The chosen cards, from the last to the first, each put at the top of
    /// the candidates; `owned` looks each up among the role's cards first.
    void chosenToFront(bool owned);
    /// The line-up's first card with the player card id of `card`, or npos.
    std::size_t chosenIndexOf(const Card* card) const;

    eng::Ref<eng::List> chosen_ = eng::List::create();
    int candidateCount_ = 0;
    std::string rightCaption_;
};

using FiveMonsterChooseCardLayerLoader = eng::LayerLoaderFor<FiveMonsterChooseCardLayer>;
