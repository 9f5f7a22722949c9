// The PK model's lists and reports and the world boss's window, in a session
// logged in against the fake game server: the requests as the server reads
// them, the answers kept, and the notification each posts (or not, when its
// fixed fields are cut).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Fields run id, name, picture, evolve state, level, rank, wins, losses. Tests vary only id and
// rank, which is enough to tell rows apart and to check sorting. A rob target is this same row
// followed by coin and chips.
std::string opponentRow(const std::string& id, int rank)
{
    return Body().str(id).str("Name " + id).i32(7).u8(1).i32(30).i32(rank).i32(4).i32(2);
}

/// The common report row of a report against `id`.
std::string reportRow(const std::string& id, int result)
{
    // Fields run report id, result, foe id, foe name, level, picture, evolve state, time. The kind
    // is not part of the row: an answer carries it once, before the count, and the fields peculiar
    // to that kind follow each row.
    return Body()
        .str("rep-" + id)
        .u8(static_cast<unsigned char>(result))
        .str(id)
        .str("Foe " + id)
        .i32(25)
        .i32(9)
        .u8(2)
        .i32(1700000000);
}

class PkServices : public ::testing::Test {
protected:
    // Both models are touched before any answer is pushed, because a model hears answers only
    // while it exists. A fatal failure here makes the test framework skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        PkModel::sharedPkModel();
        FriendModel::sharedFriendModel();
    }
    static PkModel* pk() { return PkModel::sharedPkModel(); }
    // Pushes an answer that no request asked for, then runs frames until it is delivered. The
    // result must be checked, or later expectations would be judged against the state before the
    // answer.
    [[nodiscard]] bool answer(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    std::size_t mark() { return game.harness().posts().size(); }
    /// The notifications among `watched` posted since `from`.
    std::vector<std::string> postsSince(std::size_t from, const std::vector<std::string>& watched)
    {
        // Names are kept in posting order with repeats, so comparing with a one-element vector
        // proves the notification came exactly once. Posts outside the watched names are ignored.
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            for (const std::string& name : watched)
                if (posts[k].name == name) names.push_back(name);
        }
        return names;
    }

    eng::test::GameSession game;
};

TEST_F(PkServices, SoloListIsSortedByRankAndPostsOnce)
{
    const std::size_t from = mark();
    // The ranks arrive as 30, 10, 20, so neither the arrival order c, a, b nor its reverse could
    // pass for the expected a, b, c.
    ASSERT_TRUE(
        answer(kCmdSoloList,
               Body().i16(3).raw(opponentRow("c", 30)).raw(opponentRow("a", 10)).raw(opponentRow("b", 20)).bytes()));
    EXPECT_EQ(postsSince(from, {kPostSoloList}), std::vector<std::string>{kPostSoloList});
    ASSERT_EQ(pk()->getSoloList()->size(), 3u);
    std::vector<std::string> ids;
    for (eng::Object* row : *pk()->getSoloList()) ids.push_back(static_cast<Friend*>(row)->getFriendId()->str());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));

    // Each answer is the whole list.
    ASSERT_TRUE(answer(kCmdSoloList, Body().i16(1).raw(opponentRow("d", 5)).bytes()));
    // One row, not four: the three held before are replaced, not added to.
    ASSERT_EQ(pk()->getSoloList()->size(), 1u);
}

TEST_F(PkServices, RobListKeepsCoinAndChipsAndACutRowIsDropped)
{
    const std::string whole = Body().raw(opponentRow("r1", 1)).i32(500).i32(-3);
    // The coin is there but the chips are missing. This works as a cut only because the row comes
    // last; anywhere else the following bytes would be read as its chips.
    const std::string cutRow = Body().raw(opponentRow("r2", 2)).i32(600);
    const std::size_t from = mark();
    ASSERT_TRUE(answer(kCmdRobList, Body().i16(2).raw(whole).raw(cutRow).bytes()));
    // Posted with the rows before the cut: the rob screen shows what is held.
    EXPECT_EQ(postsSince(from, {kPostRobList}), std::vector<std::string>{kPostRobList});
    ASSERT_EQ(pk()->getRobList()->size(), 1u);
    auto* row = pk()->getRobList()->at<Friend>(0);
    EXPECT_EQ(row->getFriendId()->str(), "r1");
    EXPECT_EQ(row->getCoin(), 500);
    // A negative value shows the chips are read as a signed number.
    EXPECT_EQ(row->getChip(), -3);
}

TEST_F(PkServices, ReportListRequestCarriesTheKind)
{
    pk()->setReportType(2);
    EXPECT_EQ(pk()->getReportType(), 2);
    pk()->reportList(2);
    ASSERT_TRUE(game.waitForCommand(kCmdPkReportList));
    ASSERT_EQ(game.requestsOf(kCmdPkReportList).size(), 1u);
    EXPECT_EQ(game.requestsOf(kCmdPkReportList)[0].body, Body().str("p-1").i32(2).bytes());
}

