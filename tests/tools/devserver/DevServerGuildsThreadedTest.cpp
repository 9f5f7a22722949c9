// The guilds against the real development server on loopback, driven by
// the client's own connection and guild model: the list and a search, an
// application kept and one taken at once by the first fixed guild (its
// push voiding the applications held), the own guild with its members and
// technologies, then leaving it and founding a guild of the role's own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GuildRules.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildTech.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "support/Harness.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSingletons.h"

namespace devserver::test {
namespace {

using eng::test::Body;

struct PostLog : eng::Object {
    bool init() { return true; }
    ~PostLog() override { eng::Notifications::shared().forgetAll(this); }
    std::vector<std::string> names;
};

class GuildsOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startServer());
        SocketClient::resetForTesting();
        harness.emplace();
        client = SocketClient::shareSocketClient();
        client->hooks().chosenServer = [this]() -> std::optional<SocketClientHooks::Endpoint> {
            return SocketClientHooks::Endpoint{"127.0.0.1", server->gamePort()};
        };
        log = eng::make<PostLog>();
        const std::vector<std::string> watched = {commandName(kCmdLogin),
                                                  commandName(kCmdCreatePlayer),
                                                  commandName(kCmdGameStart),
                                                  commandName(kCmdGuildCreate),
                                                  commandName(kCmdGuildApply),
                                                  commandName(kCmdGuildLeave),
                                                  commandName(kCmdGuildApplyClear),
                                                  kPostGuildList,
                                                  kPostMyGuild,
                                                  kPostGuildSearch,
                                                  kPostGuildMyApplyList,
                                                  kPostGuildMemberList,
                                                  kPostGuildTechList};
        for (const std::string& name : watched) {
            eng::Notifications::shared().observe(log.get(), name, [this, name](eng::Object* o) {
                auto* body = dynamic_cast<eng::Text*>(o);
                log->names.push_back(name);
                bodies.push_back(body != nullptr ? body->str() : std::string());
            });
        }
        ASSERT_TRUE(enter());
        ASSERT_NE(MainGameModel::sharedMainGameModel()->getPlayer(), nullptr);
    }

    void TearDown() override
    {
        SocketClient::resetForTesting();
        log.reset();
        eng::test::resetGameSingletons();
        harness.reset();
        ServerFixture::TearDown();
    }

    /// Runs frames until `name` was posted after `from`; the body it carried.
    std::optional<std::string> stepUntilPosted(std::size_t from, const std::string& name)
    {
        std::optional<std::string> found;
        eng::test::waitUntil([&] {
            harness->step(1);
            for (std::size_t k = from; k < log->names.size() && !found; ++k) {
                if (log->names[k] == name) found = bodies[k];
            }
            return found.has_value();
        });
        return found;
    }
    /// Sends a request and runs frames until its answer `command` came.
    std::optional<std::string> request(short command, const std::string& body)
    {
        const std::size_t from = log->names.size();
        client->sendData(command, body);
        return stepUntilPosted(from, commandName(command));
    }
    /// Runs `fetch` (which sends) and frames until `post`.
    bool fetch(const std::function<bool()>& send, const std::string& post)
    {
        const std::size_t from = log->names.size();
        return send() && stepUntilPosted(from, post).has_value();
    }

    bool enter()
    {
        client->initConnect(false);
        if (!eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; }) ||
            client->getConnectResult() != SocketClient::kConnected)
            return false;
        if (!request(kCmdLogin, deviceLogin("02:00:00:00:00:61")) ||
            !request(kCmdCreatePlayer, Body().str("u1").u8(1).str("Hero").u8(1)))
            return false;
        // The session's model takes the role from the enter-game answer (made
        // only now, so that it leaves the login and the creation to the test).
        MainGameModel::sharedMainGameModel();
        return request(kCmdGameStart, Body().str("p1")).has_value();
    }

    static GuildModel* guilds() { return GuildModel::sharedGuildModel(); }
    static std::string ok() { return Body().u8(1); }

    std::optional<eng::test::Harness> harness;
    SocketClient* client = nullptr;
    eng::Ref<PostLog> log;
    std::vector<std::string> bodies;
};

