#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainThread.h"
#include "engine/http/Http.h"
#include "support/HttpServer.h"

/// A loopback server per test and a main-thread pump that waits for the
/// worker with a real-time bound.
class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override
    {
        // No request of one test may complete in the next.
        pumpUntil([] { return eng::Http::shared().pending() == 0; });
        server.stop();
        eng::AutoreleasePool::shared().drain();
    }
    /// One main-thread turn: queued work, then the autorelease drain.
    static void pump()
    {
        eng::MainThread::drain();
        eng::AutoreleasePool::shared().drain();
    }
    /// Pumps until `done` holds or `limit` passes; returns `done()`.
    static bool pumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
    {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pump();
        }
        return true;
    }

    eng::test::HttpServer server;
};
