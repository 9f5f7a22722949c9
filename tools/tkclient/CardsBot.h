#pragma once
#include <functional>
#include <string>
#include <vector>

#include "HubRoad.h"
#include "engine/core/Geometry.h"

class Card;
namespace eng {
class Node;
}

namespace tkclient {

class Trace;

/// Works on the role's cards from the hub like a player, through the real
/// touch dispatcher: the Team button and the card groups, the first card
/// dragged onto the last slot (saved), a slot's card replaced in the
/// editor (saved), the level-up workbench feeding a hero two cards, the
/// merger trading five one-star cards for one, the sell list filtered and
/// two one-star cards sold, ending on the card groups. The trace gives the
/// group's order after each save, the hero's level before and after, the
/// merger's and the sale's outcome. Owned by the bot; main thread.
class CardsBot : public HubRoad {
public:
    CardsBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step {
        Hub,
        Groups,
        Dragged,
        Editor,
        EditorChosen,
        Edited,
        Workbench,
        Heroes,
        Foods,
        Fed,
        Feeding,
        Merger,
        Merged,
        LeaveMerger,
        HubAgain,
        GroupsAgain,
        SellList,
        Filter,
        FilterFour,
        FilterSet,
        Selling,
        ConfirmSale,
        SaleResult,
        Back,
        Done
    };

    void stepHub(Step next);
    void stepGroups();
    void stepDragged();
    void stepEditor();
    void stepEditorChosen();
    void stepEdited();
    void stepWorkbench();
    void stepHeroes();
    void stepFoods();
    void stepFed();
    void stepFeeding();
    void stepMerger();
    void stepMerged();
    void stepLeaveMerger();
    void stepGroupsAgain();
    void stepSellList();
    void stepFilter();
    void stepFilterFour();
    void stepFilterSet();
    void stepSelling();
    void stepConfirmSale();
    void stepSaleResult();
    void stepBack();
    void enter(Step step);
    /// Taps the bar of row `row` of a card picker's shown page (a touch on
    /// the card's head opens its detail instead); false when not shown.
    /// The role's current group as card names in slot order.
    static std::string groupOrder();
    static std::vector<std::string> groupIds();

    Trace& trace_;
    Step step_ = Step::Hub;
    std::vector<std::string> groupBefore_;
    std::string heroId_;
    int heroLevelBefore_ = 0;
    std::vector<std::string> foodIds_;
    std::size_t cardsBeforeMerge_ = 0;
    std::vector<std::string> saleIds_;
};

}  // namespace tkclient
