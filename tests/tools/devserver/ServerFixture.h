#pragma once
// Shared by the tests that run the real development server in this process
// on free loopback ports, with its state in a private folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DevServer.h"
#include "RawClient.h"
#include "ServiceFixture.h"
#include "engine/core/Text.h"
#include "support/TempDir.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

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

    /// A client logged in as `device` that has entered the game with role
    /// "p1" (creating it as "Hero" first when `create`); `entry` (when
    /// given) gets the frames after the role record up to the session's
    /// last push (180).
    std::unique_ptr<RawClient> enterGame(const std::string& device, bool create,
                                         std::vector<WireFrame>* entry = nullptr)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        client->sendFrame(2, deviceLogin(device));
        EXPECT_TRUE(client->readUntil(2));
        if (create) {
            client->sendFrame(30, eng::test::Body().str("u1").u8(1).str("Hero").u8(1));
            EXPECT_TRUE(client->readUntil(30));
        }
        client->sendFrame(3, eng::test::Body().str("p1"));
        EXPECT_TRUE(client->readUntil(3));
        for (;;) {
            std::optional<WireFrame> frame = client->readFrame();
            EXPECT_TRUE(frame) << "the session's pushes end with 180";
            if (!frame) break;
            if (entry != nullptr) entry->push_back(*frame);
            if (frame->command == 180) break;
        }
        return client;
    }

    /// The first frame `command` of `frames`, or nothing.
    static std::optional<WireFrame> firstOf(const std::vector<WireFrame>& frames, short command)
    {
        for (const WireFrame& frame : frames) {
            if (frame.command == command) return frame;
        }
        return std::nullopt;
    }

    /// The battle id of `client`'s next frame when it is the battle push
    /// 500; empty otherwise.
    static std::string nextBattleId(RawClient& client)
    {
        std::optional<WireFrame> battle = client.readFrame();
        if (!battle || battle->command != 500) return std::string();
        eng::Text record;
        record.assign(battle->body);
        std::string battleId;
        return ParseUtil::readString(record, battleId) ? battleId : std::string();
    }

    eng::test::TempDir dir;
    std::unique_ptr<DevServer> server;
};

}  // namespace devserver::test
