// The PK model's answers in a session logged in against the fake game
// server: the own PK and rob information, the lucky ranks and their
// winners, the arena's reports with their stage banners, an unknown report
// kind, and every list answer cut short or promising more rows than it
// carries. Also the ranking form of the other-player record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "models/ModelPosts.h"
#include "models/Pk/LuckyRank.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/PkRecords.h"

namespace {

using eng::test::Body;
using eng::test::listOf;

// Builds one solo report row from an id: for "p" the report id is "rep-p", the foe's id "p" and
// his name "Foe p". The order and width of the fields are the wire format, so a changed field here
// shifts all that follow it.
std::string soloReportRow(const std::string& id)
{
    return Body().str("rep-" + id).u8(2).str(id).str("Foe " + id).i32(25).i32(9).u8(2).i32(1700000000).i32(-3);
}

// Kept free of any gtest base, so that both the plain tests and the table-driven ones can inherit
// it. TestWithParam already derives from Test, and a second Test base would make the fixture
// ambiguous.
class PkAnswersFixture {
public:
    // Returns void because ASSERT_TRUE can only be used in a void function. The shared model is
    // fetched once here, after the login and before any answer is pushed.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        pk();
    }
    static PkModel* pk() { return PkModel::sharedPkModel(); }
    // Queues the answer on the fake server and then lets the session deliver it, so the model can
    // be checked as soon as this returns. The result tells of the delivery and not of the parsing:
    // the cut bodies below are expected to return true as well.
    [[nodiscard]] bool answer(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    // Counts the posts of one name from an index of the harness's log onward. With the default of
    // 0 the posts of the login count too, so tests take mark() just before the answer they
    // examine.
    std::size_t postsOf(const std::string& name, std::size_t from = 0)
    {
        std::size_t n = 0;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k)
            if (posts[k].name == name) ++n;
        return n;
    }
    std::size_t mark() { return game.harness().posts().size(); }

    eng::test::GameSession game;
};

