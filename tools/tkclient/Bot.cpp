/*
 * Takes the running client from the title screen through login, with role creation for a new
 * account, to the hub or a fight, carries out the configured goal and logs out if asked. Each
 * frame afterFrame first deals with quiet time, unexpected alerts and the sign-in board, then runs
 * the step of the current stage, which looks at the scene, taps and enters the next stage. battle_
 * and road_ take over for fights and goals but tap through this class, so quietUntil_ holds them
 * back too. Stage limits count from enter, and endCycle returns to the title until the configured
 * cycles are done.
 */
#include "Bot.h"

#include <unistd.h>

#include <cstdio>
#include <typeinfo>
#include <vector>

#include "ArenaBot.h"
#include "BattleBot.h"
#include "BossBot.h"
#include "BotText.h"
#include "CampaignBot.h"
#include "CardsBot.h"
#include "DrawBot.h"
#include "DungeonBot.h"
#include "EquipBot.h"
#include "EvolveBot.h"
#include "FriendsBot.h"
#include "GoldBot.h"
#include "GuildBot.h"
#include "HomeBot.h"
#include "MainScreen.h"
#include "NanbanBot.h"
#include "PkBot.h"
#include "SceneWatcher.h"
#include "SideBot.h"
#include "SkillBot.h"
#include "TapTargets.h"
#include "TechBot.h"
#include "TourBot.h"
#include "TournamentBot.h"
#include "TowerBot.h"
#include "Trace.h"
#include "TutorialBot.h"
#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Config/ConfigLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/LoadingLayer.h"
#include "View/Login/CreatePlayerLayer.h"
#include "View/Login/LoginLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "View/OtherSystems/MovieLayer.h"
#include "VisitBot.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/CellInfo.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Server.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/AppEntry.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/CreatePlayerController.h"
#include "scenes/GameApp.h"
#include "scenes/LoginController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "util/GameConstants.h"
#include "util/UpdateServer.h"

