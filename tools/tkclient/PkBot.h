#pragma once
#include <memory>
#include <string>

#include "HubRoad.h"
#include "RoadFight.h"

namespace tkclient {

class Trace;

/// Fights a solo PK fight like a player, through the real touch
/// dispatcher: the hub's PK button, the first opponent of the solo screen,
/// the fight (BattleBot) to its result, the solo screen again with the
/// rank after the fight, then the ranking from the title bar and back to
/// the hub. Owned by the bot; main thread.
class PkBot : public HubRoad {
public:
    PkBot(Trace& trace, Fingers fingers, bool automaticBattle);
    ~PkBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;

private:
    enum class Step { Hub, Solo, Fighting, SoloAgain, Ranking, BackToHub, Done };

    void stepHub();
    void stepSolo();
    void stepFighting();
    void stepSoloAgain();
    void stepRanking();
    void stepBackToHub();
    void enter(Step step);

    Trace& trace_;
    Step step_ = Step::Hub;
    RoadFight fight_;
    int rankBefore_ = 0;
    int challengesBefore_ = 0;
    std::string opponent_;
};

}  // namespace tkclient
