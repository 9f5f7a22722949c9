// The development server's goals without the network: the progress kinds,
// the daily tasks' turn of the day, and the goals in the state file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameData.h"
#include "StateFile.h"
#include "TrophyService.h"
#include "engine/core/Text.h"
#include "net/Command.h"
#include "support/game/Body.h"

#ifndef TK_DEVSERVER_RESOURCES
#error "TK_DEVSERVER_RESOURCES must name the sample resources folder"
#endif

namespace devserver::test {
namespace {

using eng::test::Body;

constexpr std::int64_t kDay = TrophyService::kDaySeconds;
// Ten minutes into day 19000. Adding 60 or 120 seconds stays within that day, and adding kDay
// lands at the same time on the next.
constexpr std::int64_t kMorning = 19000 * kDay + 600;

// Calls the trophy service directly on a bare role, with no world or account behind it. The values
// given in SetUp are the ones the progress kinds are expected to report.
class TrophyServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = GameData::load(TK_DEVSERVER_RESOURCES);
        ASSERT_TRUE(data);
        role.level = 12;
        role.assets.silver = 700;
        // Only the number of cards counts here, so four default cards will do.
        role.cards.resize(4);
    }

    /// The result byte of claim `command` of `id` at `now`.
    std::string claim(short command, int id, std::int64_t now)
    {
        eng::Text* body = eng::Text::create();
        body->assign(Body().i32(id));
        TrophyOutcome outcome = TrophyService::answer(command, role, *data, now, *body);
        // An outcome without an answer becomes a text that equals neither kGranted nor kRefused,
        // so a test expecting either fails clearly.
        return outcome.answer ? outcome.answer->body : std::string("unreadable");
    }

    std::optional<GameData> data;
    Role role;
};

const std::string kGranted = Body().u8(1);
const std::string kRefused = Body().u8(0);

TEST_F(TrophyServiceTest, EachKindCountsItsOwnProgress)
{
    TrophyService::countWin(role);
    TrophyService::countWin(role);
    EXPECT_EQ(TrophyService::progress(role, TrophyService::kLevelKind), 12);
    EXPECT_EQ(TrophyService::progress(role, TrophyService::kWinKind), 2);
    EXPECT_EQ(TrophyService::progress(role, TrophyService::kCardKind), 4);
    EXPECT_EQ(TrophyService::progress(role, TrophyService::kSilverKind), 700);
    // An unknown kind has no progress, and is no error.
    EXPECT_EQ(TrophyService::progress(role, 99), 0);
    // Level 10 reached, level 20 not.
    EXPECT_EQ(claim(kCmdClaimTrophy, 4, kMorning), kGranted);
    EXPECT_EQ(claim(kCmdClaimTrophy, 5, kMorning), kRefused);
    // The gold of exactly one trophy: the refused claim paid nothing.
    EXPECT_EQ(role.assets.gold, TrophyService::kTrophyGold);
}

TEST_F(TrophyServiceTest, ANewDayOpensTheDailyTasksAgainAndCountsOnlyItsWins)
{
    TrophyService::countWin(role);
    // Task 1 needs no win. This claim is also the day's first command, which fixes how many wins
    // came before the day.
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 1, kMorning), kGranted);
    // The win came before the day's first command: it is not the day's.
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 2, kMorning), kRefused);
    TrophyService::countWin(role);
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 2, kMorning + 60), kGranted);
    // Still the same day, so a task already claimed is refused.
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 1, kMorning + 120), kRefused);
    EXPECT_EQ(role.goals.claimedDailyTasks.size(), 2u);

    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 1, kMorning + kDay), kGranted);
    // Both wins belong to the day before, so the win task is closed again although the role's
    // total is 2.
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 2, kMorning + kDay), kRefused);
    // Yesterday's claims are dropped at the turn of the day; only task 1, claimed again, is in the
    // set.
    EXPECT_EQ(role.goals.claimedDailyTasks.size(), 1u);
    // Three grants were paid: tasks 1 and 2 on the first day and task 1 on the second.
    EXPECT_EQ(role.assets.silver, 700 + 3 * TrophyService::kDailySilver);
}

TEST_F(TrophyServiceTest, AClaimWithoutItsIdIsUnreadable)
{
    eng::Text* body = eng::Text::create();
    // One byte where the id takes four.
    body->assign(Body().u8(1));
    EXPECT_FALSE(TrophyService::answer(kCmdClaimTrophy, role, *data, kMorning, *body).answer);
    EXPECT_TRUE(role.goals.claimedTrophies.empty());
}

// A world with one account and one role. Its id is the first the world hands out, which the test
// below looks up as "p1".
World worldWith(const RoleGoals& goals)
{
    World world;
    Account& account = world.account(0, "02:00:00:00:00:09");
    Role role;
    role.playerId = world.newPlayerId();
    role.name = "Keeper";
    role.goals = goals;
    account.role = role;
    return world;
}

TEST(TrophyStateFile, TheGoalsComeBackWholeAndOldRolesHaveNone)
{
    RoleGoals goals;
    goals.wins = 7;
    // Must not exceed the 7 wins in all, which is the rule the damaged file breaks at the end.
    goals.winsBeforeDay = 5;
    goals.day = 19000;
    goals.claimedTrophies = {1, 4};
    goals.claimedInvitations = {1};
    goals.claimedDailyTasks = {2, 3};
    const std::string text = StateFile::encode(worldWith(goals));
    std::string why;
    std::optional<World> back = StateFile::decode(text, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(StateFile::encode(*back), text);
    const RoleGoals& read = back->findByPlayerId("p1")->role->goals;
    EXPECT_EQ(read.wins, 7);
    EXPECT_EQ(read.claimedTrophies, (std::set<int>{1, 4}));
    EXPECT_EQ(read.claimedDailyTasks, (std::set<int>{2, 3}));

    std::string old = text;
    // Replaces the 7 characters of the quoted key. The decoder passes over the unknown name and
    // finds no goals, as in an older file.
    old.replace(old.find("\"goals\""), 7, "\"formerly\"");
    back = StateFile::decode(old, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->findByPlayerId("p1")->role->goals.wins, 0);

    std::string bad = text;
    // Two wins in all cannot include five from before the day, so the file is refused and the
    // reason names the field.
    bad.replace(bad.find("\"wins\" : 7"), 10, "\"wins\" : 2");
    EXPECT_FALSE(StateFile::decode(bad, &why));
    EXPECT_NE(why.find("wins"), std::string::npos);
}

}  // namespace
}  // namespace devserver::test
