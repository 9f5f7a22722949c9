#include "ClientRunner.h"

#include <atomic>
#include <thread>
#include <variant>

#include "Bot.h"
#include "DeviceAccount.h"
#include "PayStandIn.h"
#include "SceneWatcher.h"
#include "Trace.h"
#include "View/LoadingLayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/http/Http.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/ShopModel.h"
#include "net/SocketClient.h"
#include "scenes/AppEntry.h"
#include "scenes/BaseController.h"
#include "util/AndroidUtils.h"
#include "util/GameConstants.h"
#include "util/UpdateServer.h"

namespace tkclient {

namespace {

// Set by requestStop(), read by loop() after a frame and by pace() while it waits. It is
// process-wide because requestStop() is static and has no runner at hand.
std::atomic<bool> stopRequested{false};

// The window of the resolution entry the app runs with, in pixels.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 960;
// A frame running this far behind the wall clock gives up catching up.
constexpr auto kMaxBacklog = std::chrono::seconds(1);
// At 60 frames a second a frame lasts about 16.7 ms, so a full wait in pace() makes some 80 polls
// at most.
constexpr auto kNetworkPoll = std::chrono::microseconds(200);
// How long a request the server has not answered yet holds the stepped clock
// to the pace of the wall clock.
constexpr auto kOwedWindow = std::chrono::seconds(10);

// Integer division: 60 frames a second give 16666666 ns. The rate is read from the engine's clock
// at each call, so a change of rate takes effect with the next frame; it must not be zero.
std::chrono::nanoseconds frameTime()
{
    return std::chrono::nanoseconds(1000000000LL / eng::Clock::shared().framesPerSecond());
}

// %g drops trailing zeros, so 120 becomes "120 s" and 0.5 becomes "0.5 s".
std::string seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

}  // namespace

ClientRunner::ClientRunner(ClientConfig config, std::FILE* traceStream)
    : config_(std::move(config)), traceStream_(traceStream)
{
}

// Defined here because the header only forward-declares Trace, SceneWatcher and Bot, and
// unique_ptr needs the complete types to delete them.
ClientRunner::~ClientRunner() = default;

void ClientRunner::requestStop()
{
    stopRequested.store(true);
}

int ClientRunner::run()
{
    eng::MainThread::adoptCurrentThread();
    trace_ = std::make_unique<Trace>(traceStream_, config_.hex);
    if (setUp()) loop();
    endEngine();
    // The watcher exists only if setUp() got past its checks. Both start times are set right after
    // it is made, with no return between, so the durations below have a valid start.
    if (watcher_) {
        const double client = static_cast<double>(eng::Clock::shared().nowMicros() - startMicros_) / 1e6;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
        for (const std::string& line : summary_.lines(ok_, client, wall)) trace_->line("sum", line);
        // A goal reached while the server still owes answers hides a gap
        // the next player would fall into.
        const std::string unanswered = summary_.unanswered();
        // ok_ and message_ are changed directly, since finish() would ignore a second verdict.
        if (ok_ && config_.bot && !unanswered.empty()) {
            ok_ = false;
            message_ += ", but the server left requests unanswered: " + unanswered;
        }
    }
    trace_->line(ok_ ? "done" : "fail", message_);
    return ok_ ? 0 : 1;
}

// The first verdict stands and later calls change nothing. The result is false in every case, so
// that setUp() can report a failure and return it in one statement.
bool ClientRunner::finish(bool ok, std::string message)
{
    if (finished_) return false;
    finished_ = true;
    ok_ = ok;
    message_ = std::move(message);
    return false;
}

bool ClientRunner::setUp()
{
    eng::Log& log = eng::Log::shared();
    log.setEcho(false);
    // The sink only queues lines; flushLog() writes them after the frame. It holds a bare pointer
    // to the trace, so endEngine() has to remove it while the trace still lives.
    if (config_.log) log.setSink([trace = trace_.get()](const eng::LogLine& line) { trace->queueLog(line); });

    eng::Files& files = eng::Files::shared();
    if (!eng::fs::isDirectory(eng::fs::join(config_.resourcesDir, "ccbi"))) {
        return finish(false, "no game resources in " + config_.resourcesDir + " (see --resources)");
    }
    if (!eng::fs::isFile(eng::fs::join(config_.dataDir, "confData.zip"))) {
        return finish(false, "no confData.zip in " + config_.dataDir + " (build the conf_data target, or see --data)");
    }
    if (!eng::fs::makeDir(config_.homeDir)) return finish(false, "the folder " + config_.homeDir + " cannot be made");
    files.setResourceRoot(config_.resourcesDir);
    files.setWritablePath(config_.homeDir);
    // Both stores are read again only now that the writable path points to the home folder, where
    // this client's settings and secrets lie.
    eng::Settings::shared().reload();
    eng::SecretStore::shared().reload();

    // An id from the configuration is used for this run only and leaves the kept file untouched.
    std::string device = config_.deviceId;
    if (device.empty()) {
        std::optional<std::string> kept = DeviceAccount::idIn(config_.homeDir);
        if (!kept) return finish(false, "no device id can be kept in " + config_.homeDir);
        device = *kept;
    }
    // Answers the game's getMac call with the device id. It has to be scripted before the
    // application starts below.
    eng::RecordingJavaBridge::headless().script(AndroidUtils::kGameActivity, "getMac", device);

    if (!config_.updateHost.empty()) UpdateServer::setHost(config_.updateHost);
    UpdateServer::setAddress(kServerListPath, config_.serverListUrl);
    UpdateServer::setAddress(kVersionFilePath, config_.patchVersionUrl);
    UpdateServer::setAddress(kPatchPackagePath, config_.patchPackageUrl);
    // The payment service's callbacks reach the development server's site,
    // which the payment stand-in plays.
    eng::Settings::shared().setString(ShopModel::kPayCallbackHostKey, paySite());

    // The game's clock reads the real date and time from here on.
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(wall).count();
    // Split into whole seconds and the remaining microseconds: 1700000000123456 becomes 1700000000
    // and 123456.
    eng::Clock::shared().setWall(micros / 1000000, micros % 1000000);

    // The socket client is shared and the hooks capture this runner, so endEngine() clears them.
    // They test bot_ because a run may have no bot.
    SocketClientHooks& hooks = SocketClient::shareSocketClient()->hooks();
    hooks.requestSent = [this](short cmd, const std::string& body) {
        trace_->request(cmd, body);
        summary_.requestSent(cmd);
        owed_.sent(cmd, std::chrono::steady_clock::now());
        if (bot_) bot_->noteSent(cmd);
    };
    hooks.frameReceived = [this](short cmd, const std::string& body) {
        trace_->answer(cmd, body);
        summary_.frameReceived(cmd);
        owed_.received(cmd);
        if (bot_) bot_->noteReceived(cmd);
    };

    trace_->line("start", std::string("server list ") + UpdateServer::address(kServerListPath) + "; " +
                              (config_.stepped ? "stepped clock" : "60 frames a second on the wall clock") + "; home " +
                              config_.homeDir + (config_.bot ? "; the bot plays" : ""));
    watcher_ = std::make_unique<SceneWatcher>(*trace_);
    watcher_->reportTo(&summary_);
    if (config_.bot) bot_ = std::make_unique<Bot>(config_, *trace_);

    // Both clocks start just before the application does, so the checks above cost no run time.
    // startMicros_ is taken after setWall(), or the jump to the real date would count as client
    // time.
    startedAt_ = std::chrono::steady_clock::now();
    nextFrameAt_ = startedAt_;
    startMicros_ = eng::Clock::shared().nowMicros();
    AppEntry::onRendererStart(kWindowWidth, kWindowHeight);
    if (eng::SceneRunner::shared().runningScene() == nullptr) return finish(false, "the application did not start");
    // The config archive of the build, after everything shipped.
    files.addPath(config_.dataDir, false);
    return true;
}

std::string ClientRunner::paySite() const
{
    return PayStandIn::siteOf(config_.updateHost.empty() ? config_.serverListUrl : config_.updateHost);
}

// Must run before loop() clears the Java bridge's record. Strings and integers are written as they
// are, an argument of another type as "?".
void ClientRunner::traceOpenedPages()
{
    for (const eng::JavaCall& call : eng::RecordingJavaBridge::headless().calls()) {
        if (call.method != "openUrl" && call.method != "openAndroidView") continue;
        std::string args;
        for (const eng::JavaArg& arg : call.args) {
            const std::string* text = std::get_if<std::string>(&arg);
            const int* number = std::get_if<int>(&arg);
            args += " " + (text != nullptr ? *text : number != nullptr ? std::to_string(*number) : std::string("?"));
        }
        trace_->line("java", call.method + args);
    }
}

void ClientRunner::loop()
{
    for (;;) {
        if (!AppEntry::onRendererFrame()) {
            finish(!config_.bot, "the game ended the engine");
            return;
        }
        // The headless stand-ins record every call for tests; a long run
        // must not keep them. The pages a tap sent to the platform's
        // browser or web box go to the trace first.
        traceOpenedPages();
        // The channel's payments are paid before the record goes.
        for (const std::string& paid : PayStandIn(paySite()).settle()) trace_->line("pay", paid);
        eng::RecordingJavaBridge::headless().clearCalls();
        eng::FakeChannelSdk::headless().clearCalls();
        eng::Audio::shared().clearCalls();
        eng::Log::shared().clear();

        // The engine's lines of this frame go out before those the watcher and the bot add when
        // they look at its result.
        trace_->flushLog();
        watcher_->afterFrame();
        if (bot_) {
            bot_->afterFrame();
            // The bot's verdict is tested before the stop request and the time bounds, so a goal
            // reached in the very frame that crosses a bound still counts.
            if (bot_->status() == Bot::Status::Succeeded) {
                finish(true, bot_->success());
                return;
            }
            if (bot_->status() == Bot::Status::Failed) {
                finish(false, bot_->failure());
                return;
            }
        }
        std::string waiting = bot_ ? " waiting for " + bot_->waitingFor() : std::string();
        // What the bot waits for may be the client's own wait for an answer.
        const std::string clientWaits = watcher_ ? watcher_->clientWaits() : std::string();
        if (bot_ && !clientWaits.empty()) waiting += " (the client waits for " + clientWaits + ")";
        // Without the bot a bound is the planned end of the run.
        const std::string ended = bot_ ? "gave up after " : "ran for ";
        if (stopRequested.load()) {
            finish(!config_.bot, "stopped" + waiting);
            return;
        }
        // The bot's time in the background is no waiting: it counts against
        // neither bound (on the wall clock the client's time runs with it).
        const double away = bot_ ? bot_->secondsAway() : 0;
        // With a 120 s bound on the wall clock, 130 s elapsed with 20 s away count as 110 s and
        // the run goes on. Stepped, only the client's own time below is reduced.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count() -
                            (config_.stepped ? 0 : away);
        if (config_.timeoutSeconds > 0 && wall >= config_.timeoutSeconds) {
            finish(!config_.bot, ended + seconds(config_.timeoutSeconds) + " of wall time" + waiting);
            return;
        }
        const double own = static_cast<double>(eng::Clock::shared().nowMicros() - startMicros_) / 1e6 - away;
        if (config_.virtualTimeoutSeconds > 0 && own >= config_.virtualTimeoutSeconds) {
            finish(!config_.bot,
                   ended + seconds(config_.virtualTimeoutSeconds) + " of the client's own time" + waiting);
            return;
        }
        pace();
    }
}

// Tells pace() whether the stepped clock must keep to real time: an HTTP request is pending, an
// answer is owed within the window, the socket is connecting, or the loading overlay waits for a
// request. Without this the client's time-outs could run off in a moment of real time.
bool ClientRunner::awaitingNetwork() const
{
    if (eng::Http::shared().pending() > 0) return true;
    if (owed_.owed(std::chrono::steady_clock::now(), kOwedWindow)) return true;
    SocketClient* client = SocketClient::shareSocketClient();
    if (client->getConnectResult() == SocketClient::kConnecting) return true;
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    auto* overlay = scene ? dynamic_cast<LoadingLayer*>(scene->childByTag(BaseController::kLoadingTag)) : nullptr;
    if (overlay == nullptr || overlay->getWaitingCmdList() == nullptr) return false;
    // Waits for requests are named "lcmd" + id.
    for (eng::Object* entry : *overlay->getWaitingCmdList()) {
        auto* name = dynamic_cast<eng::Text*>(entry);
        // Only the prefix counts: "lcmd12" holds the clock, while an overlay entry with another
        // kind of name does not.
        if (name != nullptr && name->str().compare(0, 4, "lcmd") == 0) return true;
    }
    return false;
}

void ClientRunner::pace()
{
    const auto now = std::chrono::steady_clock::now();
    if (!config_.stepped) {
        // The next time is reckoned from the schedule and not from now, so a late frame is made up
        // by shorter sleeps. A run 50 ms behind skips sleeping for about three frames; one more
        // than a second behind starts a new schedule.
        nextFrameAt_ += frameTime();
        if (now - nextFrameAt_ > kMaxBacklog) nextFrameAt_ = now;
        if (nextFrameAt_ > now) std::this_thread::sleep_until(nextFrameAt_);
        return;
    }
    if (!awaitingNetwork()) return;
    SocketClient* client = SocketClient::shareSocketClient();
    const int connect = client->getConnectResult();
    const auto until = now + frameTime();
    // Ends early as soon as a frame would have something to do: work for the main thread, a queued
    // response, a changed connection state or a stop request. Otherwise it lasts one frame's time.
    while (std::chrono::steady_clock::now() < until && eng::MainThread::pending() == 0 &&
           client->queuedResponses() == 0 && client->getConnectResult() == connect && !stopRequested.load()) {
        std::this_thread::sleep_for(kNetworkPoll);
    }
}

// Runs after each outcome, a failed setUp() included, so it cannot count on a running scene or a
// watcher.
void ClientRunner::endEngine()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    if (runner.runningScene() != nullptr) {
        // The exit is only requested here; the extra frame below carries it out, and the watcher
        // then sees the result.
        runner.requestExit();
        (void)AppEntry::onRendererFrame();
        if (watcher_) watcher_->afterFrame();
    }
    SocketClient* client = SocketClient::shareSocketClient();
    client->disconnect();
    client->hooks().requestSent = nullptr;
    client->hooks().frameReceived = nullptr;
    // The sink goes first, so that nothing joins the queue after the last flush.
    eng::Log::shared().setSink(nullptr);
    trace_->flushLog();
}

}  // namespace tkclient