class PkAnswers : public PkAnswersFixture, public ::testing::Test {
protected:
    // A failed assertion inside enter() only leaves enter(). The macro makes SetUp stop as well,
    // and gtest then skips the test body instead of running it without a login.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// --- own information ------------------------------------------------------------

TEST_F(PkAnswers, OwnInformationIsKept)
{
    pk()->setIsNeedGetRob(false);
    ASSERT_TRUE(answer(kCmdPkMyInfo, Body().i32(45).i32(12).i32(3).i32(5).i32(9000)));
    EXPECT_EQ(pk()->getMyRank(), 45);
    EXPECT_EQ(pk()->getMyWinCnt(), 12);
    EXPECT_EQ(pk()->getMyLoseCnt(), 3);
    EXPECT_EQ(pk()->getMyCount(), 5);
    EXPECT_EQ(pk()->getMyCD(), 9000);
    ASSERT_TRUE(answer(kCmdMyRobInfo, Body().i32(800).i32(6).i32(4).i32(9500)));
    EXPECT_EQ(pk()->getMyCoin(), 800);
    EXPECT_EQ(pk()->getMyChips(), 6);
    // Both answers write the same count, so the 5 from the first has become 4. The two CD values
    // are held apart: the second answer sets 9500 and must leave the 9000 alone.
    EXPECT_EQ(pk()->getMyCount(), 4);
    EXPECT_EQ(pk()->getMyCD2(), 9500);
    EXPECT_EQ(pk()->getMyCD(), 9000);
}

// Covers two kinds of cut. The first body ends two bytes into its fourth number, the second ends
// cleanly after two of its four numbers. The fields are stored as they are read, so those before
// the cut take their new values and the count keeps the 7 set beforehand.
TEST_F(PkAnswers, ACutOwnInformationKeepsWhatWasWholeAndAsksNothing)
{
    pk()->setMyCount(7);
    ASSERT_TRUE(answer(kCmdPkMyInfo, Body().i32(45).i32(12).i32(3).raw(std::string("\x01\x02", 2))));
    EXPECT_EQ(pk()->getMyRank(), 45);
    EXPECT_EQ(pk()->getMyLoseCnt(), 3);
    EXPECT_EQ(pk()->getMyCount(), 7);
    ASSERT_TRUE(answer(kCmdMyRobInfo, Body().i32(800).i32(6)));
    EXPECT_EQ(pk()->getMyChips(), 6);
    EXPECT_EQ(pk()->getMyCount(), 7);
    // Neither asked its follower, and the rob information is still wanted.
    ASSERT_TRUE(game.flushRequests());
    // The flush comes before these checks so that a request still waiting to go out would be seen
    // here, and not be taken for one never made.
    EXPECT_TRUE(game.requestsOf(kCmdMyRobInfo).empty());
    EXPECT_TRUE(game.requestsOf(kCmdRobList).empty());
    EXPECT_TRUE(pk()->getIsNeedGetRob());
}

// --- lucky ranks ------------------------------------------------------------------

TEST_F(PkAnswers, LuckyRanksReplaceTheListAndEmptyTheRanking)
{
    pk()->setMyRank(1500);
    // Seeds the ranking with an entry, so that finding it empty later shows that the answer
    // cleared it. The maximum of 300 is seeded for the opposite reason: it has to survive.
    pk()->getRankDic()->set(3, Friend::create());
    pk()->setMaxRankCnt(300);
    ASSERT_TRUE(answer(kCmdCurLuckyRank, listOf({eng::test::luckyRankRow(7, "500 gold")})));
    ASSERT_TRUE(answer(kCmdCurLuckyRank,
                       listOf({eng::test::luckyRankRow(9, "9 gold"), eng::test::luckyRankRow(21, "21 gold")})));
    // One row came first and two came after, so a size of 2 means the list was replaced; appending
    // would have given 3.
    ASSERT_EQ(pk()->getLuckyRankList()->size(), 2u);
    auto* lucky = pk()->getLuckyRankList()->at<LuckyRank>(1);
    EXPECT_EQ(lucky->getId()->str(), "l-21");
    EXPECT_EQ(lucky->getName()->str(), "Lucky 21");
    EXPECT_EQ(lucky->getRank(), 21);
    EXPECT_EQ(lucky->getGlod()->str(), "21 gold");
    EXPECT_TRUE(pk()->getRankDic()->empty());
    EXPECT_EQ(pk()->getMaxRankCnt(), 300);
    EXPECT_TRUE(pk()->getLuckyRankLastList()->empty());
}

// The winners go to a list of their own. The current lucky ranks stay empty here, just as the
// winners' list stays empty in the test above.
TEST_F(PkAnswers, LuckyRankWinnersArePosted)
{
    const std::size_t from = mark();
    ASSERT_TRUE(answer(kCmdNextLuckyRank, listOf({eng::test::luckyRankRow(3, "prize")})));
    EXPECT_EQ(postsOf(kPostLuckyRankWinners, from), 1u);
    ASSERT_EQ(pk()->getLuckyRankLastList()->size(), 1u);
    EXPECT_EQ(pk()->getLuckyRankLastList()->at<LuckyRank>(0)->getGlod()->str(), "prize");
    EXPECT_TRUE(pk()->getLuckyRankList()->empty());
}

// --- arena reports ----------------------------------------------------------------

TEST_F(PkAnswers, ArenaReportsGetABannerBeforeEachNewStageButNotBeforeTheFirstOrStageSix)
{
    std::vector<std::string> rows;
    int n = 0;
    // The running number gives the rows the ids a0 to a5, in the order of their stages.
    for (int stage : {1, 1, 2, 2, 6, 3}) rows.push_back(eng::test::arenaReportRow("a" + std::to_string(n++), stage));
    const std::size_t from = mark();
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(20).raw(listOf(rows))));
    EXPECT_EQ(postsOf(kPostArenaReports, from), 1u);
    // Each row as (banner stage, fight stage).
    std::vector<std::pair<int, int>> shown;
    for (eng::Object* row : *pk()->getArenaReportList()) {
        // The list hands out plain objects and the cast is unchecked, so it relies on banners
        // being PvpReport objects just like the fights.
        auto* report = static_cast<PvpReport*>(row);
        shown.emplace_back(report->getIsPromoted(), report->getArenaLevel());
    }
    // Six fights become eight rows. The step from 1 to 2 adds the banner (2, 0), the step from 2
    // to 6 adds none, and the step from 6 to 3 adds (3, 0). A fight carries its stage in the
    // second number and a banner in the first, with the other left at 0.
    EXPECT_EQ(shown,
              (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {2, 0}, {0, 2}, {0, 2}, {0, 6}, {3, 0}, {0, 3}}));

    auto* fight = pk()->getArenaReportList()->at<PvpReport>(0);
    EXPECT_EQ(fight->getReportId()->str(), "rep-a0");
    EXPECT_EQ(fight->getBattleResult(), PvpReport::kWon);
    EXPECT_EQ(fight->getId()->str(), "a0");
    EXPECT_EQ(fight->getName()->str(), "Foe a0");
    EXPECT_EQ(fight->getLevel(), 33);
    EXPECT_EQ(fight->getTime(), 1700000100);
    EXPECT_EQ(fight->getRound(), 2);
    EXPECT_EQ(fight->getScore(), 150);
    EXPECT_EQ(fight->getPic(), 11);
    EXPECT_EQ(fight->getRank(), 8);
    EXPECT_EQ(fight->getEvolveStatus(), 0);
    EXPECT_EQ(fight->getType(), PkModel::kArenaReports);
    // Index 2 is the first banner, which pushes fight a2 to index 3. Its texts are empty but not
    // null, so they can be read like those of a fight.
    auto* banner = pk()->getArenaReportList()->at<PvpReport>(2);
    EXPECT_EQ(banner->getType(), 0);
    EXPECT_EQ(banner->getReportId()->str(), "");
    EXPECT_EQ(banner->getName()->str(), "");
}

