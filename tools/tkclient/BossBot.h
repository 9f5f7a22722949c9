#pragma once
#include <string>

#include "HubRoad.h"
#include "RoadFight.h"

namespace tkclient {

class Trace;

/// Raids the world boss like a player, through the real touch dispatcher:
/// the hub's daily-event button, the event hub's boss row, the boss
/// screen, an attack (the fight played with a BattleBot to its result),
/// the boss screen again with the boss's new HP, one gold attempt at the
/// bonus, the ranking from the title bar and Return back to the hub.
/// Owned by the bot; main thread.
class BossBot : public HubRoad {
public:
    BossBot(Trace& trace, Fingers fingers, bool automaticBattle);
    ~BossBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    bool expectsAlert() const override;
    std::string doneText() const override;

private:
    enum class Step {
        Hub,
        EventHub,
        Boss,
        Fighting,
        BossAgain,
        Enhance,
        Enhanced,
        EnhanceClosing,
        Ranking,
        BossFromRanking,
        BackToHub,
        Done
    };

    void stepHub();
    void stepEventHub();
    void stepBoss();
    void stepFighting();
    void stepBossAgain();
    void stepEnhance();
    void stepEnhanced();
    void stepEnhanceClosing();
    void stepRanking();
    void stepBossFromRanking();
    void stepBackToHub();
    void enter(Step step);

    Trace& trace_;
    Step step_ = Step::Hub;
    RoadFight fight_;
    int hpBefore_ = 0;
    int enhanceBefore_ = 0;
};

}  // namespace tkclient
