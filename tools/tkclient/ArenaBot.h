#pragma once
#include <string>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Signs up for the famous arena like a player, through the real touch
/// dispatcher: the hub's daily-event button and the event hub, where it has
/// the dev server push the arena's view (its HTTP `POST /push/arena-view`,
/// as no screen asks for it); the arena hub, the famous sign-up screen, the
/// team screen (the first cards of three stars or fewer), confirm, sign up
/// and OK; then the famous progress button, the bracket, a head's opponent
/// and the touches that close both, and back to the hub. Owned by the bot;
/// main thread.
class ArenaBot : public HubRoad {
public:
    /// `httpHost` is the dev server's HTTP site ("http://HOST:PORT/").
    ArenaBot(Trace& trace, Fingers fingers, std::string httpHost);
    ~ArenaBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    bool expectsAlert() const override;
    std::string doneText() const override;

private:
    enum class Step {
        Hub,
        EventHub,
        ArenaHub,
        SignUp,
        Team,
        TeamPicked,
        Confirm,
        SignedUp,
        Bracket,
        Detail,
        DetailClosing,
        BracketClosing,
        BackToHub,
        Done
    };

    void stepHub();
    void stepEventHub();
    void stepArenaHub();
    void stepSignUp();
    void stepTeam();
    void stepTeamPicked();
    void stepConfirm();
    void stepSignedUp();
    void stepBracket();
    void stepDetail();
    void stepDetailClosing();
    void stepBracketClosing();
    void stepBackToHub();
    void enter(Step step);
    /// Asks the dev server to push the arena's view; false (the road
    /// failed) when it did not answer "pushed N" with N at least 1.
    [[nodiscard]] bool askArenaView();

    Trace& trace_;
    std::string httpHost_;
    Step step_ = Step::Hub;
    /// Drags up the team list so far.
    int drags_ = 0;
    std::string team_;
};

}  // namespace tkclient