// An arena report is loaded first, so that the empty lists at the end are the work of the unknown
// kind and not just their starting state. The row sent with kind 7 is itself well formed, which
// leaves the kind as the only thing to reject.
TEST_F(PkAnswers, AnUnknownReportKindEmptiesEveryListAndPostsNothing)
{
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(20).raw(listOf({eng::test::arenaReportRow("x", 1)}))));
    ASSERT_EQ(pk()->getArenaReportList()->size(), 1u);
    const std::vector<std::string> reportPosts = {kPostSoloReports, kPostRobReports, kPostTowerReports,
                                                  kPostFiveReports, kPostArenaReports};
    // Taken after the first answer, because that one does post its arena reports.
    const std::size_t from = mark();
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(7).raw(listOf({soloReportRow("y")}))));
    for (const std::string& post : reportPosts) EXPECT_EQ(postsOf(post, from), 0u) << post;
    for (eng::List* list : {pk()->getSoloReportList(), pk()->getRobReportList(), pk()->getMusouReportList(),
                            pk()->getFiveReportList(), pk()->getArenaReportList()})
        EXPECT_TRUE(list->empty());
}

// --- lists cut short ----------------------------------------------------------------

std::vector<std::string> friendIds(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* row : *list) ids.push_back(static_cast<Friend*>(row)->getFriendId()->str());
    return ids;
}

// Gives the report ids in list order. A stage banner would show up as an empty string; the single
// arena row of the cut test brings none.
std::vector<std::string> reportIds(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* row : *list) ids.push_back(static_cast<PvpReport*>(row)->getReportId()->str());
    return ids;
}

std::vector<std::string> luckyIds(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* row : *list) ids.push_back(static_cast<LuckyRank*>(row)->getId()->str());
    return ids;
}

// Columns: the answer, the bytes before its list and one whole row; then
// the ids held after it and the notification it posts ("" for none).
struct CutRow {
    std::string name;
    short command;
    std::string head;
    std::string row;
    // Takes the model as an argument because the table is built before any test has logged in; the
    // list is looked up only when the test runs.
    std::function<std::vector<std::string>(PkModel*)> held;
    std::string heldId;
    std::string posted;
};

class PkListCut : public PkAnswersFixture, public ::testing::TestWithParam<CutRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// Both bodies go to the same session. The second answer therefore arrives while the row of the
// first is still held, and the result must again be one id and not two.
TEST_P(PkListCut, KeepsTheWholeRowsBeforeTheCutAndPostsAsAWholeList)
{
    const CutRow& row = GetParam();
    // Three rows promised, one carried; then the second one cut inside.
    const std::vector<std::string> bodies = {Body().raw(row.head).i16(3).raw(row.row),
                                             Body().raw(row.head).i16(3).raw(row.row).raw(row.row.substr(0, 5))};
    // The second body adds five bytes of a repeated row. Each row in the table must be longer than
    // that, or the repeat would count as whole and a second row would be read.
    for (const std::string& body : bodies) {
        const std::size_t from = mark();
        ASSERT_TRUE(answer(row.command, body));
        EXPECT_EQ(row.held(pk()), std::vector<std::string>{row.heldId});
        // An empty name skips this check, so nothing is said about posts for that row of the
        // table.
        if (!row.posted.empty()) EXPECT_EQ(postsOf(row.posted, from), 1u);
    }
}