// Columns: the kind of answer 404 and its own fields after the common row;
// then the list it fills and the notification it posts.
struct ReportRow {
    std::string name;
    int type;
    std::string ownFields;
    // A pointer to the getter lets one test body read whichever of the four lists the row names.
    eng::List* (PkModel::*list)() const;
    std::string posted;
};

// The parameter comes through the interface class because PkServices already derives from the test
// base; TestWithParam would bring in that base a second time.
class PkReportAnswer : public PkServices, public ::testing::WithParamInterface<ReportRow> {};

// All four are watched, so a post for the wrong kind shows up as well as a missing one.
const std::vector<std::string> kReportPosts = {kPostSoloReports, kPostRobReports, kPostTowerReports, kPostFiveReports};

TEST_P(PkReportAnswer, FillsTheListOfItsKindAndPostsIt)
{
    const ReportRow& row = GetParam();
    // A list of another kind held before is emptied by any answer.
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(10).i16(1).raw(reportRow("old", 2)).bytes()));
    // Marked after the first answer, whose own post of the five reports would otherwise be
    // counted, most visibly in the row of kind 10.
    const std::size_t from = mark();
    ASSERT_TRUE(answer(kCmdPkReportList,
                       Body().i32(row.type).i16(1).raw(reportRow("x", PvpReport::kWon)).raw(row.ownFields).bytes()));
    EXPECT_EQ(postsSince(from, kReportPosts), std::vector<std::string>{row.posted});
    eng::List* list = (pk()->*row.list)();
    ASSERT_EQ(list->size(), 1u);
    auto* report = list->at<PvpReport>(0);
    EXPECT_EQ(report->getReportId()->str(), "rep-x");
    EXPECT_EQ(report->getBattleResult(), PvpReport::kWon);
    EXPECT_EQ(report->getId()->str(), "x");
    EXPECT_EQ(report->getName()->str(), "Foe x");
    EXPECT_EQ(report->getLevel(), 25);
    EXPECT_EQ(report->getPic(), 9);
    EXPECT_EQ(report->getEvolveStatus(), 2);
    EXPECT_EQ(report->getTime(), 1700000000);
    EXPECT_EQ(report->getType(), row.type);
    // The sum over all four lists is 1 only if the old report has gone: with kind 2 it would be 2
    // if the earlier report of kind 10 were still held. For kind 10 itself it shows the list was
    // refilled, not extended.
    const int held = pk()->getSoloReportList()->size() + pk()->getRobReportList()->size() +
                     pk()->getMusouReportList()->size() + pk()->getFiveReportList()->size();
    EXPECT_EQ(held, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PkReportAnswer,
    ::testing::Values(ReportRow{"solo", 2, Body().i32(-4), &PkModel::getSoloReportList, kPostSoloReports},
                      ReportRow{"rob", 3, Body().i32(120).i32(-2), &PkModel::getRobReportList, kPostRobReports},
                      ReportRow{"tower", 4, Body().i32(3).i32(5), &PkModel::getMusouReportList, kPostTowerReports},
                      ReportRow{"five", 10, "", &PkModel::getFiveReportList, kPostFiveReports}),
    eng::test::RowName());

TEST_F(PkServices, ReportFieldsOfEachKind)
{
    // The kind decides what the trailing numbers mean: kinds 3 and 4 both add two, read as coin
    // and chips for one and as tower and post ids for the other, while kind 2 adds a single rank.
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(3).i16(1).raw(reportRow("x", 2)).i32(120).i32(-2).bytes()));
    auto* rob = pk()->getRobReportList()->at<PvpReport>(0);
    EXPECT_EQ(rob->getCoin(), 120);
    EXPECT_EQ(rob->getChip(), -2);
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(2).i16(1).raw(reportRow("y", 2)).i32(-4).bytes()));
    EXPECT_EQ(pk()->getSoloReportList()->at<PvpReport>(0)->getRank(), -4);
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(4).i16(1).raw(reportRow("z", 2)).i32(3).i32(5).bytes()));
    EXPECT_EQ(pk()->getMusouReportList()->at<PvpReport>(0)->getTowerId(), 3);
    EXPECT_EQ(pk()->getMusouReportList()->at<PvpReport>(0)->getPostId(), 5);
}

TEST_F(PkServices, ACutReportKeepsTheOnesBeforeItAndStillPosts)
{
    // The row's text and numbers alone take 25 bytes, so its first 10 end well inside it. The 1
    // sent after the first row is that report's rank, which makes it complete.
    const std::string second = Body().raw(reportRow("b", 1)).bytes();
    const std::size_t from = mark();
    ASSERT_TRUE(
        answer(kCmdPkReportList, Body().i32(2).i16(2).raw(reportRow("a", 1)).i32(1).raw(second.substr(0, 10)).bytes()));
    EXPECT_EQ(postsSince(from, kReportPosts), std::vector<std::string>{kPostSoloReports});
    ASSERT_EQ(pk()->getSoloReportList()->size(), 1u);
    EXPECT_EQ(pk()->getSoloReportList()->at<PvpReport>(0)->getId()->str(), "a");
}

