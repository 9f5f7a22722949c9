#pragma once
#include <string>

#include "HubRoad.h"
#include "RoadFight.h"

namespace tkclient {

class Trace;

/// Defends one Nanban round like a player, through the real touch
/// dispatcher: the hub's daily-event button and the event hub, where it has
/// the dev server push the Nanban view (its HTTP `POST /push/nanban-view`,
/// as no screen asks for it); the Nanban screen, its defence screen, the
/// enemy's detail and the touch that closes it, the begin button and the
/// battle to its result (a RoadFight); then the reward page after a won
/// defence, the Nanban screen again, and back to the hub. Owned by the
/// bot; main thread.
class NanbanBot : public HubRoad {
public:
    /// `httpHost` is the dev server's HTTP site ("http://HOST:PORT/").
    NanbanBot(Trace& trace, Fingers fingers, std::string httpHost, bool automaticBattle);
    ~NanbanBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;

private:
    enum class Step {
        Hub,
        EventHub,
        Nanban,
        Defence,
        Enemy,
        EnemyClosing,
        Fighting,
        AfterBattle,
        NanbanAgain,
        BackToHub,
        Done
    };

    void stepHub();
    void stepEventHub();
    void stepNanban();
    void stepDefence();
    void stepEnemy();
    void stepEnemyClosing();
    void stepFighting();
    void stepAfterBattle();
    void stepNanbanAgain();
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
};

}  // namespace tkclient
