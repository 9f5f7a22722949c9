#pragma once
#include <memory>
#include <string>

#include "BattleBot.h"
#include "HubRoad.h"
#include "engine/core/Object.h"
#include "engine/scene/Node.h"

namespace tkclient {

class Trace;

/// Plays a new role's guided tour as a player does: it lets each talk run
/// by tapping the overlay, then taps the middle of what the overlay
/// highlights (a bottom-bar circle or a rectangle), so the screen under it
/// presses its own button; a step that hands over to a battle is fought by
/// tapping the highlights the battle's overlay shows. Done once the tour's
/// last step has closed. Owned by the bot; main thread.
class TutorialBot : public HubRoad {
public:
    TutorialBot(Trace& trace, Fingers fingers);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override { return true; }

private:
    /// The battle scene with no overlay up: the fight goes on as a player's.
    void fightOn();
    /// The main scene with no overlay up: the page in the way is passed as
    /// a player passes it.
    void passPage();

    Trace& trace_;
    std::unique_ptr<BattleBot> battle_;
    int step_ = 0;
    bool playedAStep_ = false;
    unsigned long long lastTapFrame_ = 0;
    int tapsInStep_ = 0;
    /// The highlight last tapped (held, so a new one is never taken for
    /// it) and the step it was tapped at.
    eng::Ref<eng::Node> tapped_;
    int tappedStep_ = 0;
};

}  // namespace tkclient