namespace tkclient {

namespace {

// Where a player taps, in design points (320 x 480, origin bottom left).
constexpr float kStartX = 160, kStartY = 300;
// These screens are tapped at fixed points, unlike the settings button and the logout row, whose
// centres are asked for at run time. If one of these layouts moves, its point here must move with
// it.
constexpr float kDeviceLoginX = 160, kDeviceLoginY = 290;
constexpr float kMovieX = 160, kMovieY = 400;
constexpr float kRandomNameX = 270, kRandomNameY = 200;
constexpr float kCreateX = 160, kCreateY = 120;
// OK of a two-button alert.
constexpr float kAlertOkX = 95, kAlertOkY = 190;

// A tap is delivered over the two frames after it is queued; the screen
// then gets a moment before the bot looks again.
constexpr unsigned long long kFramesAfterTap = 6;
// A drag moves the finger in this many even steps, one a frame: quick
// enough to count as a flick where a screen tells flicks from drags.
constexpr int kDragMoves = 4;
// An alert box opens in 0.1 s.
constexpr unsigned long long kAlertOpenFrames = 12;
// Frames between two taps on the opening movie (each jumps a chapter).
constexpr unsigned long long kMovieTapFrames = 10;
constexpr int kMaxMovieTaps = 40;
// How long a tap may take to show its answer before the bot says so.
constexpr unsigned long long kNoAnswerFrames = 5 * 60;
// An answer the client itself waits for: past its own wait's give-up.
constexpr unsigned long long kAnswerWaitFrames = static_cast<unsigned long long>(LoadingLayer::kTimeout + 5) * 60;
// A logout goes through the transition scene (0.5 s and two fades).
constexpr unsigned long long kLogoutFrames = 10 * 60;
// The logout row is looked up by this key, not by its position in the list.
constexpr const char* kLogoutRowKey = "config_3";
// The fight on entry follows the enter-game answers at once; a hub that
// stays this long without one has none coming.
constexpr unsigned long long kFightOnEntryFrames = 10 * 60;

// Tells a confirmation from a plain notice: the second button must exist and be visible. The alert
// must not be null.
bool twoButtons(const AlertBoxLayer* alert)
{
    return alert->_menu2Node != nullptr && alert->_menu2Node->isVisible();
}

}  // namespace

// The lambda holds this, so the Bot must stay at one address for as long as signBoard_ may tap.
Bot::Bot(const ClientConfig& config, Trace& trace)
    : config_(config),
      trace_(trace),
      signBoard_(trace, [this](float x, float y, const std::string& what) { tap(x, y, what); })
{
}

// Deleting what battle_ and road_ own needs the complete types, which are included here.
Bot::~Bot() = default;

// Resident memory of this process, for the line at the end of each cycle. It is 0 where
// /proc/self/statm cannot be opened or read.
long Bot::residentKiB()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    // The file counts in pages: with pages of 4096 bytes, 25000 resident pages give 25000 * 4 =
    // 100000 KiB. Both numbers must have been read, since the resident size is the second.
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

std::string Bot::waitingFor() const
{
    // The sign-in board comes first because the stage's own step does not run while the board is
    // being dealt with.
    if (signBoard_.up()) return signBoard_.waitingFor();
    switch (stage_) {
        case Stage::Title:
            return "the title screen to be ready (server list, connection, start allowed)";
        case Stage::Starting:
            return "the login screen after the start tap";
        case Stage::LoggingIn:
            return "the answer to the device login";
        case Stage::Movie:
            return "the end of the opening movie";
        case Stage::CreateScreen:
            return "the create-player screen";
        case Stage::RandomName:
            return "a random name (34)";
        case Stage::Confirming:
            return "the confirmation of the new role";
        case Stage::Entering:
            // stepEntering waits for a battle scene with this goal and for the hub with the
            // others, so the text follows the goal.
            return config_.goal == ClientConfig::Goal::Battle ? "the fight after entering the game"
                                                              : "the hub after entering the game";
        case Stage::OnHub:
            return "the hub";
        case Stage::Fighting:
            return battle_ != nullptr ? battle_->waitingFor() : "the fight";
        case Stage::Road:
            return road_ != nullptr ? road_->waitingFor() : "the goal's road from the hub";
        case Stage::Away:
            return "the end of the pause";
        case Stage::Back:
            return "the session after the return from the background";
        case Stage::OpeningSettings:
            return "the settings list";
        case Stage::ConfirmingLogout:
            return "the logout confirmation";
        case Stage::LoggingOut:
            return "the title scene after the logout";
        case Stage::Done:
            return "nothing";
    }
    return "?";
}

// Finished pauses plus the one still running: 3 s from earlier and 1.5 s into the current pause
// give 4.5. stepAway adds a pause to awayMicros_ and leaves the stage in the same call, so it is
// not counted twice.
double Bot::secondsAway() const
{
    std::int64_t away = awayMicros_;
    if (stage_ == Stage::Away) away += eng::Clock::shared().nowMicros() - awayAtMicros_;
    return static_cast<double>(away) / 1e6;
}

unsigned long long Bot::framesInStage() const
{
    return eng::Clock::shared().frameIndex() - stageFrame_;
}

// Restarts the count behind framesInStage, also when the same stage is entered again. Setting
// stage_ alone would measure the new stage's limits from the old stage's start.
void Bot::enter(Stage stage)
{
    stage_ = stage;
    stageFrame_ = eng::Clock::shared().frameIndex();
}

void Bot::tap(float x, float y, const std::string& what)
{
    char where[48];
    std::snprintf(where, sizeof where, "tap (%g,%g): ", static_cast<double>(x), static_cast<double>(y));
    trace_.line("bot", where + what);
    eng::TouchDispatcher& touches = eng::TouchDispatcher::shared();
    // A new id for each gesture keeps its events apart from those of the gesture before.
    const int id = nextTouch_++;
    touches.inject(eng::TouchPhase::Began, id, eng::Point(x, y), 1);
    touches.inject(eng::TouchPhase::Ended, id, eng::Point(x, y), 2);
    // Queued in frame 100, the finger goes down in 101 and up in 102, and the bot decides again
    // from frame 106 on.
    quietUntil_ = eng::Clock::shared().frameIndex() + kFramesAfterTap;
}

void Bot::drag(eng::Point from, eng::Point to, const std::string& what)
{
    char where[80];
    std::snprintf(where, sizeof where, "drag (%g,%g) to (%g,%g): ", static_cast<double>(from.x),
                  static_cast<double>(from.y), static_cast<double>(to.x), static_cast<double>(to.y));
    trace_.line("bot", where + what);
    eng::TouchDispatcher& touches = eng::TouchDispatcher::shared();
    const int id = nextTouch_++;
    // The gesture takes six frames: down in the first, four moves in the second to fifth, up in
    // the sixth.
    unsigned frame = 1;
    touches.inject(eng::TouchPhase::Began, id, from, frame++);
    for (int k = 1; k <= kDragMoves; ++k) {
        // Runs through 0.25, 0.5, 0.75 and 1, so a drag from x 40 to 280 passes 100, 160, 220 and
        // 280. The last move already reaches the end point and the finger lifts without a jump.
        const float t = static_cast<float>(k) / kDragMoves;
        touches.inject(eng::TouchPhase::Moved, id,
                       eng::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t), frame++);
    }
    touches.inject(eng::TouchPhase::Ended, id, to, frame);
    // frame is 6 here, so the quiet time is 12 frames: the whole drag and then the same pause as
    // after a tap.
    quietUntil_ = eng::Clock::shared().frameIndex() + frame + kFramesAfterTap;
}

