#pragma once
#include <string>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/Card/SelectUnitNode.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"

class ArenaCardGroup;

/// The arena team screen ("arenaCardConfigLayer.ccbi"): the player's cards
/// in the paged list, for the whole team (up to ten ticked cards) or, when
/// the sign-up screen opened it for one slot, for that slot (at most one
/// marked card). The arena team's cards show the row's lock icon here and
/// nowhere else; no card's own lock changes. Confirming checks the arena
/// kind's star rule (famous at most 3 stars, gold more than 3) and writes
/// the team into the arena model; nothing is sent from here. The title
/// menu opens the card filter, after which the team's cards lead the list.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class ArenaCardConfigLayer : public CardPickerLayer, public TitleMenuDelegate, public SelectDiyLayerDelegate {
public:
    /// The most cards a team holds.
    static constexpr int kTeamCap = 10;
    /// The highest star the famous arena takes; the gold arena takes only
    /// higher ones.
    static constexpr int kFamousTopStar = 3;

    static ArenaCardConfigLayer* create() { return eng::make<ArenaCardConfigLayer>(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Confirm: star rule and cap, then the team becomes the selection.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// "left_info_1" with the number of selected cards, whole-team mode only.
    const char* textLeftInfoLabel() override;
    /// Any title menu entry: the card filter over the player's cards.
    void menuDelegate(int tag) override;
    /// The filter refilled the candidates: the list is built anew.
    void selectDone() override;

    /// The candidates, in the order shown.
    eng::List* getTempCardList() const { return getCards(); }
    /// The team being edited, in slot order.
    eng::List* getSelectedList() const { return selected_.get(); }
    /// In slot mode, the row whose mark is on, or null.
    SelectUnitNode* getLastChooseNode() const { return lastChooseNode_.get(); }
    bool isSlotMode() const { return slotMode_; }

    /// Refuses `card` by the star rule of the arena kind shown (with its
    /// alert); true when the card may join.
    [[nodiscard]] static bool passesStarRule(Card* card);

protected:
    int rowType() const override { return SelectUnitNode::kTypeCdTurn; }
    bool isMarked(Card* card) const override;
    void rowShown(Card* card, SelectUnitNode* row) override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    void sortData();
    void commit();
    static void mark(SelectUnitNode* row, bool marked);
    static ArenaCardGroup* team();

    bool slotMode_ = false;
    eng::Ref<eng::List> selected_ = eng::List::create();
    eng::Ref<SelectUnitNode> lastChooseNode_;
    std::string rightCaption_;
    std::string leftInfo_;
};

using ArenaCardConfigLayerLoader = eng::LayerLoaderFor<ArenaCardConfigLayer>;