// The two report cases share one command and differ in the number in their head: 2 fills the solo
// list and 20 the arena list.
INSTANTIATE_TEST_SUITE_P(
    Answers, PkListCut,
    ::testing::Values(CutRow{"soloList", kCmdSoloList, "", eng::test::pkOpponentRow("s", 3),
                             [](PkModel* m) { return friendIds(m->getSoloList()); }, "s", kPostSoloList},
                      CutRow{"robList", kCmdRobList, "", eng::test::robTargetRow("t", 5, 0),
                             [](PkModel* m) { return friendIds(m->getRobList()); }, "t", kPostRobList},
                      CutRow{"rankPage", kCmdPkRankList, "", eng::test::pkOpponentRow("r", 4),
                             [](PkModel* m) {
                                 std::vector<std::string> ids;
                                 // The ranking is a map and not a list, so its ids are gathered
                                 // from the entry values; the keys are not compared.
                                 for (const auto& entry : *m->getRankDic())
                                     ids.push_back(static_cast<Friend*>(entry.value)->getFriendId()->str());
                                 return ids;
                             },
                             "r", kPostRankListFurther},
                      CutRow{"soloReports", kCmdPkReportList, Body().i32(2), soloReportRow("p"),
                             [](PkModel* m) { return reportIds(m->getSoloReportList()); }, "rep-p", kPostSoloReports},
                      CutRow{"arenaReports", kCmdPkReportList, Body().i32(20), eng::test::arenaReportRow("q", 1),
                             [](PkModel* m) { return reportIds(m->getArenaReportList()); }, "rep-q", kPostArenaReports},
                      CutRow{"luckyRanks", kCmdCurLuckyRank, "", eng::test::luckyRankRow(6, "six"),
                             [](PkModel* m) { return luckyIds(m->getLuckyRankList()); }, "l-6", ""},
                      CutRow{"luckyRankWinners", kCmdNextLuckyRank, "", eng::test::luckyRankRow(8, "eight"),
                             [](PkModel* m) { return luckyIds(m->getLuckyRankLastList()); }, "l-8",
                             kPostLuckyRankWinners}),
    eng::test::RowName());

// --- the ranking form of another player --------------------------------------------

TEST(FriendMysteryForm, ReadsTheRankingRowAndTellsACutOne)
{
    const std::string whole = Body().str("m-1").str("Ma Chao").i32(14).u8(2).i32(40).i32(3300).i32(6);
    Friend* player = Friend::create();
    // Held in a variable because reading uses the text up: after a whole row nothing may be left
    // in it.
    eng::Text* body = eng::Text::create(whole);
    ASSERT_TRUE(player->initWithMysteryData(body));
    EXPECT_TRUE(body->empty());
    EXPECT_EQ(player->getFriendId()->str(), "m-1");
    EXPECT_EQ(player->getFriendName()->str(), "Ma Chao");
    EXPECT_EQ(player->getPic(), 14);
    EXPECT_EQ(player->getEvoLveStatus(), 2);
    EXPECT_EQ(player->getFriendLV(), 40);
    EXPECT_EQ(player->getMysteryScore(), 3300);
    EXPECT_EQ(player->getRank(), 6);

    // Dropping the last byte leaves three of the four bytes of the rank. The call reports false,
    // yet the score of 3300 read before it stays and the rank remains 0, so a caller that gets
    // false holds a partly filled player.
    Friend* cut = Friend::create();
    EXPECT_FALSE(cut->initWithMysteryData(eng::Text::create(whole.substr(0, whole.size() - 1))));
    EXPECT_EQ(cut->getMysteryScore(), 3300);
    EXPECT_EQ(cut->getRank(), 0);
}

}  // namespace