void Bot::fail(const std::string& message)
{
    // The first failure keeps its message, and a run that has succeeded can no longer fail. The
    // stage is left as it was, so waitingFor still names the place.
    if (status_ != Status::Running) return;
    status_ = Status::Failed;
    failure_ = message;
}

// The running scene as a T, or null during a transition or when the scene is of another type. Most
// steps take null as "not yet" and look again on the next frame.
template <class T>
T* Bot::settled() const
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    if (runner.transition() != nullptr) return nullptr;
    return dynamic_cast<T*>(runner.runningScene());
}

bool Bot::expectsAlert() const
{
    // road_ is set whenever this stage is current: stepOnHub enters it with a road in hand, and
    // stepRoad drops the road and leaves the stage in one call.
    if (stage_ == Stage::Road) return road_->expectsAlert();
    return stage_ == Stage::Confirming || stage_ == Stage::ConfirmingLogout;
}

// The client's wait overlay is a child of the running scene at a fixed tag. Steps that are about
// to tap a screen hold back while it is up.
bool Bot::waitOverlayUp() const
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    return scene != nullptr && scene->childByTag(BaseController::kLoadingTag) != nullptr;
}

AlertBoxLayer* Bot::openAlert() const
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    if (runner.transition() != nullptr || runner.runningScene() == nullptr) return nullptr;
    for (eng::Node* child : runner.runningScene()->children()) {
        auto* alert = dynamic_cast<AlertBoxLayer*>(child);
        // An alert already answered can still be a child of the scene while it closes; taking it
        // for a new one would answer it twice or fail the run.
        if (alert != nullptr && !alert->isAnswered()) return alert;
    }
    return nullptr;
}

bool Bot::tutorialUp() const
{
    // Every tutorial overlay (the tour, the second tour, the teaching
    // choice) sits at the same tag and takes the touches.
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    return scene != nullptr && scene->childByTag(BaseController::kGuideTag) != nullptr;
}

// Empty without a tutorial, so it can be appended to a trace line as it is.
std::string Bot::tutorialNote() const
{
    if (!tutorialUp()) return std::string();
    return "; the tutorial is up over it (step " + std::to_string(GuideModel::sharedGuideModel()->getGuideTag()) + ")";
}

bool Bot::onHub() const
{
    auto* main = settled<MainGameController>();
    // The settled scene must also be the one the shared pointer names, and no answer may be
    // outstanding.
    if (main == nullptr || main != MainGameController::sharedMainGameController() || waitOverlayUp()) return false;
    auto* home = dynamic_cast<HomeLayer*>(main->getCurLayer());
    // A hub layer that is still sliding does not count, because its buttons are not yet where the
    // taps would go.
    return home != nullptr && !home->getIsMoving();
}

std::string Bot::titleFailure(const std::string& alertText) const
{
    std::string gameServer;
    // The game server is blamed only if the connection really failed and its address was noted;
    // otherwise gameServer stays empty and the texts below leave it out.
    if (SocketClient::shareSocketClient()->getConnectResult() == SocketClient::kConnectFailed &&
        !chosenServer_.empty()) {
        gameServer = "the game server " + chosenServer_ + " named by the server list cannot be reached";
    }
    const std::string alert = " (alert \"" + alertText + "\")";
    // The title scene says the same when the list or the connection fails.
    if (alertText == ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo13)) {
        // One alert text stands for two failures. With a failed connection to a known server it is
        // the game server; without one it is the server list that did not arrive.
        if (!gameServer.empty()) return gameServer + alert;
        return "the update server cannot be reached: the server list " + UpdateServer::address(kServerListPath) +
               " was not fetched" + alert;
    }
    // With another text the alert itself is the main news, and the unreachable game server is
    // added if there is one.
    return "the title screen shows \"" + alertText + "\"" + (gameServer.empty() ? "" : "; " + gameServer);
}

