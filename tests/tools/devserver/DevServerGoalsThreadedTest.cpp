// The goal commands and the friendly PK against the real development server
// on loopback, with exact bytes: a veteran role's trophy progress and its
// claims (each granted once, at its goal), the three daily tasks with their
// activity points, the invitation achievements counted on its friends, and
// a friendly PK against its NPC friend, which the client's friend model and
// battle push read.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientModels.h"
#include "EvolveService.h"
#include "GameService.h"
#include "RawClient.h"
#include "Records.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "SocialService.h"
#include "TrophyService.h"
#include "models/FriendModel.h"
#include "models/Social/ApplyTrophyReward.h"
#include "models/TrophyReward.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class GoalsOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        DevServerConfig c = config();
        c.veteran = true;
        ASSERT_TRUE(startServer(std::move(c)));
        client = enterGame("02:00:00:00:00:61", true);
        ASSERT_TRUE(client);
    }

    /// Sends `command` with `body` after the player id and reads every frame
    /// up to its answer `last`.
    std::vector<WireFrame> request(short command, const std::string& body, short last)
    {
        std::vector<WireFrame> frames;
        if (!client->sendFrame(command, Body().str("p1").raw(body))) return frames;
        for (;;) {
            std::optional<WireFrame> frame = client->readFrame();
            if (!frame) return frames;
            frames.push_back(*frame);
            if (frame->command == last) return frames;
        }
    }

    /// The claim `command` of `id`: its frames' commands and the result byte.
    std::pair<std::vector<short>, std::string> claim(short command, int id)
    {
        std::vector<WireFrame> frames = request(command, Body().i32(id), command);
        return {commands(frames), frames.empty() ? std::string() : frames.back().body};
    }

    static int veteranCards()
    {
        // The starters, the spares, the cards of the two evolution stages and
        // the skill screens' card.
        return static_cast<int>(GameService::starterCards().size()) + GameService::kVeteranSpareCount +
               EvolveService::veteranCardCount() + 1;
    }

    std::unique_ptr<RawClient> client;
};

const std::string kGranted = Body().u8(1);
const std::string kRefused = Body().u8(0);
const std::vector<short> kGrantedFrames = {kCmdRewardList, kCmdPlayerAsset};

TEST_F(GoalsOnLoopback, TrophiesCountTheRolesProgressAndAreClaimedOnceAtTheirGoal)
{
    // Kinds in table order: wins, cards owned, level, silver.
    const std::string progress = Body()
                                     .i16(4)
                                     .i32(2)
                                     .i32(0)
                                     .i32(3)
                                     .i32(veteranCards())
                                     .i32(1)
                                     .i32(GameService::kVeteranLevel)
                                     .i32(4)
                                     .i32(GameService::kVeteranSilver);
    std::vector<WireFrame> list = request(kCmdTrophyList, "", kCmdTrophyList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].body, Body().i16(0).raw(progress).bytes());

    auto [frames, result] = claim(kCmdClaimTrophy, 4);
    EXPECT_EQ(frames, (std::vector<short>{kCmdRewardList, kCmdPlayerAsset, kCmdClaimTrophy}));
    EXPECT_EQ(result, kGranted);
    std::vector<WireFrame> granted = request(kCmdClaimTrophy, Body().i32(5), kCmdClaimTrophy);
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(granted[0].body, Body()
                                   .i16(1)
                                   .raw(Records::reward(RewardItem{RewardItem::kGold, 0, TrophyService::kTrophyGold}))
                                   .i16(0)
                                   .bytes());
    // Once only; short of its goal (no wins yet) or unknown: refused.
    EXPECT_EQ(claim(kCmdClaimTrophy, 4), (std::pair{std::vector<short>{kCmdClaimTrophy}, kRefused}));
    EXPECT_EQ(claim(kCmdClaimTrophy, 1), (std::pair{std::vector<short>{kCmdClaimTrophy}, kRefused}));
    EXPECT_EQ(claim(kCmdClaimTrophy, 99), (std::pair{std::vector<short>{kCmdClaimTrophy}, kRefused}));

    // The client's merge: the claimed level missions are gone; of the
    // trophies only the card count's is reached (no wins, the veteran's 20
    // cards of 20, silver short), and it comes first.
    eng::test::GameSession game;
    FriendModel::sharedFriendModel();
    ASSERT_TRUE(ask(*client, kCmdTrophyList, Body().str("p1"), kCmdTrophyList));
    list = request(kCmdTrophyList, "", kCmdTrophyList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].body, Body().i16(2).i32(4).u8(1).i32(5).u8(1).raw(progress).bytes());
    FriendModel* model = FriendModel::sharedFriendModel();
    EXPECT_TRUE(model->getLevelMessionList()->empty());
    std::vector<int> shown;
    for (eng::Object* o : *model->getTrophyList()) {
        auto* trophy = static_cast<TrophyReward*>(o);
        EXPECT_EQ(trophy->getIsGetAble(), trophy->getTrophyId() == 3) << trophy->getTrophyId();
        shown.push_back(trophy->getTrophyId());
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 1, 6}));
}

