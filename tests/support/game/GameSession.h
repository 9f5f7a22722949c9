#pragma once
// A test's game process: a fresh engine, a private writable folder with the
// settings and the secret store read from it, every game singleton rebuilt
// on use, the headless Java side and channel SDK cleared, and a fake game
// server on loopback. It drives the login road to "entered the game".
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/HttpServer.h"
#include "support/TempDir.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameSingletons.h"
#include "support/game/Records.h"

namespace eng::test {

/// A whole game session for one test. Plain value on the test's stack (one
/// at a time, like the harness it holds).
///
///   GameSession game;
///   ASSERT_TRUE(game.enterGame());          // login road against the fake server
///   Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
class GameSession {
public:
    /// The device account the headless Java side reports.
    static constexpr const char* kMac = "02:00:00:00:00:01";
    /// The chosen server's id.
    static constexpr int kServerId = 7;

    /// Also loads the sample config tables when `withConfig`.
    explicit GameSession(bool withConfig = true);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Harness& harness() { return *harness_; }
    FakeGameServer& server() { return server_; }

    /// Starts the fake server and makes it the session's chosen server.
    [[nodiscard]] bool startServer();
    /// Opens the game connection to the chosen server (real time, bounded).
    [[nodiscard]] bool connect();
    /// Runs the title scene, as the app start does, and steps until its
    /// server-list download and patch check have been answered by the
    /// session's own update server (an empty list, no patch offered), so
    /// that the test starts on a quiet title scene.
    void runTitleScene();
    /// The loopback update server the title scene asks (see runTitleScene).
    HttpServer& updateServer() { return updateServer_; }

    /// Scripts answers 2, 3 and 100 for `role` with `cards` (all in group 1,
    /// the first card the reinforcement card).
    void scriptLoginRoad(const RoleRow& role, const std::vector<CardRow>& cards);
    /// The device login request (command 2) the login screen sends.
    static std::string deviceLoginRequest(const std::string& mac, int serverId);
    /// Records the device login and sends command 2.
    void sendDeviceLogin();
    /// Waits (real time, bounded) until an answer is queued, then steps
    /// frames until one answer was dispatched. False when nothing came.
    [[nodiscard]] bool deliver();
    /// Waits until the server received `n` requests in all.
    [[nodiscard]] bool waitForRequests(std::size_t n);
    /// Waits until the server received `n` requests of `command`: unlike a
    /// count of all requests, not fooled by those the login road still has
    /// in flight.
    [[nodiscard]] bool waitForCommand(short command, std::size_t n = 1);
    /// Sends a heartbeat and waits until the server has it: every request
    /// sent before it has then arrived too.
    [[nodiscard]] bool flushRequests();
    /// The requests the server received with this command, in order.
    std::vector<ReceivedRequest> requestsOf(short command) const;
    /// Scripts `answer` for `command` alone (the earlier script dropped),
    /// runs `request` and waits until the answer was dispatched. The body of
    /// the request as the server got it, or "<no answer>".
    [[nodiscard]] std::string ask(short command, const std::string& answer, const std::function<void()>& request);

    /// The whole road: server, title scene, connection, the scripted
    /// answers, login 2 → 3 → 100, then the transition to the main scene.
    /// True once the main scene runs with the role's cards.
    [[nodiscard]] bool enterGame(const RoleRow& role = RoleRow(), const std::vector<CardRow>& cards = defaultCards());
    /// Answers the requests the hub sends when it first loads as a quiet
    /// server would, each once it has arrived: the home information 1010
    /// (nothing open, nothing on offer) and the sign-in state 56 (signed
    /// today: no board). True once both answers were dispatched. enterGame
    /// ends with it when the hub is shown.
    [[nodiscard]] bool answerHubEntry();
    /// Three cards "pc-1" (Liu Bei), "pc-2" (Guan Yu), "pc-3" (Zhang Fei).
    static std::vector<CardRow> defaultCards();

private:
    struct Storage {
        Storage();
        ~Storage();
        std::optional<ScopedWritablePath> path;
    };

    Storage storage_;
    std::optional<Harness> harness_;
    FakeGameServer server_;
    HttpServer updateServer_;
    bool withConfig_ = false;
};

}  // namespace eng::test