void Bot::noteChosenServer()
{
    // The title scene forgets a server it could not reach before its alert.
    MainGameModel* session = MainGameModel::currentMainGameModel();
    Server* server = session != nullptr ? session->getServer() : nullptr;
    // A missing session, server or address leaves the last noted one standing, so titleFailure can
    // still name it once the scene has dropped it.
    if (server != nullptr && server->getServerIp() != nullptr && !server->getServerIp()->str().empty()) {
        chosenServer_ = server->getServerIp()->str() + ":" + std::to_string(server->getServerPort());
    }
}

void Bot::afterFrame()
{
    if (status_ != Status::Running) return;
    // Comes before the quiet time and the alert check, so that no frame on the title is missed and
    // the address is known when titleFailure asks for it.
    if (stage_ == Stage::Title) noteChosenServer();
    // The answer to the last tap may still be on its way (an alert closing).
    if (eng::Clock::shared().frameIndex() < quietUntil_) return;
    // An alert that the current stage or road does not expect ends the run with its text; tapping
    // on under it would hide the cause.
    if (AlertBoxLayer* alert = openAlert(); alert != nullptr && !expectsAlert()) {
        const std::string text = alert->infoText();
        if (stage_ == Stage::Title) {
            fail(titleFailure(text));
        } else {
            fail("an alert came up while waiting for " + waitingFor() + ": \"" + text + "\"");
        }
        return;
    }
    // The hub's daily sign-in board covers every screen until it is dealt with.
    if (signBoard_.afterFrame()) return;
    // Reached with the last touch settled, no unexpected alert open and the sign-in board out of
    // the way, so the steps need not look for these themselves.
    step();
}

void Bot::step()
{
    switch (stage_) {
        case Stage::Title:
            stepTitle();
            break;
        case Stage::Starting:
            stepStarting();
            break;
        case Stage::LoggingIn:
            stepLoggingIn();
            break;
        case Stage::Movie:
            stepMovie();
            break;
        case Stage::CreateScreen:
            stepCreateScreen();
            break;
        case Stage::RandomName:
            stepRandomName();
            break;
        case Stage::Confirming:
            stepConfirming();
            break;
        case Stage::Entering:
            stepEntering();
            break;
        case Stage::OnHub:
            stepOnHub();
            break;
        case Stage::Fighting:
            stepFighting();
            break;
        case Stage::Road:
            stepRoad();
            break;
        case Stage::Away:
            stepAway();
            break;
        case Stage::Back:
            stepBack();
            break;
        case Stage::OpeningSettings:
            stepOpeningSettings();
            break;
        case Stage::ConfirmingLogout:
            stepConfirmingLogout();
            break;
        case Stage::LoggingOut:
            stepLoggingOut();
            break;
        case Stage::Done:
            break;
    }
}

void Bot::stepTitle()
{
    auto* title = settled<MainMenuController>();
    if (title == nullptr || title != MainMenuController::sharedMainMenuController()) return;
    MainMenuLayer* screen = title->getMainMenuLayer();
    // The start tap needs all of this at once: starting allowed, no patch layer, no wait overlay
    // and a live connection. Until then the step waits without a limit of its own; a failure shows
    // as an alert in afterFrame.
    if (screen == nullptr || !screen->getCanStart() || title->getPatchServerLayer() != nullptr || waitOverlayUp() ||
        SocketClient::shareSocketClient()->getConnectResult() != SocketClient::kConnected) {
        return;
    }
    // Every cycle passes through here, so the flags that let road and pause happen once per cycle
    // are cleared at this point.
    pausedThisCycle_ = false;
    roadDoneThisCycle_ = false;
    loggedOutByRule_ = false;
    tap(kStartX, kStartY, "start");
    enter(Stage::Starting);
}

void Bot::stepStarting()
{
    LoginController* scene = settled<LoginController>();
    if (scene == nullptr || scene != LoginController::sharedLoginController()) return;
    LoginLayer* login = scene->getLoginLayer();
    // A login already on its way is not tapped a second time.
    if (login == nullptr || login->isLoginSent() || waitOverlayUp()) return;
    receivedAtTap_ = received_[kCmdLogin];
    tap(kDeviceLoginX, kDeviceLoginY, "device login");
    enter(Stage::LoggingIn);
}

