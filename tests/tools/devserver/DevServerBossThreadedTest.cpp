// The world boss against the real development server on loopback: the
// window by default and with a delayed opening, the boss's state, an
// attack refused outside the window and during the cool-down, an accepted
// one whose battle lowers the shared HP and ranks the role, and a restart
// on the same state file that keeps the HP, the damage, the cool-down and
// the bonus.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BossService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/Text.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

constexpr int kFullHp = 1000000;
constexpr const char* kBossName = "Lu Bu at Hulao";  // monster 6 of the sample tables

/// The 532 answer for a boss at `hp` and a role with that cool-down end, rank and bonus.
std::string bossInfo(int hp, int resetTime, int rank, int enhance)
{
    return Body()
        .i32(6)
        .str(kBossName)
        .str(BossService::kDescription)
        .i32(hp)
        .i32(kFullHp)
        .i32(resetTime)
        .i32(rank)
        .i32(enhance);
}

/// What a client reads of a 532 answer: the boss's HP left and the role's rank.
struct BossView {
    int hp = 0;
    int rank = 0;
};

BossView readBossView(const std::string& bytes)
{
    eng::Text body;
    body.assign(bytes);
    int id = 0;
    std::string name;
    std::string desc;
    int full = 0;
    int reset = 0;
    BossView view;
    EXPECT_TRUE(ParseUtil::readInt(body, id) && ParseUtil::readString(body, name) &&
                ParseUtil::readString(body, desc) && ParseUtil::readInt(body, view.hp) &&
                ParseUtil::readInt(body, full) && ParseUtil::readInt(body, reset) &&
                ParseUtil::readInt(body, view.rank));
    return view;
}

class BossOnLoopback : public ServerFixture {
protected:
    /// The first frame after sending `command` with `body` (pushes included).
    static std::optional<WireFrame> firstReply(RawClient& client, short command, const std::string& body)
    {
        EXPECT_TRUE(client.sendFrame(command, body));
        return client.readFrame();
    }
    /// The answer `command` to `body` (pushes before it skipped).
    static std::string ask(RawClient& client, short command, const std::string& body)
    {
        EXPECT_TRUE(client.sendFrame(command, body));
        std::optional<WireFrame> answer = client.readUntil(command);
        EXPECT_TRUE(answer) << "no answer " << command;
        return answer ? answer->body : std::string();
    }
    /// Attacks the boss and plays the battle to its end; false when the
    /// attack was not accepted with a battle.
    static bool attackAndFinish(RawClient& client)
    {
        if (ask(client, 530, Body().str("p1").u8(1)) != std::string(Body().u8(1))) return false;
        const std::string battleId = nextBattleId(client);
        if (battleId.empty()) return false;
        return ask(client, 506, Body().str("p1").str(battleId)).size() >= 2;
    }
};

TEST_F(BossOnLoopback, TheDefaultWindowOpenedAMinuteBeforeTheStartAndLastsADay)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:b1", true);
    EXPECT_EQ(ask(*client, 531, Body().str("p1")), std::string(Body().i32(kNow - 60).i32(kNow - 60 + 86400)));
    EXPECT_EQ(ask(*client, 532, Body().str("p1")), bossInfo(kFullHp, 0, 0, 0));
}

TEST_F(BossOnLoopback, ADelayedWindowOpensLaterForAnHourAndRefusesAnAttackBeforeIt)
{
    DevServerConfig c = config();
    c.bossOpensIn = 120;
    ASSERT_TRUE(startServer(c));
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:b2", true);
    EXPECT_EQ(ask(*client, 531, Body().str("p1")), std::string(Body().i32(kNow + 120).i32(kNow + 120 + 3600)));
    EXPECT_EQ(firstReply(*client, 530, Body().str("p1").u8(1)), alert(BossService::kNotOpen));
    // Nothing was fought: the boss is whole.
    EXPECT_EQ(ask(*client, 532, Body().str("p1")), bossInfo(kFullHp, 0, 0, 0));
}

TEST_F(BossOnLoopback, AFinishedAttackLowersTheSharedHpRanksTheRoleAndOutlivesARestart)
{
    ASSERT_TRUE(startServer());
    int hpAfter = 0;
    {
        std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:b3", true);
        ASSERT_TRUE(attackAndFinish(*client));
        const BossView view = readBossView(ask(*client, 532, Body().str("p1")));
        hpAfter = view.hp;
        ASSERT_LT(hpAfter, kFullHp) << "the role's cards hurt the boss";
        const int damage = kFullHp - hpAfter;
        EXPECT_EQ(ask(*client, 532, Body().str("p1")), bossInfo(hpAfter, kNow + 60, view.rank, 0));
        // The cool-down refuses the next attack.
        EXPECT_EQ(firstReply(*client, 530, Body().str("p1").u8(1)), alert(BossService::kCooling));
        // The role stands among the twenty raiders by its damage.
        eng::Text ranking;
        ranking.assign(ask(*client, 534, Body().str("p1")));
        short count = 0;
        ASSERT_TRUE(ParseUtil::readShort(ranking, count));
        EXPECT_EQ(count, 21);
        bool found = false;
        for (short i = 0; i < count; ++i) {
            std::string id;
            std::string name;
            int pic = 0;
            unsigned char evolve = 0;
            int level = 0;
            int score = 0;
            int rank = 0;
            ASSERT_TRUE(ParseUtil::readString(ranking, id) && ParseUtil::readString(ranking, name) &&
                        ParseUtil::readInt(ranking, pic) && ParseUtil::readByte(ranking, evolve) &&
                        ParseUtil::readInt(ranking, level) && ParseUtil::readInt(ranking, score) &&
                        ParseUtil::readInt(ranking, rank));
            EXPECT_EQ(rank, i + 1);
            if (id != "p1") continue;
            found = true;
            EXPECT_EQ(name, "Hero");
            EXPECT_EQ(score, damage);
            EXPECT_EQ(rank, view.rank);
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(ranking.size(), 0u);
        // A gold enhance raises the bonus at once.
        EXPECT_EQ(ask(*client, 538, Body().str("p1").u8(2)), std::string(Body().u8(1).u8(1)));
    }
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:b3", false);
    const BossView view = readBossView(ask(*client, 532, Body().str("p1")));
    EXPECT_EQ(ask(*client, 532, Body().str("p1")), bossInfo(hpAfter, kNow + 60, view.rank, 1));
    EXPECT_GT(view.rank, 0);
}

}  // namespace
}  // namespace devserver::test