TEST_F(GuildsOnLoopback, ListSearchApplyJoinThenFoundAGuildOfTheRolesOwn)
{
    // Without a guild the own-guild answer brings the list.
    ASSERT_TRUE(fetch([] { return guilds()->lazyGuildInfo(); }, kPostGuildList));
    ASSERT_EQ(guilds()->getGuildListDict()->size(), 5u);
    EXPECT_EQ(guilds()->getGuildListDict()->get<GuildInfo>(1)->getGuildName()->str(), "Peach Garden");
    EXPECT_EQ(guilds()->getGuildListDict()->get<GuildInfo>(5)->getGuildName()->str(), "Yellow Sky");
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);

    ASSERT_TRUE(fetch(
        [this] {
            client->sendData(kCmdGuildSearch, Body().str("p1").str("Sky"));
            return true;
        },
        kPostGuildSearch));
    ASSERT_EQ(guilds()->getSearchList()->size(), 1u);
    EXPECT_EQ(guilds()->getSearchList()->at<GuildInfo>(0)->getGuildId()->str(), "npc5");

    // An application the guild keeps, then one the first guild takes at once.
    EXPECT_EQ(request(kCmdGuildApply, Body().str("p1").str("npc3")), ok());
    ASSERT_TRUE(fetch([] { return guilds()->lazyMyApplyList(); }, kPostGuildMyApplyList));
    ASSERT_EQ(guilds()->getMyApplyList()->size(), 1u);
    const std::size_t before = log->names.size();
    EXPECT_EQ(request(kCmdGuildApply, Body().str("p1").str("npc1")), ok());
    ASSERT_TRUE(stepUntilPosted(before, commandName(kCmdGuildApplyClear)));
    EXPECT_TRUE(guilds()->getMyApplyList()->empty());

    ASSERT_TRUE(fetch([] { return guilds()->lazyGuildInfo(); }, kPostMyGuild));
    GuildInfo* mine = guilds()->getMyGuild();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getGuildId()->str(), "npc1");
    EXPECT_EQ(mine->getGuildMember(), 4);
    EXPECT_EQ(guilds()->getMyPost(), GuildRules::kJoinPost);
    ASSERT_TRUE(fetch([] { return guilds()->lazyMemberList(); }, kPostGuildMemberList));
    ASSERT_EQ(guilds()->getMemberList()->size(), 4u);
    EXPECT_EQ(guilds()->getMemberList()->at<Friend>(0)->getFriendId()->str(), "p1");
    EXPECT_EQ(guilds()->getMemberList()->at<Friend>(1)->getMemberPost(), 0);
    ASSERT_TRUE(fetch(
        [] {
            guilds()->techList();
            return true;
        },
        kPostGuildTechList));
    ASSERT_EQ(guilds()->getGuildTechList()->size(), 3u);
    EXPECT_EQ(guilds()->getGuildTechList()->at<GuildTech>(2)->getTechId(), 3);

    // Leaving, then founding: the new guild is ranked after the fixed five.
    EXPECT_EQ(request(kCmdGuildLeave, Body().str("p1")), ok());
    EXPECT_EQ(request(kCmdGuildCreate, Body().str("p1").str("Oath Keepers").i32(2)), ok());
    guilds()->setMyGuild(nullptr);
    ASSERT_TRUE(fetch([] { return guilds()->lazyGuildInfo(); }, kPostMyGuild));
    mine = guilds()->getMyGuild();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getGuildName()->str(), "Oath Keepers");
    EXPECT_EQ(mine->getGuildRank(), 6);
    EXPECT_EQ(mine->getGuildPic(), 2);
    EXPECT_EQ(mine->getGuildLeaderName()->str(), "Hero");
    EXPECT_EQ(guilds()->getMyPost(), 0);
}

}  // namespace
}  // namespace devserver::test