void Bot::stepLoggingIn()
{
    // The scene that follows tells the accounts apart: the create-player scene means there is no
    // role yet, the main or battle scene means the role exists.
    if (settled<CreatePlayerController>() != nullptr) {
        trace_.line("bot", "a new account: the role is made first");
        movieTaps_ = 0;
        enter(Stage::Movie);
        return;
    }
    // A fight on entry may take over before the hub has settled.
    if (settled<MainGameController>() != nullptr || settled<BattleController>() != nullptr) {
        enter(Stage::Entering);
        return;
    }
    // Fails only while no login request at all has been counted 300 frames (5 s) after the tap.
    // Once one has gone out, this step waits on for the scene it leads to.
    if (sent_[kCmdLogin] == 0 && framesInStage() > kNoAnswerFrames) fail("the device login tap sent no login request");
}

void Bot::stepMovie()
{
    auto* scene = settled<CreatePlayerController>();
    if (scene == nullptr) return;
    bool movie = false;
    bool screen = false;
    for (eng::Node* child : scene->children()) {
        movie = movie || dynamic_cast<MovieLayer*>(child) != nullptr;
        screen = screen || dynamic_cast<CreatePlayerLayer*>(child) != nullptr;
    }
    // Movie and create screen can be children of the scene together, so the screen counts only
    // once the movie is gone.
    if (screen && !movie) {
        enter(Stage::CreateScreen);
        return;
    }
    // With n taps made the next is due at frame 10 * (n + 1) of the stage: 10, 20, 30 and so on.
    // The quiet time of 6 frames fits in between.
    if (framesInStage() < kMovieTapFrames * static_cast<unsigned long long>(movieTaps_ + 1)) return;
    // The 40th tap falls on frame 400; if the movie still stands at frame 410, the run fails.
    if (movieTaps_ >= kMaxMovieTaps) {
        fail("the opening movie did not end after " + std::to_string(kMaxMovieTaps) + " taps");
        return;
    }
    ++movieTaps_;
    tap(kMovieX, kMovieY, "next chapter of the movie");
}

void Bot::stepCreateScreen()
{
    if (waitOverlayUp()) return;
    // The count is taken before the tap, so the answer shows as a change. A name received earlier,
    // say count 1 going to 2, is not mistaken for this one.
    receivedAtTap_ = received_[kCmdRandomName];
    tap(kRandomNameX, kRandomNameY, "random name");
    enter(Stage::RandomName);
}

void Bot::stepRandomName()
{
    // Both must hold before going on: a new answer has arrived and the wait overlay is gone. The
    // limit covers either one staying out.
    if (received_[kCmdRandomName] == receivedAtTap_ || waitOverlayUp()) {
        if (framesInStage() > kAnswerWaitFrames) fail("no random name came back");
        return;
    }
    CreatePlayerLayer* screen = nullptr;
    if (auto* scene = settled<CreatePlayerController>()) {
        for (eng::Node* child : scene->children()) {
            if (auto* found = dynamic_cast<CreatePlayerLayer*>(child)) screen = found;
        }
    }
    if (screen == nullptr) return;
    // Read from the screen itself, so the trace has the name that is about to be submitted.
    trace_.line("bot", "the name is \"" + screen->currentName() + "\"");
    tap(kCreateX, kCreateY, "create");
    enter(Stage::Confirming);
}

void Bot::stepConfirming()
{
    AlertBoxLayer* alert = openAlert();
    if (alert == nullptr) {
        if (framesInStage() > kNoAnswerFrames) fail("the create tap asked for no confirmation");
        return;
    }
    // With one button the alert is a message, not a question, so the role was not accepted for
    // confirmation. Its text becomes the failure.
    if (!twoButtons(alert)) {
        fail("the create tap brought up \"" + alert->infoText() + "\" instead of a confirmation");
        return;
    }
    // Counted from the create tap: the finger lifts at frame 2 and the box needs 0.1 s, 6 frames,
    // so it stands by about frame 8, well before 12.
    if (framesInStage() < kAlertOpenFrames) return;
    tap(kAlertOkX, kAlertOkY, "OK");
    enter(Stage::Entering);
}

