#pragma once
// Shared by the SocketClient tests: a fake game server, the connection
// singleton with recording hooks, and the core of an engine frame stepped by
// hand (the scene runner's harness will replace step()).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "net/SocketClient.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"

/// A target for observers registered by a test.
struct Listener : eng::Object {
    bool init() { return true; }
};

class SocketClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::MainThread::adoptCurrentThread();
        SocketClient::resetForTesting();
        eng::MainThread::drain();
        eng::Clock::shared().reset();
        eng::Scheduler::shared().reset();
        eng::Notifications::shared().reset();
        eng::Notifications::shared().clearRecords();
        eng::Notifications::shared().setRecording(true);
        eng::Log::shared().clear();
        client = SocketClient::shareSocketClient();
        SocketClientHooks& hooks = client->hooks();
        hooks.chosenServer = [this]() -> std::optional<SocketClientHooks::Endpoint> {
            if (serverHost.empty()) return std::nullopt;
            return SocketClientHooks::Endpoint{serverHost, serverPort};
        };
        hooks.showLoading = [this](const std::string& event) { overlays.push_back(event); };
        hooks.startCheck = [this] { ++startChecks; };
        hooks.setLastSendTime = [this](const eng::WallTime& now) { sendTimes.push_back(now); };
        listener = eng::make<Listener>();
    }

    void TearDown() override
    {
        SocketClient::resetForTesting();
        server.stop();
        eng::MainThread::drain();
        eng::Notifications::shared().setRecording(false);
        eng::Notifications::shared().reset();
        eng::Scheduler::shared().reset();
        listener.reset();
        eng::AutoreleasePool::shared().drain();
    }

    /// Starts the fake server and points the chosen-server hook at it.
    void startServer()
    {
        ASSERT_TRUE(server.start());
        serverHost = "127.0.0.1";
        serverPort = server.port();
    }

    /// initConnect(false), then waits (real time) for the connect thread.
    bool connect()
    {
        client->initConnect(false);
        return eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; }) &&
               client->getConnectResult() == SocketClient::kConnected;
    }

    /// Waits until `n` frames wait in the client's queue.
    bool waitForQueued(std::size_t n)
    {
        return eng::test::waitUntil([&] { return client->queuedResponses() >= n; });
    }

    /// The core of one engine frame, in the runner's order.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            std::int64_t dt = eng::Clock::shared().beginFrame();
            eng::MainThread::drain();
            eng::Scheduler::shared().tick(dt);
            eng::AutoreleasePool::shared().drain();
        }
    }

    /// Names posted so far, with the frame of each: "name@frame".
    std::vector<std::string> posts() const
    {
        std::vector<std::string> out;
        for (const eng::PostRecord& r : eng::Notifications::shared().records()) {
            out.push_back(r.name + "@" + std::to_string(r.frame));
        }
        return out;
    }

    /// Registers `fn` for `name` on the test's listener.
    void observe(const std::string& name, std::function<void(eng::Text*)> fn)
    {
        eng::Notifications::shared().observe(listener.get(), name,
                                             [fn](eng::Object* o) { fn(dynamic_cast<eng::Text*>(o)); });
    }

    eng::test::FakeGameServer server;
    SocketClient* client = nullptr;
    eng::Ref<Listener> listener;
    std::string serverHost;
    int serverPort = 0;
    std::vector<std::string> overlays;
    int startChecks = 0;
    std::vector<eng::WallTime> sendTimes;
};
