#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ClientConfig.h"
#include "SignBoard.h"
#include "TourBot.h"
#include "engine/core/Geometry.h"

class AlertBoxLayer;
class MainGameController;

namespace tkclient {

class BattleBot;
class HubRoad;
class Trace;

/// Plays the road into the game like a player, through the real touch
/// dispatcher: it waits for the title screen to be ready and taps to start,
/// taps the device login, and for a new account taps through the opening
/// movie, asks for a random name, creates the role and confirms; it ends
/// on the hub (for a new player with the tutorial's first step over it).
/// Then, as configured, it goes to the background and back (the app's
/// reconnect-or-logout rule decides), logs out through the settings list
/// (while the tutorial covers the hub, through the channel account's
/// logout), and starts again for the next cycle. An alert it did not
/// ask for ends the run as a failure with the alert's text. One decision
/// per frame, after the frame. With the battle goal it waits for the
/// fight the game server starts on entry instead of the hub, fights it
/// (BattleBot) and ends on the page its result leads to; with the level
/// goal it plays a campaign level from the hub (CampaignBot), with the
/// cards goal it works on the role's cards (CardsBot). Owned by the
/// runner; main thread.
class Bot {
public:
    enum class Status { Running, Succeeded, Failed };

    Bot(const ClientConfig& config, Trace& trace);
    ~Bot();

    void afterFrame();
    /// Told of every request written and every frame received.
    void noteSent(short cmd) { ++sent_[cmd]; }
    void noteReceived(short cmd) { ++received_[cmd]; }

    Status status() const { return status_; }
    /// Why the run failed.
    const std::string& failure() const { return failure_; }
    /// How the run reached its goal.
    const std::string& success() const { return success_; }
    /// What the bot is waiting for, for a time-out's message.
    std::string waitingFor() const;
    /// The client's own time spent in the background so far.
    double secondsAway() const;
    /// Cycles ended so far.
    int cyclesDone() const { return cyclesDone_; }

    /// Resident memory of this process in KiB (0 when unknown).
    static long residentKiB();

private:
    enum class Stage {
        Title,
        Starting,
        LoggingIn,
        Movie,
        CreateScreen,
        RandomName,
        Confirming,
        Entering,
        OnHub,
        Fighting,
        Road,
        Away,
        Back,
        OpeningSettings,
        ConfirmingLogout,
        LoggingOut,
        Done,
    };

    void step();
    void stepTitle();
    void stepStarting();
    void stepLoggingIn();
    void stepMovie();
    void stepCreateScreen();
    void stepRandomName();
    void stepConfirming();
    void stepEntering();
    void stepOnHub();
    void stepFighting();
    void stepRoad();
    void stepAway();
    void stepBack();
    void stepOpeningSettings();
    void stepConfirmingLogout();
    void stepLoggingOut();

    void enter(Stage stage);
    void tap(float x, float y, const std::string& what);
    void drag(eng::Point from, eng::Point to, const std::string& what);
    /// The road of the configured goal from the hub, or null for none.
    std::unique_ptr<HubRoad> hubRoad();
    /// The goals the tour plays in turn.
    std::vector<TourBot::Part> tourParts();
    void fail(const std::string& message);
    void endCycle(const char* how);
    void succeed(const std::string& how);
    /// The scene runs and no cross-fade is under way.
    template <class T>
    T* settled() const;
    bool waitOverlayUp() const;
    bool onHub() const;
    /// The tutorial's overlay is up on the running scene.
    bool tutorialUp() const;
    /// "; the tutorial is up over it (step N)" while it is, else "".
    std::string tutorialNote() const;
    AlertBoxLayer* openAlert() const;
    /// Why the title screen failed, from its alert and the connection.
    std::string titleFailure(const std::string& alertText) const;
    void noteChosenServer();
    bool expectsAlert() const;
    unsigned long long framesInStage() const;

    const ClientConfig& config_;
    Trace& trace_;
    Status status_ = Status::Running;
    std::string failure_;
    std::string success_;
    std::unique_ptr<BattleBot> battle_;
    std::unique_ptr<HubRoad> road_;
    SignBoard signBoard_;
    Stage stage_ = Stage::Title;
    unsigned long long stageFrame_ = 0;
    unsigned long long quietUntil_ = 0;
    int cyclesDone_ = 0;
    bool pausedThisCycle_ = false;
    bool roadDoneThisCycle_ = false;
    bool loggedOutByRule_ = false;
    std::int64_t awayAtMicros_ = 0;
    std::int64_t backAtMicros_ = 0;
    std::int64_t awayMicros_ = 0;
    int movieTaps_ = 0;
    int nextTouch_ = 1;
    std::map<int, int> sent_;
    std::map<int, int> received_;
    int receivedAtTap_ = 0;
    /// "host:port" of the game server the title scene chose last.
    std::string chosenServer_;
};

}  // namespace tkclient