void Bot::stepEntering()
{
    if (config_.goal == ClientConfig::Goal::Battle) {
        auto* fight = settled<BattleController>();
        // The scene must be settled, be the shared one and have its layer, since BattleBot works
        // on that layer from its first frame.
        if (fight == nullptr || fight != BattleController::sharedBattleController() ||
            fight->getBattleLayer() == nullptr) {
            if (framesInStage() > kFightOnEntryFrames) {
                fail(
                    "no fight came after entering the game (the dev server starts one with --fight-on-entry "
                    "LEVEL)");
            }
            return;
        }
        trace_.line("bot", "in the fight on entry" + std::string(config_.autoBattle ? " (automatic play)" : ""));
        // Its taps go through Bot::tap, which traces them and sets the quiet time, so the fight's
        // next decision waits for the last touch as well.
        battle_ = std::make_unique<BattleBot>(
            trace_, [this](float x, float y, const std::string& what) { tap(x, y, what); }, config_.autoBattle);
        enter(Stage::Fighting);
        return;
    }
    if (!onHub()) return;
    MainGameModel* session = MainGameModel::currentMainGameModel();
    Player* role = session != nullptr ? session->getPlayer() : nullptr;
    // A missing role is no failure: the line is then written without name, level and cards. A
    // missing card list counts as 0 cards.
    if (role != nullptr) {
        const std::size_t cards = role->getCardList() != nullptr ? role->getCardList()->size() : 0;
        trace_.line("bot", "on the hub: role \"" + textOf(role->getPlayerName()) + "\", level " +
                               std::to_string(role->getLevel()) + ", " + std::to_string(cards) + " cards" +
                               tutorialNote());
    } else {
        trace_.line("bot", "on the hub" + tutorialNote());
    }
    enter(Stage::OnHub);
}

// The order is road, pause, then logout or success. The stage is entered again after a road and
// after a pause, and the two per-cycle flags make it move on to what is left instead of starting
// over.
void Bot::stepOnHub()
{
    // hubRoad is called only while the road is still to do; a null road, as for the plain hub
    // goal, falls through to the steps below.
    if (!roadDoneThisCycle_ && (road_ = hubRoad()) != nullptr) {
        enter(Stage::Road);
        return;
    }
    if (config_.pauseSeconds > 0 && !pausedThisCycle_) {
        // Set before leaving, so the return to this stage does not start a second pause.
        pausedThisCycle_ = true;
        char text[64];
        std::snprintf(text, sizeof text, "to the background for %g s", config_.pauseSeconds);
        trace_.line("bot", text);
        AppEntry::onPause();
        awayAtMicros_ = eng::Clock::shared().nowMicros();
        // Microseconds: a pause of 2.5 s adds 2500000, and fractions of a second are kept.
        backAtMicros_ = awayAtMicros_ + static_cast<std::int64_t>(config_.pauseSeconds * 1e6);
        enter(Stage::Away);
        return;
    }
    if (!config_.logout) {
        succeed("the bot reached the hub");
        return;
    }
    if (tutorialUp()) {
        // The tutorial's overlay takes every touch but the one it teaches,
        // so no screen of the game can log out; the channel's own account
        // menu still can, and the game follows its logout to the title.
        trace_.line("bot", "the tutorial covers the hub: the channel account logs out");
        eng::FakeChannelSdk::headless().fireLogout();
        enter(Stage::LoggingOut);
        return;
    }
    auto* main = settled<MainGameController>();
    eng::MenuItem* settings = main != nullptr ? mainSettingsButton() : nullptr;
    if (settings == nullptr) {
        fail("the top bar shows no settings button");
        return;
    }
    // The centre is asked of the button itself, so the tap follows it wherever the top bar puts
    // it.
    const eng::Point centre = TapTargets::centreOf(settings);
    tap(centre.x, centre.y, "settings");
    enter(Stage::OpeningSettings);
}

void Bot::stepFighting()
{
    // battle_ was made in stepEntering before this stage was entered. Its status is read after the
    // call, so a fight that ends in this frame is reported in this frame.
    battle_->afterFrame();
    switch (battle_->status()) {
        case BattleBot::Status::Fighting:
            return;
        case BattleBot::Status::Failed:
            fail(battle_->message());
            return;
        case BattleBot::Status::Done:
            trace_.line("bot", battle_->message());
            succeed(std::string("the bot fought the battle to its result (") +
                    (battle_->result() == 1 ? "won" : "lost") + " after " +
                    BattleBot::turnCount(battle_->turnsPlayed()) + ")");
            return;
    }
}

