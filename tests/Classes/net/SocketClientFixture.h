#pragma once
// Shared by the SocketClient tests: the engine harness, a fake game server
// and the connection singleton with recording hooks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "net/SocketClient.h"
#include "support/Harness.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/QueuedFrames.h"

/// A target for observers registered by a test.
struct Listener : eng::Object {
    bool init() { return true; }
    ~Listener() override { eng::Notifications::shared().forgetAll(this); }
};

class SocketClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old singleton goes first (its threads joined), so that the new
        // one registers with the freshly reset scheduler.
        SocketClient::resetForTesting();
        harness.emplace();
        client = SocketClient::shareSocketClient();
        SocketClientHooks& hooks = client->hooks();
        hooks.chosenServer = [this]() -> std::optional<SocketClientHooks::Endpoint> {
            if (serverHost.empty()) return std::nullopt;
            return SocketClientHooks::Endpoint{serverHost, serverPort};
        };
        hooks.showLoading = [this](const std::string& event) { overlays.push_back(event); };
        hooks.startCheck = [this] { ++startChecks; };
        hooks.setLastSendTime = [this](const eng::WallTime& now) { sendTimes.push_back(now); };
        hooks.requestSent = [this](short cmd, const std::string& body) { sentTrace.emplace_back(cmd, body); };
        hooks.frameReceived = [this](short cmd, const std::string& body) {
            // Before the post: what observers of the post have seen so far.
            receivedTrace.emplace_back(cmd, body + "|" + std::to_string(eng::Notifications::shared().records().size()));
        };
        listener = eng::make<Listener>();
    }

    void TearDown() override
    {
        SocketClient::resetForTesting();
        server.stop();
        listener.reset();
        harness.reset();
    }

    /// Starts the fake server and points the chosen-server hook at it.
    void startServer()
    {
        ASSERT_TRUE(server.start());
        serverHost = "127.0.0.1";
        serverPort = server.port();
    }

    /// initConnect(false), then waits (real time) for the connect thread and
    /// for the server to have accepted the connection.
    bool connect()
    {
        const std::size_t accepted = server.connectionCount();
        client->initConnect(false);
        // Connected for the client is not yet accepted by the server, whose
        // pushes and closes go to the connections it has accepted.
        return eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; }) &&
               client->getConnectResult() == SocketClient::kConnected && server.waitForConnections(accepted + 1);
    }

    /// Waits until `n` frames wait in the client's queue.
    bool waitForQueued(std::size_t n) { return eng::test::waitForQueuedFrames(*client, n); }

    /// Whole engine frames (the scene runner's frame).
    void step(int frames = 1) { harness->step(frames); }

    /// Registers `fn` for `name` on the test's listener.
    void observe(const std::string& name, std::function<void(eng::Text*)> fn)
    {
        eng::Notifications::shared().observe(listener.get(), name,
                                             [fn](eng::Object* o) { fn(dynamic_cast<eng::Text*>(o)); });
    }

    std::optional<eng::test::Harness> harness;
    eng::test::FakeGameServer server;
    SocketClient* client = nullptr;
    eng::Ref<Listener> listener;
    std::string serverHost;
    int serverPort = 0;
    std::vector<std::string> overlays;
    int startChecks = 0;
    std::vector<eng::WallTime> sendTimes;
    std::vector<std::pair<short, std::string>> sentTrace;
    /// Body, then "|" and the number of posts recorded before the frame's own.
    std::vector<std::pair<short, std::string>> receivedTrace;
};
