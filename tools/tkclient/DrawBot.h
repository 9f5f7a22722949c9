#pragma once
#include <string>

#include "HubRoad.h"

class CardLuckydrawLayer;
class ShopCardLayer;

namespace tkclient {

class Trace;

/// Draws cards like a player, through the real touch dispatcher: the bottom
/// bar's shop button, the shop hub's card-draw row, the first box's draw and the alert's OK, the door and
/// its cards, draw again (paid, no question), Return, the ten-card draw and
/// its reveal, Return, the title bar's Return to the shop hub, and home.
/// The trace names the cards and stars drawn and the gold, silver and
/// pieces before and after. Owned by the bot; main thread.
class DrawBot : public HubRoad {
public:
    DrawBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override { return step_ == Step::FirstAlert || step_ == Step::TenAlert; }

private:
    enum class Step {
        Hub,
        ShopHub,
        FirstBox,
        FirstAlert,
        FirstReveal,
        AgainReveal,
        Draws,
        TenAlert,
        TenReveal,
        Shop,
        TreasureRow,
        Treasures,
        TreasureCard,
        TreasuresAgain,
        Home,
        Done
    };

    void stepHub();
    void stepShopHub();
    void stepBox(int item, Step next);
    void stepAlert(Step next);
    void stepReveal(Step next);
    void stepShop();
    void stepTreasureRow();
    void stepTreasures();
    void stepTreasureCard();
    void stepTreasuresAgain();
    void stepHome();
    void enter(Step step);
    /// The gold, silver and pieces the role holds, for the trace.
    static std::string currencies();
    /// The cards the draw result shows, with their stars.
    static std::string cardsOf(CardLuckydrawLayer* result);

    Trace& trace_;
    Step step_ = Step::Hub;
    bool tapped_ = false;
    int drawn_ = 0;
};

}  // namespace tkclient
