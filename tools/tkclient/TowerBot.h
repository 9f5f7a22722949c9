#pragma once
#include <string>

#include "HubRoad.h"
#include "RoadFight.h"

class MusouController;

namespace tkclient {

class Trace;

/// Climbs the first tower like a player, through the real touch
/// dispatcher: the hub's tower button, the index's tower row, the tower
/// list, tower 1, the ready screen and the tower scene; OK (buying a point
/// first when none is left) fights each pass with a RoadFight, the reward
/// popup is closed and forward walks on, up to tower 1's last pass; then
/// back to the tower list, tower 1's positions, position 1 taken and
/// Return to the hub. Owned by the bot; main thread.
class TowerBot : public HubRoad {
public:
    TowerBot(Trace& trace, Fingers fingers, bool automaticBattle);
    ~TowerBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    bool expectsAlert() const override;
    std::string doneText() const override;

private:
    enum class Step {
        Hub,
        Index,
        List,
        Ready,
        Scene,
        Buying,
        Fighting,
        Reward,
        Walking,
        Leaving,
        Positions,
        Taken,
        BackToHub,
        Done
    };

    void stepHub();
    void stepIndex();
    void stepList();
    void stepReady();
    void stepScene();
    void stepBuying();
    void stepFighting();
    void stepReward();
    void stepWalking();
    void stepLeaving();
    void stepPositions();
    void stepTaken();
    void stepBackToHub();
    void enter(Step step);
    /// The tower scene when it runs with no transition, or null.
    static MusouController* settledTowerScene();

    Trace& trace_;
    Step step_ = Step::Hub;
    RoadFight fight_;
    int fights_ = 0;
};

}  // namespace tkclient