TEST_F(GoalsOnLoopback, DailyTasksGiveAnActivityPointEachOnceDone)
{
    const auto tasks = [](int points, bool greeted) {
        return Body()
            .str(TrophyService::kDailyDesc)
            .i32(points)
            .i16(3)
            .i32(1)
            .i32(1)
            .u8(greeted ? 1 : 0)
            .str("Daily greeting")
            .str("Enter the game today")
            .i32(1)
            .i32(1)
            .i32(1)
            .str("")
            .i32(2)
            .i32(0)
            .u8(0)
            .str("First victory")
            .str("Win a battle today")
            .i32(2)
            .i32(1)
            .i32(2)
            .str("")
            .i32(3)
            .i32(0)
            .u8(0)
            .str("Five victories")
            .str("Win five battles today")
            .i32(3)
            .i32(5)
            .i32(3)
            .str("")
            .bytes();
    };
    std::vector<WireFrame> list = request(kCmdDailyTrophyList, "", kCmdDailyTrophyList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].body, tasks(0, false));
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 1),
              (std::pair{std::vector<short>{kCmdRewardList, kCmdPlayerAsset, kCmdClaimDailyTrophy}, kGranted}));
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 1), (std::pair{std::vector<short>{kCmdClaimDailyTrophy}, kRefused}));
    EXPECT_EQ(claim(kCmdClaimDailyTrophy, 2), (std::pair{std::vector<short>{kCmdClaimDailyTrophy}, kRefused}));
    list = request(kCmdDailyTrophyList, "", kCmdDailyTrophyList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].body, tasks(1, true));
}

TEST_F(GoalsOnLoopback, InvitationAchievementsCountTheRolesFriends)
{
    // A veteran starts with one NPC friend.
    eng::test::GameSession game;
    FriendModel::sharedFriendModel();
    std::optional<WireFrame> list = ask(*client, kCmdApplyTrophyList, Body().str("p1"), kCmdApplyTrophyList);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body, Body().i32(1).i16(3).i32(1).i32(1).u8(0).i32(2).i32(1).u8(0).i32(3).i32(1).u8(0).bytes());
    FriendModel* model = FriendModel::sharedFriendModel();
    ASSERT_EQ(model->getApplyTrophyList()->size(), 1u);
    EXPECT_TRUE(model->getApplyTrophyList()->at<ApplyTrophyReward>(0)->getIsGetAble());

    EXPECT_EQ(claim(kCmdClaimApplyTrophy, 1),
              (std::pair{std::vector<short>{kCmdRewardList, kCmdPlayerAsset, kCmdClaimApplyTrophy}, kGranted}));
    EXPECT_EQ(claim(kCmdClaimApplyTrophy, 1), (std::pair{std::vector<short>{kCmdClaimApplyTrophy}, kRefused}));
    EXPECT_EQ(claim(kCmdClaimApplyTrophy, 2), (std::pair{std::vector<short>{kCmdClaimApplyTrophy}, kRefused}));
    list = ask(*client, kCmdApplyTrophyList, Body().str("p1"), kCmdApplyTrophyList);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body, Body().i32(1).i16(3).i32(1).i32(1).u8(1).i32(2).i32(1).u8(0).i32(3).i32(1).u8(0).bytes());
    ASSERT_EQ(model->getApplyTrophyList()->size(), 1u);
    EXPECT_EQ(model->getApplyTrophyList()->at<ApplyTrophyReward>(0)->getTrophyId(), 2);
}

TEST_F(GoalsOnLoopback, AFriendlyPkFightsTheFriendsLeaderCardAndAStrangerIsRefused)
{
    std::vector<WireFrame> frames = request(kCmdFriendPk, Body().str("n1"), kCmdBattleStart);
    ASSERT_EQ(commands(frames), (std::vector<short>{kCmdFriendPkTech, kCmdBattleStart}));
    // An NPC has raised no technology.
    EXPECT_EQ(frames[0].body, Body().i16(0).bytes());
    const std::string& battle = frames[1].body;
    // The opponent: the NPC at its level, its leader card as "o1".
    EXPECT_NE(battle.find(Body().u8(1).str("n1").str("Village Elder").i32(15).bytes()), std::string::npos);
    EXPECT_NE(battle.find(Body().str("o1").i32(1003).i32(5).bytes()), std::string::npos);

    frames = request(kCmdFriendPk, Body().str("n2"), kCmdGameAlert);
    EXPECT_EQ(frames, std::vector<WireFrame>{alert(SocialService::kNotAFriend)});
    // A sentinel: the session goes on.
    EXPECT_EQ(commands(request(kCmdHeartbeat, "", kCmdHeartbeat)), std::vector<short>{kCmdHeartbeat});
}

}  // namespace
}  // namespace devserver::test
