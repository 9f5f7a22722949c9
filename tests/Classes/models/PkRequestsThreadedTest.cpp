// The PK model's requests and the chains its answers start, in a session
// logged in against the fake game server: every request body as the server
// reads it with the battle kind set beside it, the first and later PK
// entries of a session, and the rank button's road to the ranking.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Map.h"
#include "models/BattleModel.h"
#include "models/ModelPosts.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/PkRecords.h"

namespace {

using eng::test::Body;

/// The battle kind the tests start from, which no PK request sets.
constexpr int kUntouchedKind = BattleModel::kBattleTypeStage;

const std::vector<short> kPkCommands = {kCmdSoloList,     kCmdSoloFight,      kCmdPkReportList,    kCmdPkReplay,
                                        kCmdPkMyInfo,     kCmdPkBuyChallenge, kCmdPkClearCoolDown, kCmdPkRankList,
                                        kCmdRobList,      kCmdRobFight,       kCmdMyRobInfo,       kCmdCurLuckyRank,
                                        kCmdNextLuckyRank};

class PkRequestsFixture {
public:
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        pk();
        BattleModel::shareBattleModel()->setBattleType(kUntouchedKind);
    }
    static PkModel* pk() { return PkModel::sharedPkModel(); }
    /// The PK commands the server received since the session began, in order.
    std::vector<short> pkRequests()
    {
        std::vector<short> seen;
        for (const auto& request : game.server().requests()) {
            for (short command : kPkCommands)
                if (request.command == command) seen.push_back(command);
        }
        return seen;
    }
    std::size_t postsOf(const std::string& name)
    {
        std::size_t n = 0;
        for (const auto& post : game.harness().posts())
            if (post.name == name) ++n;
        return n;
    }
    /// Scripts quiet answers of the hub's PK entry: own information with
    /// rank `myRank`, two opponents, the rob information and one target.
    void scriptPkEntry(int myRank)
    {
        game.server().answer(kCmdPkMyInfo, Body().i32(myRank).i32(12).i32(3).i32(5).i32(900));
        game.server().answer(kCmdSoloList,
                             eng::test::listOf({eng::test::pkOpponentRow("a", 4), eng::test::pkOpponentRow("b", 2)}));
        game.server().answer(kCmdMyRobInfo, Body().i32(800).i32(6).i32(5).i32(950));
        game.server().answer(kCmdRobList, eng::test::listOf({eng::test::robTargetRow("t", 10, 0)}));
    }
    /// The hub's PK entry: asks the own information and the opponents, and
    /// steps until "got27" was posted once more.
    [[nodiscard]] bool enterPk()
    {
        const std::size_t before = postsOf(kPostSoloList);
        pk()->setTargetType(PkModel::kTargetFromHub);
        pk()->myInfo();
        pk()->soloList();
        return eng::test::stepUntil(game.harness(), [&] { return postsOf(kPostSoloList) > before; });
    }

    eng::test::GameSession game;
};

class PkRequests : public PkRequestsFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// --- request bodies -------------------------------------------------------------

// Columns: what the model is asked to do; then the command and body the
// server reads and the battle kind set after it.
struct RequestRow {
    std::string name;
    std::function<void(PkModel*)> send;
    short command;
    std::string body;
    int battleKind;
};

class PkRequestBody : public PkRequestsFixture, public ::testing::TestWithParam<RequestRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkRequestBody, ReachesTheServerAsWrittenWithItsBattleKind)
{
    const RequestRow& row = GetParam();
    row.send(pk());
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), row.battleKind);
    ASSERT_TRUE(game.flushRequests());
    const auto requests = game.requestsOf(row.command);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, row.body);
    EXPECT_EQ(pkRequests(), std::vector<short>{row.command});
}

PvpReport* reportWithId(const std::string& id)
{
    PvpReport* report = PvpReport::create();
    report->setReportId(eng::Text::create(id));
    return report;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PkRequestBody,
    ::testing::Values(
        RequestRow{"soloList", [](PkModel* m) { m->soloList(); }, kCmdSoloList, Body().str("p-1"), kUntouchedKind},
        RequestRow{"soloFight", [](PkModel* m) { m->soloFight("op-7"); }, kCmdSoloFight, Body().str("p-1").str("op-7"),
                   BattleModel::kBattleTypeFriend},
        RequestRow{"arenaReports", [](PkModel* m) { m->reportList(PkModel::kArenaReports); }, kCmdPkReportList,
                   Body().str("p-1").i32(20), kUntouchedKind},
        RequestRow{"replay",
                   [](PkModel* m) {
                       m->chooseReplay(reportWithId("rep-9"));
                       m->replay();
                   },
                   kCmdPkReplay, Body().str("p-1").str("rep-9"), BattleModel::kBattleTypeReplay},
        RequestRow{"myInfo", [](PkModel* m) { m->myInfo(); }, kCmdPkMyInfo, Body().str("p-1"), kUntouchedKind},
        RequestRow{"buyChallenge", [](PkModel* m) { m->buyChallenge(); }, kCmdPkBuyChallenge, Body().str("p-1"),
                   kUntouchedKind},
        RequestRow{"clearSoloCoolDown", [](PkModel* m) { m->clearCoolDown(PkModel::kCoolDownSolo); },
                   kCmdPkClearCoolDown, Body().str("p-1").u8(1), kUntouchedKind},
        RequestRow{"clearRobCoolDown", [](PkModel* m) { m->clearCoolDown(PkModel::kCoolDownRob); }, kCmdPkClearCoolDown,
                   Body().str("p-1").u8(2), kUntouchedKind},
        RequestRow{"rankPage", [](PkModel* m) { (void)m->LazyrankFirstList(); }, kCmdPkRankList,
                   Body().str("p-1").i32(0).i32(60), kUntouchedKind},
        RequestRow{"robList", [](PkModel* m) { m->robList(); }, kCmdRobList, Body().str("p-1"), kUntouchedKind},
        RequestRow{"robFight", [](PkModel* m) { m->robFight("t-3"); }, kCmdRobFight, Body().str("p-1").str("t-3"),
                   BattleModel::kBattleTypeFriendAgain},
        RequestRow{"myRobInfo", [](PkModel* m) { m->myRobInfo(); }, kCmdMyRobInfo, Body().str("p-1"), kUntouchedKind},
        RequestRow{"curLuckyRank", [](PkModel* m) { m->curLuckyRank(); }, kCmdCurLuckyRank, Body().str("p-1"),
                   kUntouchedKind},
        RequestRow{"nextLuckyRank", [](PkModel* m) { m->nextLuckyRank(); }, kCmdNextLuckyRank, Body().str("p-1"),
                   kUntouchedKind}),
    eng::test::RowName());

