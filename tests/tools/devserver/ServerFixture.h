#pragma once
// Shared by the tests that run the real development server in this process
// on free loopback ports, with its state in a private folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DevServer.h"
#include "support/TempDir.h"

#ifndef TK_DEVSERVER_RESOURCES
#error "TK_DEVSERVER_RESOURCES must name the sample resources folder"
#endif

namespace devserver::test {

class ServerFixture : public ::testing::Test {
public:
    /// The server's clock: every answer carries this time.
    static constexpr int kNow = 1700000000;

protected:
    void TearDown() override { server.reset(); }

    DevServerConfig config() const
    {
        DevServerConfig c;
        c.resourcesDir = TK_DEVSERVER_RESOURCES;
        c.statePath = dir.file("state.json");
        c.clock = [] { return static_cast<std::int64_t>(kNow); };
        c.seed = 5;
        return c;
    }

    /// Starts a server (stopping the one before, as a restart does).
    bool startServer(DevServerConfig c)
    {
        server.reset();
        server = std::make_unique<DevServer>(std::move(c));
        return server->start();
    }
    bool startServer() { return startServer(config()); }

    eng::test::TempDir dir;
    std::unique_ptr<DevServer> server;
};

}  // namespace devserver::test
