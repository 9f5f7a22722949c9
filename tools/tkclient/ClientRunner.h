#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "ClientConfig.h"
#include "OwedAnswers.h"
#include "RunSummary.h"

namespace tkclient {

class Bot;
class SceneWatcher;
class Trace;

/// The client's main job. It sets up the engine and the game as the app's
/// platform part would (package root, writable folder, update server,
/// device account), starts the application through its renderer entry and
/// runs the frame loop: 60 frames a second paced on the wall clock, or,
/// stepped, each frame as soon as the last is done (while the client waits
/// for the network a frame waits for it at most one frame's time, so that
/// the client's own time-outs keep their meaning). After every frame the
/// watcher and the bot look at the screen. At the end the engine is ended
/// in order: the running scene exits and is destroyed, the connection
/// closed. One per process; main thread.
class ClientRunner {
public:
    ClientRunner(ClientConfig config, std::FILE* traceStream);
    ~ClientRunner();
    ClientRunner(const ClientRunner&) = delete;
    ClientRunner& operator=(const ClientRunner&) = delete;

    /// 0 when the bot reached its goal (without the bot: once stopped or at
    /// the wall-time bound); 1 otherwise, message() saying why.
    int run();
    /// What ended the run.
    const std::string& message() const { return message_; }

    /// Ends the loop after the current frame (async-signal-safe).
    static void requestStop();

private:
    bool setUp();
    void loop();
    /// Writes the platform browser and web box calls of the last frame. Main thread.
    void traceOpenedPages();
    /// "host:port" of the development server's HTTP site (the update host,
    /// else the server list's), where the payment stand-in posts.
    std::string paySite() const;
    void pace();
    bool awaitingNetwork() const;
    void endEngine();
    bool finish(bool ok, std::string message);

    ClientConfig config_;
    std::FILE* traceStream_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<SceneWatcher> watcher_;
    RunSummary summary_;
    OwedAnswers owed_;
    std::unique_ptr<Bot> bot_;
    std::chrono::steady_clock::time_point startedAt_;
    std::chrono::steady_clock::time_point nextFrameAt_;
    std::int64_t startMicros_ = 0;
    bool ok_ = false;
    bool finished_ = false;
    std::string message_;
};

}  // namespace tkclient