TEST_F(PkServices, AnAnswerCutBeforeItsKindOrOfAnotherKindPostsNothing)
{
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(2).i16(1).raw(reportRow("a", 1)).i32(1).bytes()));
    const std::size_t from = mark();
    // Two bytes are too few for the four-byte kind. The length is passed explicitly because the
    // string would otherwise end at the zero byte.
    ASSERT_TRUE(answer(kCmdPkReportList, std::string("\x02\x00", 2)));
    ASSERT_TRUE(answer(kCmdPkReportList, Body().i32(7).i16(0).bytes()));
    EXPECT_TRUE(postsSince(from, kReportPosts).empty());
    // The report held at the start is gone although neither answer posted anything, so silence
    // does not mean the lists are unchanged.
    EXPECT_TRUE(pk()->getSoloReportList()->empty());
}

TEST_F(PkServices, TheReportToReplayIsKept)
{
    EXPECT_EQ(pk()->getCurReport(), nullptr);
    PvpReport* report = PvpReport::create();
    report->setType(4);
    report->setPic(12);
    report->setEvolveStatus(1);
    pk()->setCurReport(report);
    EXPECT_EQ(pk()->getCurReport()->getType(), 4);
    EXPECT_EQ(pk()->getCurReport()->getPic(), 12);
    EXPECT_EQ(pk()->getCurReport()->getEvolveStatus(), 1);
}

// --- the world boss's window ---------------------------------------------------

// Columns: the window held and the server time; then whether 531 is sent.
struct BossTimeRow {
    std::string name;
    int start;
    int end;
    long now;
    bool sends;
};

class BossTime : public PkServices, public ::testing::WithParamInterface<BossTimeRow> {};

// Only the end matters: a window of 7000 to 9000 at time 5000 has not begun, yet nothing is asked.
// An end equal to the server time counts as over, so 5000 at 5000 asks again.
TEST_P(BossTime, AsksOnlyWhenNoWindowIsAhead)
{
    const BossTimeRow& row = GetParam();
    FriendModel* friends = FriendModel::sharedFriendModel();
    friends->setBossStartTime(row.start);
    friends->setBossEndTime(row.end);
    MainGameModel::sharedMainGameModel()->setServerTime(row.now);
    EXPECT_EQ(friends->lazyBossTime(), row.sends);
    // Flushing first gives the empty case its meaning: a request that had been sent would have
    // reached the server by now.
    ASSERT_TRUE(game.flushRequests());
    if (row.sends) {
        ASSERT_EQ(game.requestsOf(kCmdBossTime).size(), 1u);
        EXPECT_EQ(game.requestsOf(kCmdBossTime)[0].body, Body().str("p-1").bytes());
    } else {
        EXPECT_TRUE(game.requestsOf(kCmdBossTime).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BossTime,
                         ::testing::Values(BossTimeRow{"nothingKnown", 0, 0, 5000, true},
                                           BossTimeRow{"openWindow", 4000, 6000, 5000, false},
                                           BossTimeRow{"notYetStarted", 7000, 9000, 5000, false},
                                           BossTimeRow{"endedExactlyNow", 3000, 5000, 5000, true},
                                           BossTimeRow{"endedBefore", 1000, 2000, 5000, true}),
                         eng::test::RowName());

TEST_F(PkServices, BossTimeAnswerKeepsTheWindowAndPosts)
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    const std::size_t from = mark();
    ASSERT_TRUE(answer(kCmdBossTime, Body().i32(4000).i32(6000).bytes()));
    EXPECT_EQ(postsSince(from, {kPostBossTime}), std::vector<std::string>{kPostBossTime});
    EXPECT_EQ(friends->getBossStartTime(), 4000);
    EXPECT_EQ(friends->getBossEndTime(), 6000);
}

TEST_F(PkServices, ABossTimeCutBeforeItsEndKeepsTheStartAndPostsNothing)
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    // A known end, different from anything in the answer, shows whether the cut field overwrites
    // it.
    friends->setBossEndTime(100);
    const std::size_t from = mark();
    // The start is whole, but only two of the end's four bytes follow. Fields are stored as they
    // are read, so the new start 4000 stands beside the old end 100, and the notification waits
    // for both.
    ASSERT_TRUE(answer(kCmdBossTime, Body().i32(4000).raw(std::string("\x01\x02", 2)).bytes()));
    EXPECT_TRUE(postsSince(from, {kPostBossTime}).empty());
    EXPECT_EQ(friends->getBossStartTime(), 4000);
    EXPECT_EQ(friends->getBossEndTime(), 100);
}

}  // namespace
