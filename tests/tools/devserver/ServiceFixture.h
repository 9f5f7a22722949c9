#pragma once
// Shared by the game-rule tests: the rules over the sample tables with a
// fixed clock, a recording saver and one session.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameData.h"
#include "GameService.h"
#include "StateFile.h"
#include "World.h"
#include "support/game/Body.h"

#ifndef TK_DEVSERVER_RESOURCES
#error "TK_DEVSERVER_RESOURCES must name the sample resources folder"
#endif

// Frames compare and print by value (found by argument lookup: WireFrame
// lives in the global namespace).
inline bool operator==(const WireFrame& a, const WireFrame& b)
{
    return a.command == b.command && a.body == b.body;
}
inline void PrintTo(const WireFrame& f, std::ostream* os)
{
    *os << "frame " << f.command << " (" << f.body.size() << " bytes)";
}

namespace devserver::test {

/// A device login request: the account id is the device address.
inline std::string deviceLogin(const std::string& mac, int serverId = 1)
{
    return eng::test::Body().str(mac).u8(0).str(mac).str("").str(mac).i32(1).str("").i32(serverId);
}

/// A channel login request.
inline std::string channelLogin(const std::string& mac, const std::string& uid, const std::string& token)
{
    return eng::test::Body()
        .str(mac)
        .u8(30)
        .str(uid)
        .str(token)
        .str("product")
        .str("channel")
        .str(mac)
        .i32(1)
        .str("none")
        .i32(1);
}

/// The command ids of `frames`, in order.
inline std::vector<short> commands(const std::vector<WireFrame>& frames)
{
    std::vector<short> ids;
    for (const WireFrame& f : frames) ids.push_back(f.command);
    return ids;
}

/// The alert push 9000 with `text`.
inline WireFrame alert(const std::string& text)
{
    return WireFrame{9000, eng::test::Body().str(text)};
}

class ServiceFixture : public ::testing::Test {
protected:
    static constexpr int kNow = 1700000000;

    void SetUp() override
    {
        data = GameData::load(TK_DEVSERVER_RESOURCES);
        ASSERT_TRUE(data);
        service.emplace(
            world, *data,
            [this](const World& w) {
                ++saves;
                saved = StateFile::encode(w);
                return true;
            },
            [this] { return now; }, 7u);
        session.connection = 1;
    }

    std::vector<WireFrame> send(short command, const std::string& body = std::string())
    {
        return service->handle(session, WireFrame{command, body});
    }

    /// Logs in `mac` and creates its role named `name`; the role's player id.
    std::string roleFor(const std::string& mac, const std::string& name)
    {
        send(2, deviceLogin(mac));
        send(30, eng::test::Body().str(session.userId).u8(1).str(name).u8(1));
        Account* account = world.findByUserId(session.userId);
        return account && account->role ? account->role->playerId : std::string();
    }

    World world;
    std::optional<GameData> data;
    std::optional<GameService> service;
    Session session;
    std::int64_t now = kNow;
    int saves = 0;
    std::string saved;
};

}  // namespace devserver::test
