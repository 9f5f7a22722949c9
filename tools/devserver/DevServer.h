#pragma once
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "DevServerConfig.h"
#include "GameData.h"
#include "GameService.h"
#include "HttpSite.h"
#include "StateFile.h"
#include "World.h"

namespace devserver {

class GameConnection;

/// The development game server: the game protocol on TCP (one network
/// thread runs every connection and the game rules) and the HTTP site (its
/// own threads). A development tool, not the real game server. Owned by its
/// user (the program's main, or a test); start and stop from one thread
/// that is not the server's own.
class DevServer {
public:
    /// Connections served at once; a further one is closed at once.
    static constexpr std::size_t kMaxConnections = 64;

    explicit DevServer(DevServerConfig config);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Reads the game tables and the state file, binds both ports and
    /// starts serving; on true both accept connections. False (with a log
    /// line saying why) when any step fails; nothing then runs.
    [[nodiscard]] bool start();
    /// Closes every connection and both listeners and waits for the
    /// threads. Every change was already saved when it happened.
    void stop();

    int gamePort() const { return gamePort_; }
    int httpPort() const { return http_ ? http_->port() : 0; }
    /// The address clients are told to connect to (the bind address, or
    /// 127.0.0.1 when bound to every address).
    std::string publicHost() const;
    /// The one line a runner reads: "devserver ready game=HOST:PORT
    /// http=http://HOST:PORT/".
    std::string readyLine() const;

private:
    void accept();          // network thread
    void onClosed(int id);  // network thread
    void closeAll();        // network thread

    /// Pushes 990 to every logged-in session; how many, or none when the
    /// network thread did not run it.
    std::optional<int> pushArenaView();  // HTTP threads
    /// The same for the Nanban view 2005.
    std::optional<int> pushNanbanView();  // HTTP threads
    /// The same for the tournament view 650.
    std::optional<int> pushFiveView();  // HTTP threads
    /// Pushes the frame `view` makes for each session to it (sessions it
    /// makes none for are left out); how many, or none as above.
    std::optional<int> pushViews(std::function<std::optional<WireFrame>(const Session&)> view);  // HTTP threads
    /// The channel's payment notify: credits the role and pushes to its sessions.
    bool creditPayment(int count, const std::string& extra);  // HTTP threads

    DevServerConfig config_;
    std::optional<GameData> data_;
    World world_;
    StateFile state_;
    std::unique_ptr<GameService> service_;

    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer retryTimer_;
    std::thread networkThread_;
    std::map<int, std::shared_ptr<GameConnection>> connections_;  // network thread
    int nextConnection_ = 1;                                      // network thread
    int gamePort_ = 0;

    std::unique_ptr<HttpSite> http_;
    bool running_ = false;
};

}  // namespace devserver
