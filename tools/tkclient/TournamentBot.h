#pragma once
#include <string>

#include "HubRoad.h"
#include "engine/core/Object.h"

class AlertBoxLayer;

namespace tkclient {

class Trace;

/// Plays the five-player tournament like a player, through the real touch
/// dispatcher: the hub's daily-event button and the event hub, where it has
/// the dev server push the tournament view (its HTTP `POST /push/five-view`,
/// as no screen asks for it); the tournament's main screen, a worship of the
/// first featured player and the daily worship; the team room, a card slot
/// and the line-up choice of five cards saved; the team list and a keyed team
/// created; the sign-up confirmed; the action three times, each opening a
/// round's popup (the second turned to its next page, a team of the third
/// shown and voted for); the main screen again, the charm shop and a
/// purchase confirmed, its reward closed, and back to the hub. Owned by the
/// bot; main thread.
class TournamentBot : public HubRoad {
public:
    /// `httpHost` is the dev server's HTTP site ("http://HOST:PORT/").
    TournamentBot(Trace& trace, Fingers fingers, std::string httpHost);
    ~TournamentBot() override;

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override;

private:
    enum class Step {
        Hub,
        EventHub,
        Main,
        Worshipped,
        DailyWorship,
        ToRoom,
        Room,
        Chooser,
        RoomWithCards,
        TeamList,
        Creation,
        TeamRoom,
        SignedUp,
        Action,
        Round1,
        Round2,
        Round2Turned,
        Round3,
        TeamInfo,
        Voted,
        InfoClosing,
        Round3Closing,
        MainAgain,
        Shop,
        Reward,
        BackToHub,
        Alerts,
        Done
    };

    void stepHub();
    void stepEventHub();
    void stepMain();
    void stepWorshipped();
    void stepDailyWorship();
    void stepRoom();
    void stepChooser();
    void stepRoomWithCards();
    void stepTeamList();
    void stepCreation();
    void stepTeamRoom();
    void stepSignedUp();
    void stepAction();
    void stepRound1();
    void stepRound2();
    void stepRound2Turned();
    void stepRound3();
    void stepTeamInfo();
    void stepVoted();
    void stepInfoClosing();
    void stepRound3Closing();
    void stepMainAgain();
    void stepShop();
    void stepReward();
    void stepBackToHub();
    void stepAlerts();
    void enter(Step step);
    /// Confirms the next `count` alerts, each once it has opened and after
    /// the last has closed, then goes on to `next`.
    void confirmAlerts(int count, Step next);
    /// Taps the room's action button (sign-up, then the current round).
    bool tapAction(const std::string& what);
    /// "charm C of M" of the model.
    std::string charmText() const;
    /// "team T, key K, members \"A\", \"B\"" of the model.
    std::string teamText() const;

    Trace& trace_;
    std::string httpHost_;
    Step step_ = Step::Hub;
    Step afterAlerts_ = Step::Done;
    int alertsLeft_ = 0;
    /// The alert last confirmed, held until another or none shows: an answer's
    /// alert may replace a question's in the frame it closes.
    eng::Ref<AlertBoxLayer> tappedAlert_;
    /// The line-up's cards the choice held when it opened, and the rows
    /// ticked after them.
    int held_ = -1;
    int ticked_ = 0;
    int drags_ = 0;
    bool typedName_ = false;
    int charmBefore_ = 0;
    int roundsSeen_ = 0;
};

}  // namespace tkclient
