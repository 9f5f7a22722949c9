// The PK model's rank pages in a session logged in against the fake game
// server: the requests around the player's own rank and of the first pages
// (command 414), the answer stored by rank with the notification of the
// request it answers, and cut answers that keep what is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "models/ModelPosts.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

/// The PK opponent row: `str id | str name | i32 pic | u8 evolve | i32 lv |
/// i32 rank | i32 wins | i32 losses`, named and numbered after its rank.
std::string rankRow(int rank)
{
    const std::string n = std::to_string(rank);
    return Body().str("r-" + n).str("Player " + n).i32(100 + rank).u8(rank % 4).i32(rank + 10).i32(rank).i32(3).i32(1);
}

std::string rankPage(const std::vector<int>& ranks)
{
    Body body;
    body.i16(static_cast<short>(ranks.size()));
    for (int rank : ranks) body.raw(rankRow(rank));
    return body;
}

class PkModelFixture {
public:
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        // The session's model exists once the PK screens are reached.
        pk();
    }
    static PkModel* pk() { return PkModel::sharedPkModel(); }
    static Friend* entry(int rank) { return pk()->getRankDic()->get<Friend>(rank); }
    /// The server sends the answer 414; the next frames dispatch it.
    [[nodiscard]] bool answer(const std::string& body)
    {
        game.server().push(kCmdPkRankList, body);
        return game.deliver();
    }
    std::size_t mark() { return game.harness().posts().size(); }
    /// The rank-page notifications posted since `from`.
    std::vector<std::string> pagePostsSince(std::size_t from)
    {
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            const std::string& name = posts[k].name;
            if (name == kPostRankListMine || name == kPostRankListFirst || name == kPostRankListFurther)
                names.push_back(name);
        }
        return names;
    }
    static std::string ask(int start, int count) { return Body().str("p-1").i32(start).i32(count); }

    eng::test::GameSession game;
};

class PkModelTest : public PkModelFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// --- the pages around the player's own rank ------------------------------------

// Columns: the player's rank; then the start and count asked.
struct MineRow {
    std::string name;
    int myRank;
    int start;
    int count;
};

class PkRankMine : public PkModelFixture, public ::testing::TestWithParam<MineRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkRankMine, AsksAHundredRanksFromTwoPagesBeforeTheOwnPage)
{
    const MineRow& row = GetParam();
    pk()->setMyRank(row.myRank);
    EXPECT_TRUE(pk()->LazyrankMineList());
    EXPECT_EQ(pk()->getRankRequestKind(), PkModel::kRankRequestMine);
    ASSERT_TRUE(game.waitForCommand(kCmdPkRankList));
    ASSERT_EQ(game.requestsOf(kCmdPkRankList).size(), 1u);
    EXPECT_EQ(game.requestsOf(kCmdPkRankList)[0].body, ask(row.start, row.count));
}

INSTANTIATE_TEST_SUITE_P(Ranks, PkRankMine,
                         ::testing::Values(MineRow{"onTheFirstPage", 15, 0, 100}, MineRow{"onTheThirdPage", 45, 0, 100},
                                           MineRow{"furtherDown", 250, 200, 100},
                                           MineRow{"lastRankOfAPage", 260, 220, 100},
                                           MineRow{"nearTheEnd", 990, 940, 60},
                                           MineRow{"theLastListedRank", 1000, 960, 40}),
                         eng::test::RowName());

TEST_F(PkModelTest, TheOwnRankHeldAsksNothing)
{
    pk()->setMyRank(45);
    pk()->getRankDic()->set(45, Friend::create());
    EXPECT_FALSE(pk()->LazyrankMineList());
    EXPECT_EQ(pk()->getRankRequestKind(), PkModel::kRankRequestFurther);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdPkRankList).empty());
}

TEST_F(PkModelTest, TheFirstPagesAreAskedEvenWhenHeld)
{
    for (int rank = 1; rank <= 60; ++rank) pk()->getRankDic()->set(rank, Friend::create());
    EXPECT_TRUE(pk()->LazyrankFirstList());
    EXPECT_EQ(pk()->getRankRequestKind(), PkModel::kRankRequestFirst);
    ASSERT_TRUE(game.waitForCommand(kCmdPkRankList));
    EXPECT_EQ(game.requestsOf(kCmdPkRankList)[0].body, ask(0, 60));
}

// --- the answer ----------------------------------------------------------------

// Columns: the outstanding request's kind; then the notification its
// answer posts.
struct KindRow {
    std::string name;
    int kind;
    std::string posted;
};

class PkRankAnswer : public PkModelFixture, public ::testing::TestWithParam<KindRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkRankAnswer, StoresTheRowsByRankAndTellsTheAskerOnce)
{
    pk()->setRankRequestKind(GetParam().kind);
    const std::size_t from = mark();
    ASSERT_TRUE(answer(rankPage({41, 42, 43})));
    EXPECT_EQ(pagePostsSince(from), std::vector<std::string>{GetParam().posted});
    EXPECT_EQ(pk()->getRankRequestKind(), PkModel::kRankRequestFurther);
    ASSERT_EQ(pk()->getRankDic()->size(), 3u);
    Friend* row = entry(42);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getFriendId()->str(), "r-42");
    EXPECT_EQ(row->getFriendName()->str(), "Player 42");
    EXPECT_EQ(row->getPic(), 142);
    EXPECT_EQ(row->getEvoLveStatus(), 2);
    EXPECT_EQ(row->getFriendLV(), 52);
    EXPECT_EQ(row->getRank(), 42);
    EXPECT_EQ(row->getWinCnt(), 3);
    EXPECT_EQ(row->getLoseCnt(), 1);
    EXPECT_EQ(pk()->getMaxRankCnt(), 43);

    // The next page answers a further-page request, whoever asked first.
    const std::size_t again = mark();
    ASSERT_TRUE(answer(rankPage({44})));
    EXPECT_EQ(pagePostsSince(again), std::vector<std::string>{kPostRankListFurther});
}