// The parts are factories, not bots: each bot is built when its function is called, with the
// fingers given at that time. The lambdas hold this, so the tour must not outlive the Bot.
std::vector<TourBot::Part> Bot::tourParts()
{
    const bool automatic = config_.autoBattle;
    return {
        {"tutorial", [this](HubRoad::Fingers f) { return std::make_unique<TutorialBot>(trace_, std::move(f)); }},
        {"chapter",
         [this, automatic](HubRoad::Fingers f) {
             // The closing true is what the chapter goal passes too; the level goal leaves it out.
             return std::make_unique<CampaignBot>(trace_, std::move(f), automatic, true);
         }},
        {"hub round", [this](HubRoad::Fingers f) { return std::make_unique<HomeBot>(trace_, std::move(f)); }},
        {"visit", [this](HubRoad::Fingers f) { return std::make_unique<VisitBot>(trace_, std::move(f)); }},
    };
}

std::unique_ptr<HubRoad> Bot::hubRoad()
{
    // Both functions lead back to tap and drag here, so a road's touches are traced and followed
    // by quiet time like the bot's own. One switch case at most takes the fingers over.
    HubRoad::Fingers fingers{[this](float x, float y, const std::string& what) { tap(x, y, what); },
                             [this](eng::Point from, eng::Point to, const std::string& what) { drag(from, to, what); }};
    switch (config_.goal) {
        case ClientConfig::Goal::Level:
            return std::make_unique<CampaignBot>(trace_, std::move(fingers), config_.autoBattle);
        case ClientConfig::Goal::Chapter:
            return std::make_unique<CampaignBot>(trace_, std::move(fingers), config_.autoBattle, true);
        case ClientConfig::Goal::Cards:
            return std::make_unique<CardsBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Tech:
            return std::make_unique<TechBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Skill:
            return std::make_unique<SkillBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Equip:
            return std::make_unique<EquipBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Draw:
            return std::make_unique<DrawBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Home:
            return std::make_unique<HomeBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Friends:
            return std::make_unique<FriendsBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Guild:
            return std::make_unique<GuildBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Pk:
            return std::make_unique<PkBot>(trace_, std::move(fingers), config_.autoBattle);
        case ClientConfig::Goal::Side:
            return std::make_unique<SideBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Visit:
            return std::make_unique<VisitBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Evolve:
            return std::make_unique<EvolveBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Tour:
            return std::make_unique<TourBot>(trace_, std::move(fingers), tourParts());
        case ClientConfig::Goal::Tutorial:
            return std::make_unique<TutorialBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Dungeon:
            return std::make_unique<DungeonBot>(trace_, std::move(fingers), config_.autoBattle);
        case ClientConfig::Goal::Boss:
            return std::make_unique<BossBot>(trace_, std::move(fingers), config_.autoBattle);
        case ClientConfig::Goal::Tower:
            return std::make_unique<TowerBot>(trace_, std::move(fingers), config_.autoBattle);
        case ClientConfig::Goal::Arena:
            return std::make_unique<ArenaBot>(trace_, std::move(fingers), config_.updateHost);
        case ClientConfig::Goal::Gold:
            return std::make_unique<GoldBot>(trace_, std::move(fingers));
        case ClientConfig::Goal::Nanban:
            return std::make_unique<NanbanBot>(trace_, std::move(fingers), config_.updateHost, config_.autoBattle);
        case ClientConfig::Goal::Tournament:
            return std::make_unique<TournamentBot>(trace_, std::move(fingers), config_.updateHost);
        // Neither goal has a road: the hub goal is met on arrival, and the battle goal is played
        // from stepEntering without going by the hub.
        case ClientConfig::Goal::Hub:
        case ClientConfig::Goal::Battle:
            break;
    }
    return nullptr;
}

void Bot::stepRoad()
{
    road_->afterFrame();
    // A failed road is not Done, so the next line returns and nothing below touches the failed
    // run.
    if (road_->status() == HubRoad::Status::Failed) fail(road_->message());
    if (road_->status() != HubRoad::Status::Done) return;
    if (!config_.logout) {
        succeed(road_->doneText());
        return;
    }
    // With --logout or --cycles the goal is one cycle's work: the session
    // then ends through the settings list and the next cycle plays it again.
    trace_.line("bot", road_->doneText());
    // Without the flag stepOnHub would build the same road again at once. The road is dropped
    // after its text has been traced, and the next cycle gets a fresh one.
    roadDoneThisCycle_ = true;
    road_.reset();
    enter(Stage::OnHub);
}

