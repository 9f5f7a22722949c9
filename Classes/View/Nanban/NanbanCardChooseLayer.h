#pragma once
#include <string>
#include <unordered_set>

#include "View/Card/CardPickerLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "View/Card/SelectUnitNode.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"

class NanbanCardGroup;

/// The Nanban card chooser ("nanbanCardChooseLayer.ccbi"): all the role's
/// cards in the paged list, the group's cards first, where the player ticks
/// the cards of the defence group: at most fifteen, and at most two skills
/// of each limited skill book over the whole group. The group's cards show
/// the row's lock icon here and nowhere else; no card's own lock or team
/// state changes. Confirming makes the ticked cards the group; Return
/// leaves the group as it was. The title menu opens the card filter, after
/// which the group's cards lead the list. Reference-counted; owned by the
/// main scene while it is the current screen.
class NanbanCardChooseLayer : public CardPickerLayer, public TitleMenuDelegate, public SelectDiyLayerDelegate {
public:
    /// The most cards a group holds.
    static constexpr int kGroupCap = 15;
    static constexpr int kHelpType = 0;

    static NanbanCardChooseLayer* create() { return eng::make<NanbanCardChooseLayer>(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Confirm: the ticked cards become the group.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    /// "left_info_1" with the number of ticked cards.
    const char* textLeftInfoLabel() override;
    int onClickHelp() override { return kHelpType; }
    /// Any title menu entry: the card filter over the role's cards.
    void menuDelegate(int tag) override;
    /// The filter refilled the list: the group's cards lead, the list is built anew.
    void selectDone() override;

    /// Group members first, then highest star, then lowest card id.
    void sortData();
    /// Whether `card` would bring a limited skill book above two skills in
    /// the group (counted exactly, a card's every skill of the book).
    [[nodiscard]] bool checkIfCanNotChoosed(int row, Card* card) const;
    /// Type 1 counts the card's limited skills into the group's counters,
    /// type 0 takes them out; any other type changes nothing.
    static void updateLimitSkillNum(Card* card, int type);

    /// The cards listed, in the order shown.
    eng::List* getTempCardList() const { return getCards(); }
    /// The cards the group will hold, in the order ticked.
    eng::List* getChosenList() const { return chosen_.get(); }
    SelectUnitNode* getLastChooseNode() const { return lastChooseNode_.get(); }
    /// Whether the chooser counts `card` among the group's cards.
    [[nodiscard]] bool isGroupMember(const Card* card) const { return members_.count(card) != 0; }

protected:
    int rowType() const override { return SelectUnitNode::kTypeCdTurn; }
    bool isMarked(Card* card) const override;
    void rowShown(Card* card, SelectUnitNode* row) override;
    void rowTouched(Card* card, SelectUnitNode* row) override;

private:
    static NanbanCardGroup* group();
    void markMembers();

    eng::Ref<eng::List> chosen_ = eng::List::create();
    eng::Ref<SelectUnitNode> lastChooseNode_;
    std::unordered_set<const Card*> members_;
    std::string rightCaption_;
    std::string leftInfo_;
};

using NanbanCardChooseLayerLoader = eng::LayerLoaderFor<NanbanCardChooseLayer>;
