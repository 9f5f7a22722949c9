#pragma once
#include <string>

#include "HubRoad.h"
#include "RoadFight.h"

namespace tkclient {

class Trace;

/// Plays the Nanban road like a player, through the real touch dispatcher:
/// the hub's daily-event button and the event hub, where it has the dev
/// server push the Nanban view (its HTTP `POST /push/nanban-view`, as no
/// screen asks for it); the Nanban screen and its group button, the group
/// screen's card chooser where it ticks five cards and confirms, the group
/// screen again where the five are sent to fight, the way to the defence
/// with the save confirmed; the defence screen, the enemy's detail and the
/// touch that closes it, the begin button and the battle to its result (a
/// RoadFight); the reward page after a won defence, the Nanban screen
/// again, its props shop and one purchase confirmed, and back to the hub.
/// Owned by the bot; main thread.
class NanbanBot : public HubRoad {
public:
    /// `httpHost` is the dev server's HTTP site ("http://HOST:PORT/").
    NanbanBot(Trace& trace, Fingers fingers, std::string httpHost, bool automaticBattle);
    ~NanbanBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step {
        Hub,
        EventHub,
        Nanban,
        Group,
        Chooser,
        GroupAgain,
        SaveConfirm,
        Defence,
        Enemy,
        EnemyClosing,
        Fighting,
        AfterBattle,
        NanbanAgain,
        Shop,
        BuyConfirm,
        Bought,
        BackToHub,
        Done
    };

    void stepHub();
    void stepEventHub();
    void stepNanban();
    void stepGroup();
    void stepChooser();
    void stepGroupAgain();
    void stepSaveConfirm();
    void stepDefence();
    void stepEnemy();
    void stepEnemyClosing();
    void stepFighting();
    void stepAfterBattle();
    void stepNanbanAgain();
    void stepShop();
    void stepBuyConfirm();
    void stepBought();
    void stepBackToHub();
    void enter(Step step);
    /// Asks the dev server to push the Nanban view; false (the road
    /// failed) when it did not answer "pushed N" with N at least 1.
    [[nodiscard]] bool askNanbanView();
    /// "round R, record B" of the model, with the coins when the props
    /// shop has told them.
    std::string standing() const;

    Trace& trace_;
    std::string httpHost_;
    RoadFight fight_;
    Step step_ = Step::Hub;
    /// The round the defence was begun on.
    int round_ = 0;
    /// The chooser's rows ticked, and the group grid's places sent to fight.
    int ticked_ = 0;
    int fighting_ = 0;
    int drags_ = 0;
    /// The coins before the purchase.
    int coinsBefore_ = 0;
};

}  // namespace tkclient