INSTANTIATE_TEST_SUITE_P(Kinds, PkRankAnswer,
                         ::testing::Values(KindRow{"furtherPage", PkModel::kRankRequestFurther, kPostRankListFurther},
                                           KindRow{"aroundMyRank", PkModel::kRankRequestMine, kPostRankListMine},
                                           KindRow{"firstPage", PkModel::kRankRequestFirst, kPostRankListFirst}),
                         eng::test::RowName());

TEST_F(PkModelTest, ARankAgainReplacesItsEntryAndTheLengthNeverShrinks)
{
    pk()->setMaxRankCnt(200);
    ASSERT_TRUE(answer(rankPage({5, 6})));
    EXPECT_EQ(pk()->getMaxRankCnt(), 200);
    ASSERT_TRUE(
        answer(Body().i16(1).raw(Body().str("new").str("Newcomer").i32(1).u8(0).i32(9).i32(5).i32(0).i32(0).bytes())));
    ASSERT_EQ(pk()->getRankDic()->size(), 2u);
    EXPECT_EQ(entry(5)->getFriendName()->str(), "Newcomer");
    EXPECT_EQ(entry(6)->getFriendName()->str(), "Player 6");
    ASSERT_TRUE(answer(rankPage({250})));
    EXPECT_EQ(pk()->getMaxRankCnt(), 250);
}

// --- cut answers -----------------------------------------------------------------

// Columns: the answer body; then the ranks held after it (rank 7 was held
// before, as "Player 7") and whether the cut was logged.
struct CutRow {
    std::string name;
    std::string body;
    std::vector<int> held;
    bool logged;
};

class PkRankCut : public PkModelFixture, public ::testing::TestWithParam<CutRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

std::string cut(const std::string& bytes, std::size_t drop)
{
    return bytes.substr(0, bytes.size() - drop);
}

TEST_P(PkRankCut, KeepsTheWholeRowsBeforeTheCutAndEverythingHeld)
{
    const CutRow& row = GetParam();
    ASSERT_TRUE(answer(rankPage({7})));
    pk()->setRankRequestKind(PkModel::kRankRequestMine);
    const std::size_t lines = eng::Log::shared().lines().size();
    const std::size_t from = mark();
    ASSERT_TRUE(answer(row.body));
    // The asker still hears of it: its page shows what is held.
    EXPECT_EQ(pagePostsSince(from), std::vector<std::string>{kPostRankListMine});
    std::vector<int> held;
    for (const eng::MapKey& key : pk()->getRankDic()->keys()) held.push_back(static_cast<int>(key.number));
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, row.held);
    ASSERT_NE(entry(7), nullptr);
    EXPECT_EQ(entry(7)->getFriendName()->str(), "Player 7");
    EXPECT_EQ(entry(7)->getWinCnt(), 3);
    bool logged = false;
    const auto all = eng::Log::shared().lines();
    for (std::size_t k = lines; k < all.size(); ++k)
        logged = logged || all[k].message.rfind("PkModel rank page", 0) == 0;
    EXPECT_EQ(logged, row.logged);
    EXPECT_EQ(pk()->getMaxRankCnt(), row.held.back());
}

// A row for rank 7 cut just before its losses: it must not replace the
// sound entry under 7.
const std::string kSevenCut = cut(Body().str("x").str("Intruder").i32(1).u8(0).i32(1).i32(7).i32(0).i32(0), 1);

INSTANTIATE_TEST_SUITE_P(
    Bodies, PkRankCut,
    ::testing::Values(CutRow{"whole", rankPage({8, 9}), {7, 8, 9}, false}, CutRow{"empty", "", {7}, true},
                      CutRow{"halfACount", std::string(1, '\x02'), {7}, true},
                      CutRow{"countBeyondTheRows", Body().i16(3).raw(rankRow(8)).raw(rankRow(9)), {7, 8, 9}, true},
                      CutRow{"cutInsideTheSecondRowsName", cut(rankPage({8, 9}), 26), {7, 8}, true},
                      CutRow{"cutRowUnderAHeldRank", Body().i16(2).raw(rankRow(8)).raw(kSevenCut), {7, 8}, true},
                      CutRow{"negativeCount", Body().i16(-3).raw(rankRow(8)), {7}, false}),
    eng::test::RowName());

TEST_F(PkModelTest, AModelGoneAtLogoutNoLongerHearsTheAnswer)
{
    ASSERT_TRUE(answer(rankPage({1})));
    PkModel::purgePkModel();
    ASSERT_TRUE(answer(rankPage({2})));
    // A fresh model starts empty: the one gone stopped observing.
    EXPECT_TRUE(pk()->getRankDic()->empty());
    ASSERT_TRUE(answer(rankPage({3})));
    EXPECT_NE(entry(3), nullptr);
}

}  // namespace
