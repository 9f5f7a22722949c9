#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

/// What the game connection needs from the classes built on top of it: the
/// session model (addresses, last-send time), the screen framework (the wait
/// overlay) and the reconnect watcher. Plain value held by SocketClient
/// (`SocketClient::shareSocketClient()->hooks()`); each class installs its
/// own hooks on the main thread when it is created. An unset hook is
/// skipped, except the address hooks: without them a connect attempt fails.
struct SocketClientHooks {
    /// Address text and port of one game server.
    struct Endpoint {
        std::string host;
        int port = 0;
    };

    /// MainGameModel fills this with `MainGameModel::getDefaultIp()`; used by
    /// `initConnect(true)` with port 18888.
    std::function<std::string()> defaultIp;
    /// MainGameModel fills this with `getServer()`, then
    /// `Server::getServerIp()` and `Server::getServerPort()`; nothing when no
    /// server is chosen (the attempt then fails like an unresolvable name).
    std::function<std::optional<Endpoint>()> chosenServer;
    /// MainGameModel fills this with `setLastSendTime(seconds, microseconds)`;
    /// called before every write of a request, even one that then fails, and
    /// for a request that starts a reconnect. The heartbeat measures
    /// idleness from it.
    std::function<void(const eng::WallTime& now)> setLastSendTime;
    /// MainGameModel fills this with `getIsStarted()`. Once the session has
    /// entered the game, a request made with no connection object starts a
    /// reconnect (as one on a dead connection does) instead of leaving the
    /// session silent after a failed reconnect; before that it is dropped.
    std::function<bool()> sessionStarted;
    /// MainGameModel fills this: told of every request dropped because the
    /// link was gone (no connection object, a dead connection, a failed
    /// write). True when the session keeps it to send again once the link is
    /// back (the road into the game); a failed write of a kept request then
    /// starts a reconnect instead of leaving the road silent.
    std::function<bool(short cmd, const std::string& body)> requestDropped;
    /// BaseController fills this: when the running scene is a
    /// BaseController, `BaseController::showLoading(event)`, else nothing.
    /// Called with "cmd" + id after a request of any command but 0 was
    /// written; the overlay ends on "l" + "cmd" + id.
    std::function<void(const std::string& event)> showLoading;
    /// SocketModel fills this with `SocketModel::startCheck()` (polls the
    /// connect result every 0.3 s behind the wait overlay for "connect");
    /// called by `reconnect` after it started a new attempt.
    std::function<void()> startCheck;
    /// The headless client's trace fills these: told of every request
    /// written whole, and of every frame as it is dispatched (before its
    /// "cmd" + id post). Bodies may hold secrets (the login token): whoever
    /// shows them redacts them.
    std::function<void(short cmd, const std::string& body)> requestSent;
    std::function<void(short cmd, const std::string& body)> frameReceived;
};