TEST_F(PkRequests, AChosenReplayNotAskedForKeepsTheReportAndTheReplayKind)
{
    PvpReport* report = reportWithId("rep-1");
    pk()->chooseReplay(report);
    EXPECT_EQ(pk()->getCurReport(), report);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeReplay);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdPkReplay).empty());
}

TEST_F(PkRequests, AReplayWithoutAChosenReportAsksNothing)
{
    pk()->replay();
    pk()->buyChallenge();  // sentinel: sent after the replay would have been
    ASSERT_TRUE(game.waitForCommand(kCmdPkBuyChallenge));
    EXPECT_TRUE(game.requestsOf(kCmdPkReplay).empty());
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), kUntouchedKind);
}

// --- the chains -----------------------------------------------------------------

TEST_F(PkRequests, TheFirstEntryOfASessionAlsoFetchesTheRobInformationAndTargetsALaterOneDoesNot)
{
    scriptPkEntry(45);
    EXPECT_TRUE(pk()->getIsNeedGetRob());
    ASSERT_TRUE(enterPk());
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return postsOf(kPostRobList) == 1; }));
    EXPECT_EQ(pkRequests(), (std::vector<short>{kCmdPkMyInfo, kCmdSoloList, kCmdMyRobInfo, kCmdRobList}));
    EXPECT_FALSE(pk()->getIsNeedGetRob());
    EXPECT_EQ(pk()->getMyRank(), 45);
    EXPECT_EQ(pk()->getMyCoin(), 800);
    EXPECT_EQ(pk()->getMyCD2(), 950);
    ASSERT_EQ(pk()->getSoloList()->size(), 2u);
    ASSERT_EQ(pk()->getRobList()->size(), 1u);

    // The answer to 408 is dispatched before the one to 400, so a 420 it
    // started would have gone out before the heartbeat.
    ASSERT_TRUE(enterPk());
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(pkRequests(),
              (std::vector<short>{kCmdPkMyInfo, kCmdSoloList, kCmdMyRobInfo, kCmdRobList, kCmdPkMyInfo, kCmdSoloList}));
}

// Columns: the rank the server gives the role; then the rank page asked
// and the notification that opens the ranking.
struct RankRoadRow {
    std::string name;
    int myRank;
    int start;
    int count;
    std::string opens;
};

class PkRankRoad : public PkRequestsFixture, public ::testing::TestWithParam<RankRoadRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkRankRoad, TheRankButtonGoesThroughTheLuckyRanksNeverTheRobInformation)
{
    const RankRoadRow& row = GetParam();
    scriptPkEntry(row.myRank);
    game.server().answer(kCmdCurLuckyRank, eng::test::listOf({eng::test::luckyRankRow(7, "500 gold")}));
    game.server().answer(kCmdPkRankList, eng::test::listOf({eng::test::pkOpponentRow("r1", 1)}));
    pk()->getRankDic()->set(1000, Friend::create());
    pk()->setMaxRankCnt(1000);

    pk()->setTargetType(PkModel::kTargetRanking);
    pk()->myInfo();
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return postsOf(row.opens) == 1; }));
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(pkRequests(), (std::vector<short>{kCmdPkMyInfo, kCmdCurLuckyRank, kCmdPkRankList}));
    EXPECT_EQ(game.requestsOf(kCmdPkRankList)[0].body, Body().str("p-1").i32(row.start).i32(row.count).bytes());
    // The ranking opens on fresh pages, its length kept.
    EXPECT_EQ(pk()->getRankDic()->size(), 1u);
    EXPECT_EQ(pk()->getMaxRankCnt(), 1000);
    ASSERT_EQ(pk()->getLuckyRankList()->size(), 1u);
    EXPECT_TRUE(pk()->getIsNeedGetRob());
}

INSTANTIATE_TEST_SUITE_P(Ranks, PkRankRoad,
                         ::testing::Values(RankRoadRow{"ownPage", 250, 200, 100, kPostRankListMine},
                                           RankRoadRow{"beyondTheListedRanks", 1500, 0, 60, kPostRankListFirst}),
                         eng::test::RowName());

}  // namespace