// Entering Done leaves no step to run, and since the status is no longer Running, a later fail
// changes nothing.
void Bot::succeed(const std::string& how)
{
    status_ = Status::Succeeded;
    success_ = how;
    enter(Stage::Done);
}

void Bot::stepAway()
{
    const std::int64_t now = eng::Clock::shared().nowMicros();
    if (now < backAtMicros_) return;
    // Adds the time really spent away, which can be a little over the configured pause because it
    // ends on a frame.
    awayMicros_ += now - awayAtMicros_;
    DailyModel* daily = DailyModel::sharedDailyModel();
    // Asked before onResume, while the values are still those of the pause. The answer tells
    // stepBack whether to wait for the title or the hub.
    const GameApp::Resume rule =
        GameApp::resumeRule(daily->getLastLoginTime(), eng::Clock::shared().wallSeconds(), daily->getIsGotoShare());
    loggedOutByRule_ = rule == GameApp::Resume::Logout;
    trace_.line("bot", loggedOutByRule_ ? "back to the foreground: another hour, the session ends"
                                        : "back to the foreground: the session goes on");
    AppEntry::onResume();
    enter(Stage::Back);
}

void Bot::stepBack()
{
    // A session ended by the return rule counts as a finished cycle, with no logout through the
    // settings.
    if (loggedOutByRule_) {
        if (settled<MainMenuController>() == nullptr) return;
        endCycle("logged out by the return rule");
        return;
    }
    // The hub may still be on show while the connection is down after the pause, so both are
    // needed before the goal goes on.
    if (!onHub() || SocketClient::shareSocketClient()->getConnectResult() != SocketClient::kConnected) return;
    trace_.line("bot", "on the hub again");
    enter(Stage::OnHub);
}

void Bot::stepOpeningSettings()
{
    auto* main = settled<MainGameController>();
    auto* list = main != nullptr ? dynamic_cast<ConfigLayer*>(main->getCurLayer()) : nullptr;
    // The list must have stopped moving and have its table, or the row's centre would be taken
    // from a place it is about to leave.
    if (list == nullptr || list->getIsMoving() || list->tableView() == nullptr || waitOverlayUp()) return;
    const std::optional<eng::Point> centre = settingsRowCentre(list, kLogoutRowKey);
    if (!centre) {
        fail("the settings list shows no logout row");
        return;
    }
    tap(centre->x, centre->y, "logout");
    enter(Stage::ConfirmingLogout);
}

void Bot::stepConfirmingLogout()
{
    AlertBoxLayer* alert = openAlert();
    if (alert == nullptr) {
        if (framesInStage() > kNoAnswerFrames) fail("the logout tap asked for no confirmation");
        return;
    }
    // As with the new role, a single button means a message instead of the question, and its text
    // is reported.
    if (!twoButtons(alert)) {
        fail("the logout tap brought up \"" + alert->infoText() + "\" instead of a confirmation");
        return;
    }
    // The same wait as in stepConfirming: the box has to be fully open before its OK is tapped.
    if (framesInStage() < kAlertOpenFrames) return;
    tap(kAlertOkX, kAlertOkY, "OK");
    enter(Stage::LoggingOut);
}

void Bot::stepLoggingOut()
{
    // Both ways out end here, the settings list and the channel account's logout. Either has 600
    // frames, 10 s, to bring up the title scene.
    if (settled<MainMenuController>() == nullptr) {
        if (framesInStage() > kLogoutFrames) fail("the logout did not lead back to the title screen");
        return;
    }
    endCycle("logged out");
}

void Bot::endCycle(const char* how)
{
    // Counted before the trace line, so the first finished cycle reads "cycle 1 of 3". The memory
    // figure in each line makes growth from cycle to cycle visible.
    ++cyclesDone_;
    trace_.line("bot", std::string(how) + ": cycle " + std::to_string(cyclesDone_) + " of " +
                           std::to_string(config_.cycles) + " done (resident " + std::to_string(residentKiB()) +
                           " KiB)");
    // With 3 cycles the first two go back to the title and the third succeeds; a setting of 0 or 1
    // ends after the first.
    if (cyclesDone_ >= config_.cycles) {
        succeed("the bot ended its cycles");
        return;
    }
    enter(Stage::Title);
}

}  // namespace tkclient
