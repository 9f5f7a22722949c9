// The arena model's answers in a session logged in against the fake game
// server: every answer into its fields and its notification, and bodies cut
// inside their fixed fields (nothing posted, the fields read whole kept) or
// inside a list (the rows before the cut kept, posted as usual).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "models/Arena/ArenaBattleInfo.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/Arena/ArenaRank.h"
#include "models/Arena/ArenaReport.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "tests/Classes/models/ArenaRows.h"

namespace {

using eng::test::arenaMatchRow;
using eng::test::arenaPoints;
using eng::test::arenaRankRow;
using eng::test::arenaRowOf;
using eng::test::Body;
using eng::test::listOf;

// Pushes arena answers, whole and cut short, into a logged-in session and compares the model's
// fields, the notifications posted and the requests sent. A table row names what to set up, the
// answer, the one arena notification expected (or none) and a check of the model; one
// parameterized test runs the rows of both tables. ArenaSession holds the session and the helpers,
// shared with the plain tests at the end, which cover what needs several answers or a listener.
// Counting posts relies on an index taken before the answer, since the harness keeps the earlier
// ones too.
ArenaModel* arena()
{
    return ArenaModel::sharedArenaModel();
}

// Takes the card from the logged-in player's dictionary, so it can only be used after enter().
Card* ownCard(const std::string& id)
{
    return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(id);
}

// Keeps the team's order, so comparing the result checks both which cards were kept and where they
// stand.
std::vector<std::string> teamIds()
{
    std::vector<std::string> ids;
    for (eng::Object* card : *arena()->getArenaCardGroup()->getCardList())
        ids.push_back(static_cast<Card*>(card)->getPlayerCardId()->str());
    return ids;
}

/// The text of the alert the main scene shows; empty without one.
std::string shownAlert()
{
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    return alert != nullptr ? alert->_infoLabel->text() : std::string();
}

/// A team of pc-2 with replace and chosen cards, for the answers that must
/// clear or keep it.
void presetTeam()
{
    ArenaCardGroup* team = arena()->getArenaCardGroup();
    team->getCardList()->push(ownCard("pc-2"));
    // Deliberately not the size of the list, which is 1: the announced count and the cards held
    // are separate, and a test can tell a kept count (4) from one that was read (3).
    team->setCount(4);
    team->setReplaceCard(ownCard("pc-2"));
    team->setChooseCard(ownCard("pc-3"));
}

/// The fields an answer's cut must leave as they were.
void presetFields()
{
    ArenaModel* m = arena();
    m->setStage(5);
    m->setArenaType(2);
    m->setIsSignUp(1);
    // -1 is sent by none of the bodies used with this setup, so finding it afterwards means that
    // the field was not written.
    m->setMSocre(-1);
    m->setMRank(-1);
    m->setCurScore(-1);
    m->setTechLevel4(-1);
    // Four different numbers, so that a count written into the wrong field or reset to 0 shows up.
    m->setWinNum16(9);
    m->setWinNum8(8);
    m->setWinNum4(7);
    m->setWinNum2(6);
    // One row in each list: afterwards a list still of one row was kept, or holds one new row, and
    // an empty one was cleared.
    m->getArenaCharts()->push(ArenaRank::create());
    m->getRoundTeamList()->push(ArenaBattleInfo::create());
    m->getDetailCardList()->push(Card::create());
    m->setMArenaType(2);
    FiveMonsterModel::sharedFiveMonsterModel()->setCharm(-1);
    presetTeam();
}

// The wire order: stage, time of the next stage, then id, type, head, name and level for each of
// the two players, and last the sign-up flag and the kind. The scores are not part of it. The cut
// rows count bytes in this layout, so a change here moves their cuts.
std::string viewBody()
{
    return Body()
        .u8(3)
        .i32(1700003600)
        .str("r-1")
        .i32(1)
        .i32(12)
        .str("First")
        .i32(45)
        .str("r-2")
        .i32(2)
        .i32(0)
        .str("Second")
        .i32(52)
        .i32(1)
        .i32(2);
}

// Card n gets the id "op-n" and level 10 * n. Behind the cards stand four technology levels of 4
// bytes each, 16 in all; the cut rows count back from the end over them.
std::string detailBody(int cards)
{
    std::vector<std::string> rows;
    for (int n = 1; n <= cards; ++n) {
        eng::test::CardRow card;
        card.playerCardId = "op-" + std::to_string(n);
        card.level = 10 * n;
        rows.push_back(eng::test::cardRecord(card));
    }
    return Body().i32(14).str("Opponent").i32(48).raw(listOf(rows)).i32(3).i32(4).i32(5).i32(6);
}

// The kind comes first and decides which three fields the texts fill; blocks are simply joined to
// make an answer.
std::string rewardBlock(int kind, const std::string& tag)
{
    return Body().i32(kind).str(tag + " 1").str(tag + " 2").str(tag + " 3");
}

class ArenaSession;

// Columns: what is set before; the answer; the notification it must post
// (none when empty); what the model then holds.
struct AnswerRow {
    std::string name;
    // Runs after the login and before the answer is pushed; may be null when the fresh model will
    // do.
    std::function<void()> before;
    short command;
    std::string body;
    std::string post;
    // Gets the session as well as the model, because some rows must also count the requests that
    // the answer caused.
    std::function<void(ArenaSession&)> check;
};

// Not derived from a gtest class, so that the parameterized fixture and the plain one can both
// inherit it beside their own gtest base.
class ArenaSession {
public:
    // A failed ASSERT only returns from this method; the fixtures wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        // Makes sure the shared model exists before the first answer arrives.
        arena();
    }
    [[nodiscard]] bool answer(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    // Counts one notification from index `from` on. Take `from` as the size of posts() before the
    // step under test, or earlier posts are counted too.
    std::size_t postsOf(const std::string& name, std::size_t from)
    {
        std::size_t n = 0;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k)
            if (posts[k].name == name) ++n;
        return n;
    }
    /// The arena's notifications posted since `from`.
    std::vector<std::string> arenaPosts(std::size_t from)
    {
        // Only these names are noticed. A notification missing here would fail a row that expects
        // it and go unseen where none is expected, so a new arena notification must be added. The
        // shop list is included because a row below waits for it.
        static const std::vector<std::string> kArenaPosts = {
            kPostArenaView,   kPostArenaSignUpView,     kPostArenaSignedUp,    kPostArenaCharts,  kPostArenaReportRows,
            kPostArenaRounds, kPostArenaCharmConverted, kPostArenaRoundDetail, kPostArenaRewards, kPostFiveShopList};
        // One entry for each post, not for each name: a notification sent twice appears twice, and
        // the comparison with a single expected name fails.
        std::vector<std::string> seen;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k)
            for (const std::string& name : kArenaPosts)
                if (posts[k].name == name) seen.push_back(name);
        return seen;
    }
    /// The 940 requests the server received.
    std::size_t pointRequests()
    {
        // The flush waits until the server has received what was sent before it; without it a
        // count of 0 could just mean "not there yet". EXPECT is used because ASSERT cannot return
        // from a function with a result.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(kCmdArenaCharm).size();
    }

    eng::test::GameSession game;
};

class ArenaAnswers : public ArenaSession, public ::testing::TestWithParam<AnswerRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(ArenaAnswers, FillTheFieldsAndPostTheirNotification)
{
    const AnswerRow& row = GetParam();
    if (row.before) row.before();
    // Taken after the setup, so that posts the setup causes are not blamed on the answer.
    const std::size_t from = game.harness().posts().size();
    ASSERT_TRUE(answer(row.command, row.body));
    // An empty name stands for an empty list, so such a row fails if any of the arena's
    // notifications goes out.
    const std::vector<std::string> expected =
        row.post.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.post};
    EXPECT_EQ(arenaPosts(from), expected);
    row.check(*this);
}

// Complete answers. Several rows put old values or rows in first, to show whether the answer
// replaces them, adds to them or leaves them.
INSTANTIATE_TEST_SUITE_P(
    Whole, ArenaAnswers,
    ::testing::Values(
        AnswerRow{"viewFillsTheStateAndAsksThePoints",
                  [] { arena()->setScore1(77); },
                  kCmdArenaView,
                  viewBody(),
                  "",
                  [](ArenaSession& t) {
                      ArenaModel* m = arena();
                      EXPECT_EQ(m->getStage(), 3);
                      EXPECT_EQ(m->getNextStageTime(), 1700003600);
                      EXPECT_EQ(m->getRoleId1()->str(), "r-1");
                      EXPECT_EQ(m->getType1(), 1);
                      EXPECT_EQ(m->getRoleHead1(), 12);
                      EXPECT_EQ(m->getRoleName1()->str(), "First");
                      EXPECT_EQ(m->getRoleLevel1(), 45);
                      // The 77 set before is still there: the view carries no scores and must not
                      // reset them.
                      EXPECT_EQ(m->getScore1(), 77);
                      EXPECT_EQ(m->getRoleId2()->str(), "r-2");
                      EXPECT_EQ(m->getType2(), 2);
                      EXPECT_EQ(m->getRoleHead2(), 0);
                      EXPECT_EQ(m->getRoleName2()->str(), "Second");
                      EXPECT_EQ(m->getRoleLevel2(), 52);
                      EXPECT_EQ(m->getScore2(), 0);
                      EXPECT_EQ(m->getIsSignUp(), 1);
                      EXPECT_EQ(m->getArenaType(), 2);
                      // The view posts nothing itself. It asks for the points once, and the
                      // notification that opens the arena comes with their answer, as the next row
                      // shows.
                      EXPECT_EQ(t.pointRequests(), 1u);
                  }},
        AnswerRow{"pointsGiveTheCharmToTheTournament", nullptr, kCmdArenaCharm, arenaPoints(120, 480, 60, 33),
                  kPostArenaView,
                  [](ArenaSession&) {
                      // The four numbers are current score, total score, convertible charm and
                      // charm held. The last, 33, goes to FiveMonsterModel, and the arena's own
                      // current charm stays 0.
                      EXPECT_EQ(arena()->getCurScore(), 120);
                      EXPECT_EQ(arena()->getTotalScore(), 480);
                      EXPECT_EQ(arena()->getConvtCharm(), 60);
                      EXPECT_EQ(arena()->getCurCharm(), 0);
                      EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getCharm(), 33);
                  }},
        AnswerRow{"conversionKeepsThePoints", nullptr, kCmdArenaConvert, arenaPoints(60, 480, 0, 93),
                  kPostArenaCharmConverted,
                  [](ArenaSession&) {
                      // Same four fields as the points, but another notification. The figures
                      // continue the row above: 60 charm converted on top of 33 makes 93, and
                      // nothing convertible is left.
                      EXPECT_EQ(arena()->getCurScore(), 60);
                      EXPECT_EQ(arena()->getConvtCharm(), 0);
                      EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getCharm(), 93);
                  }},
        AnswerRow{"signUpViewSkipsACardTheRoleDoesNotOwn", presetTeam, kCmdArenaSignUpView,
                  Body().i32(3).i32(8).i32(2).i32(16).u8(1).u8(1).i16(3).str("pc-1").str("pc-9").str("pc-3"),
                  kPostArenaSignUpView,
                  [](ArenaSession&) {
                      EXPECT_EQ(arena()->getHistoryBestFamous(), 3);
                      EXPECT_EQ(arena()->getPreScoreFamous(), 8);
                      EXPECT_EQ(arena()->getHistoryBestGold(), 2);
                      EXPECT_EQ(arena()->getPreScoreGold(), 16);
                      EXPECT_EQ(arena()->getIsSignUp(), 1);
                      EXPECT_EQ(arena()->getArenaType(), 1);
                      // The count is the 3 that was announced, although "pc-9" was dropped and
                      // only two cards are in the list.
                      EXPECT_EQ(arena()->getArenaCardGroup()->getCount(), 3);
                      EXPECT_EQ(teamIds(), (std::vector<std::string>{"pc-1", "pc-3"}));
                  }},
        AnswerRow{"signUpViewNotSignedUpClearsTheTeam", presetTeam, kCmdArenaSignUpView,
                  Body().i32(0).i32(0).i32(0).i32(0).u8(0).u8(2), kPostArenaSignUpView,
                  [](ArenaSession&) {
                      // The body ends after the kind: with the flag at 0 no team follows, and that
                      // is a complete answer. The cards, the count, and the replace and chosen
                      // cards are all cleared.
                      ArenaCardGroup* team = arena()->getArenaCardGroup();
                      EXPECT_EQ(arena()->getIsSignUp(), 0);
                      EXPECT_EQ(arena()->getArenaType(), 2);
                      EXPECT_EQ(team->getCount(), 0);
                      EXPECT_TRUE(team->getCardList()->empty());
                      EXPECT_EQ(team->getReplaceCard(), nullptr);
                      EXPECT_EQ(team->getChooseCard(), nullptr);
                  }},
        AnswerRow{"signUpSavedTakesTheKindLookedAt", [] { arena()->setMArenaType(2); }, kCmdArenaSignUp,
                  Body().u8(1), kPostArenaSignedUp,
                  [](ArenaSession&) {
                      // The answer is a single byte and names no kind. The 2 comes from the kind
                      // being looked at, which was set before.
                      EXPECT_EQ(arena()->getIsSignUp(), 1);
                      EXPECT_EQ(arena()->getArenaType(), 2);
                  }},
        AnswerRow{"signUpRefusedChangesNothing", [] { arena()->setMArenaType(2); }, kCmdArenaSignUp, Body().u8(0), "",
                  [](ArenaSession&) {
                      EXPECT_EQ(arena()->getIsSignUp(), 0);
                      EXPECT_EQ(arena()->getArenaType(), 0);
                  }},
        AnswerRow{"chartsReplaceTheRows", [] { arena()->getArenaCharts()->push(ArenaRank::create()); },
                  kCmdArenaCharts, Body().raw(listOf({arenaRankRow("a", 1, 900), arenaRankRow("b", 2, 850)})).i32(410).i32(37),
                  kPostArenaCharts,
                  [](ArenaSession&) {
                      // Two and not three: the row pushed before the answer is gone.
                      ASSERT_EQ(arena()->getArenaCharts()->size(), 2u);
                      auto* second = arena()->getArenaCharts()->at<ArenaRank>(1);
                      EXPECT_EQ(second->getRoleId()->str(), "b");
                      EXPECT_EQ(second->getRoleName()->str(), "Name b");
                      EXPECT_EQ(second->getLevel(), 32);
                      EXPECT_EQ(second->getRolePic(), 3);
                      EXPECT_EQ(second->getRank(), 2);
                      EXPECT_EQ(second->getScore(), 850);
                      // The player's own score and rank follow the list.
                      EXPECT_EQ(arena()->getMSocre(), 410);
                      EXPECT_EQ(arena()->getMRank(), 37);
                  }},
        AnswerRow{"opponentDetailReplacesTheCards", [] { arena()->getDetailCardList()->push(Card::create()); },
                  kCmdArenaRoundDetail, detailBody(2), kPostArenaRoundDetail,
                  [](ArenaSession&) {
                      ArenaModel* m = arena();
                      EXPECT_EQ(m->getDetailPic(), 14);
                      EXPECT_EQ(m->getDetailName()->str(), "Opponent");
                      EXPECT_EQ(m->getDetailLevel(), 48);
                      ASSERT_EQ(m->getDetailCardList()->size(), 2u);
                      EXPECT_EQ(m->getDetailCardList()->at<Card>(1)->getPlayerCardId()->str(), "op-2");
                      // 10 * 2 from detailBody, which shows that the second record was read from
                      // its proper start.
                      EXPECT_EQ(m->getDetailCardList()->at<Card>(1)->getLevel(), 20);
                      EXPECT_EQ(m->getTechLevel1(), 3);
                      EXPECT_EQ(m->getTechLevel2(), 4);
                      EXPECT_EQ(m->getTechLevel3(), 5);
                      EXPECT_EQ(m->getTechLevel4(), 6);
                  }},
        AnswerRow{"knockoutDerivesWhoLostAndCountsEachRound", nullptr, kCmdArenaRounds,
                  listOf({arenaMatchRow(1, "a", 3, "b", 1, "a"), arenaMatchRow(1, "c", 1, "d", 3, "d"),
                          arenaMatchRow(2, "a", 2, "d", 2, ""), arenaMatchRow(3, "", 0, "", 0, ""),
                          arenaMatchRow(9, "x", 1, "y", 0, "x")}),
                  kPostArenaRounds,
                  [](ArenaSession&) {
                      ArenaModel* m = arena();
                      ASSERT_EQ(m->getRoundTeamList()->size(), 5u);
                      // Pairs of (attacker lost, defender lost), none of which is sent; they are
                      // worked out from the ids and the winner.
                      std::vector<std::pair<bool, bool>> lost;
                      for (eng::Object* row : *m->getRoundTeamList()) {
                          auto* match = static_cast<ArenaBattleInfo*>(row);
                          lost.emplace_back(match->getIsAttLose(), match->getIsDefLose());
                      }
                      // Winner "a" attacks, so the defender lost; winner "d" defends, so the
                      // attacker lost. Two players with no winner named also mark the attacker. A
                      // match with no players marks neither side.
                      EXPECT_EQ(lost, (std::vector<std::pair<bool, bool>>{
                                          {false, true}, {true, false}, {true, false}, {false, false}, {false, true}}));
                      auto* first = m->getRoundTeamList()->at<ArenaBattleInfo>(0);
                      EXPECT_EQ(first->getLevelId(), 1);
                      EXPECT_EQ(first->getAttId()->str(), "a");
                      EXPECT_EQ(first->getAttPic(), 3);
                      EXPECT_EQ(first->getAttEvolveStatus(), 1);
                      EXPECT_EQ(first->getAttLv(), 40);
                      EXPECT_EQ(first->getAttScore(), 3);
                      EXPECT_EQ(first->getDefId()->str(), "b");
                      EXPECT_EQ(first->getDefPic(), 4);
                      EXPECT_EQ(first->getDefEvolveStatus(), 2);
                      EXPECT_EQ(first->getDefLv(), 41);
                      EXPECT_EQ(first->getDefScore(), 1);
                      EXPECT_EQ(first->getWinnerId()->str(), "a");
                      // Of the five matches two are of round 1, one of round 2 and one of round 3,
                      // hence 2, 1 and 1. The match of round 9 stays in the list but enters no
                      // count.
                      EXPECT_EQ(m->getWinNum16(), 2);
                      EXPECT_EQ(m->getWinNum8(), 1);
                      EXPECT_EQ(m->getWinNum4(), 1);
                      EXPECT_EQ(m->getWinNum2(), 0);
                  }},
        AnswerRow{"knockoutOfRoundOf16OnlyCountsThere", [] { arena()->setWinNum2(5); }, kCmdArenaRounds,
                  listOf({arenaMatchRow(1, "a", 3, "b", 1, "a"), arenaMatchRow(1, "c", 3, "d", 0, "c"),
                          arenaMatchRow(1, "e", 0, "f", 3, "f")}),
                  kPostArenaRounds,
                  [](ArenaSession&) {
                      // All three matches are of round 1. The 5 set before is back at 0, so the
                      // counts start afresh and do not add up over answers.
                      EXPECT_EQ(arena()->getWinNum16(), 3);
                      EXPECT_EQ(arena()->getWinNum8(), 0);
                      EXPECT_EQ(arena()->getWinNum4(), 0);
                      EXPECT_EQ(arena()->getWinNum2(), 0);
                  }},
        AnswerRow{"knockoutWithoutMatchesKeepsTheCountsAndAlerts", presetFields, kCmdArenaRounds, Body().i16(0), "",
                  [](ArenaSession&) {
                      // A count of 0 empties the list but leaves the four counts as they were,
                      // shows an alert and posts nothing.
                      EXPECT_TRUE(arena()->getRoundTeamList()->empty());
                      EXPECT_EQ(arena()->getWinNum16(), 9);
                      EXPECT_EQ(arena()->getWinNum2(), 6);
                      EXPECT_EQ(shownAlert(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_134"));
                  }},
        AnswerRow{"rewardsGoByKind", nullptr, kCmdArenaRewards, rewardBlock(2, "Gold") + rewardBlock(1, "Famous"),
                  kPostArenaRewards,
                  [](ArenaSession&) {
                      // The gold block, kind 2, is sent first here: the kind picks the fields, not
                      // the position in the body.
                      EXPECT_EQ(arena()->getGoldOneReward()->str(), "Gold 1");
                      EXPECT_EQ(arena()->getGoldTwoReward()->str(), "Gold 2");
                      EXPECT_EQ(arena()->getGoldThirdReward()->str(), "Gold 3");
                      EXPECT_EQ(arena()->getFamousOneReward()->str(), "Famous 1");
                      EXPECT_EQ(arena()->getFamousTwoReward()->str(), "Famous 2");
                      EXPECT_EQ(arena()->getFamousThirdReward()->str(), "Famous 3");
                  }},
        AnswerRow{"rewardsOfAnotherKindStopTheReading", nullptr, kCmdArenaRewards,
                  rewardBlock(1, "Famous") + rewardBlock(3, "Other"), "",
                  [](ArenaSession&) {
                      // The block before the unknown kind 3 is kept, the gold texts stay empty,
                      // and the notification is withheld.
                      EXPECT_EQ(arena()->getFamousThirdReward()->str(), "Famous 3");
                      EXPECT_EQ(arena()->getGoldOneReward()->str(), "");
                  }},
        AnswerRow{"rowsKeepAnEmptyReportId", nullptr, kCmdArenaReportRows, listOf({arenaRowOf(2, 150)}),
                  kPostArenaReportRows,
                  [](ArenaSession&) {
                      ASSERT_EQ(arena()->getArenaReports()->size(), 1u);
                      auto* row = arena()->getArenaReports()->at<ArenaReport>(0);
                      // Only round and score are given to arenaRowOf; the other values are the
                      // helper's fixed ones.
                      EXPECT_EQ(row->getRound(), 2);
                      EXPECT_EQ(row->getScore(), 150);
                      EXPECT_EQ(row->getRank(), 7);
                      EXPECT_EQ(row->getLevel(), 35);
                      EXPECT_EQ(row->getIsWin(), 1);
                      EXPECT_EQ(row->getStartTime(), 1700000000);
                      EXPECT_EQ(row->getEndTime(), 1700000600);
                      // Present but empty, not null, and the row is not dropped for it.
                      EXPECT_EQ(row->getReportId()->str(), "");
                  }},
        AnswerRow{"charmShopList", nullptr, kCmdFiveShopList, Body().i16(0), kPostFiveShopList, [](ArenaSession&) {}}),
    eng::test::RowName());

// Answers that end too early. Where presetFields runs first, a preset value found afterwards marks
// the point the reading did not get past. A cut in a fixed field withholds the notification; a cut
// inside a list of rows or cards does not.
INSTANTIATE_TEST_SUITE_P(
    Cut, ArenaAnswers,
    ::testing::Values(
        AnswerRow{"viewAsksNoPoints", presetFields, kCmdArenaView, viewBody().substr(0, 30), "",
                  [](ArenaSession& t) {
                      // The first player's level ends at byte 29 (1 + 4 + 5 + 4 + 4 + 7 + 4, a
                      // text being two length bytes and its characters), so 30 bytes stop inside
                      // the length of the second id.
                      EXPECT_EQ(arena()->getStage(), 3);
                      EXPECT_EQ(arena()->getRoleId1()->str(), "r-1");
                      EXPECT_EQ(arena()->getIsSignUp(), 1);
                      EXPECT_EQ(arena()->getArenaType(), 2);
                      EXPECT_EQ(t.pointRequests(), 0u);
                  }},
        AnswerRow{"viewWithoutItsKindAsksNoPoints", presetFields, kCmdArenaView,
                  viewBody().substr(0, viewBody().size() - 1), "",
                  [](ArenaSession& t) {
                      EXPECT_EQ(arena()->getArenaType(), 2);
                      // Just one byte of the last field is missing, and that is enough to hold
                      // back the request for the points.
                      EXPECT_EQ(t.pointRequests(), 0u);
                  }},
        AnswerRow{"pointsKeepTheCharm", presetFields, kCmdArenaCharm, Body().i32(120).i32(480).i32(60).i16(1), "",
                  [](ArenaSession&) {
                      // The fourth number has 2 of its 4 bytes. The three before it are stored at
                      // once, not held until the whole answer is read.
                      EXPECT_EQ(arena()->getCurScore(), 120);
                      EXPECT_EQ(arena()->getConvtCharm(), 60);
                      EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getCharm(), -1);
                  }},
        AnswerRow{"conversion", presetFields, kCmdArenaConvert, Body().i32(10), "",
                  [](ArenaSession&) {
                      EXPECT_EQ(arena()->getCurScore(), 10);
                      EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getCharm(), -1);
                  }},
        AnswerRow{"signUpViewBeforeItsKindKeepsTheTeam", presetFields, kCmdArenaSignUpView,
                  Body().i32(3).i32(8).i32(2).i32(16).u8(0), "",
                  [](ArenaSession&) {
                      // The flag was read as 0, which in a whole answer clears the team. Here the
                      // kind is missing, so the clearing is not reached and the team survives.
                      EXPECT_EQ(arena()->getPreScoreGold(), 16);
                      EXPECT_EQ(arena()->getIsSignUp(), 0);
                      EXPECT_EQ(arena()->getArenaType(), 2);
                      EXPECT_EQ(teamIds(), std::vector<std::string>{"pc-2"});
                      EXPECT_EQ(arena()->getArenaCardGroup()->getCount(), 4);
                  }},
        AnswerRow{"signUpViewBeforeTheTeamKeepsTheTeam", presetFields, kCmdArenaSignUpView,
                  Body().i32(3).i32(8).i32(2).i32(16).u8(1).u8(1).u8(2), "",
                  [](ArenaSession&) {
                      // The last byte is half of the two-byte card count. Without a count the old
                      // team is not touched.
                      EXPECT_EQ(teamIds(), std::vector<std::string>{"pc-2"});
                      EXPECT_EQ(arena()->getArenaCardGroup()->getCount(), 4);
                  }},
        AnswerRow{"signUpViewInsideTheTeamKeepsTheCardsBefore", presetFields, kCmdArenaSignUpView,
                  Body().i32(3).i32(8).i32(2).i32(16).u8(1).u8(1).i16(3).str("pc-1").str("pc-3").i16(9).raw("pc"),
                  kPostArenaSignUpView,
                  [](ArenaSession&) {
                      // The third id claims 9 characters and has 2. The two before it are kept,
                      // the count stays at the announced 3, and the notification still goes out.
                      EXPECT_EQ(teamIds(), (std::vector<std::string>{"pc-1", "pc-3"}));
                      EXPECT_EQ(arena()->getArenaCardGroup()->getCount(), 3);
                  }},
        AnswerRow{"signUpWithoutItsResultIsRefused", presetFields, kCmdArenaSignUp, "", "",
                  [](ArenaSession&) { EXPECT_EQ(arena()->getArenaType(), 2); }},
        AnswerRow{"chartsBeforeTheirCountKeepTheRows", presetFields, kCmdArenaCharts, Body().u8(2), "",
                  [](ArenaSession&) { EXPECT_EQ(arena()->getArenaCharts()->size(), 1u); }},
        AnswerRow{"chartsInsideARowKeepTheRowsBefore", presetFields, kCmdArenaCharts,
                  Body().i16(3).raw(arenaRankRow("a", 1, 900)).raw(arenaRankRow("b", 2, 850).substr(0, 9)),
                  kPostArenaCharts,
                  [](ArenaSession&) {
                      // The second row ends after 9 bytes. The preset row has been replaced by
                      // "a", and the player's own score, which would follow the list, is not read.
                      ASSERT_EQ(arena()->getArenaCharts()->size(), 1u);
                      EXPECT_EQ(arena()->getArenaCharts()->at<ArenaRank>(0)->getRoleId()->str(), "a");
                      EXPECT_EQ(arena()->getMSocre(), -1);
                  }},
        AnswerRow{"chartsBeforeTheOwnRank", presetFields, kCmdArenaCharts,
                  Body().raw(listOf({arenaRankRow("a", 1, 900)})).i32(410), "",
                  [](ArenaSession&) {
                      // The list is complete and so is the score, but the rank is missing. That is
                      // a cut in a fixed field, so nothing is posted although the rows are kept.
                      EXPECT_EQ(arena()->getArenaCharts()->size(), 1u);
                      EXPECT_EQ(arena()->getMSocre(), 410);
                      EXPECT_EQ(arena()->getMRank(), -1);
                  }},
        AnswerRow{"detailInsideItsNameKeepsThePicture", presetFields, kCmdArenaRoundDetail,
                  Body().i32(14).i16(8).raw("Opp"), "",
                  [](ArenaSession&) {
                      // The name claims 8 characters and has 3, so no part of it is stored. The
                      // preset card is gone even though the cut lies before the cards: the list is
                      // emptied early.
                      EXPECT_EQ(arena()->getDetailPic(), 14);
                      EXPECT_EQ(arena()->getDetailName()->str(), "");
                      EXPECT_TRUE(arena()->getDetailCardList()->empty());
                  }},
        AnswerRow{"detailInsideACardKeepsTheCardsBefore", presetFields, kCmdArenaRoundDetail,
                  // The first card whole, then 12 bytes of the second.
                  detailBody(2).substr(0, detailBody(1).size() - 16 + 12), kPostArenaRoundDetail,
                  [](ArenaSession&) {
                      // detailBody(1) without its 16 bytes of technology ends where the first card
                      // does, and "op-1" is as long as the ids in the two-card body, so the same
                      // length fits there. Twelve bytes more reach into the second card.
                      ASSERT_EQ(arena()->getDetailCardList()->size(), 1u);
                      EXPECT_EQ(arena()->getTechLevel4(), -1);
                  }},
        AnswerRow{"detailBeforeTheLastTechnology", presetFields, kCmdArenaRoundDetail,
                  detailBody(1).substr(0, detailBody(1).size() - 2), "",
                  [](ArenaSession&) {
                      EXPECT_EQ(arena()->getDetailCardList()->size(), 1u);
                      // The last technology has 2 of its 4 bytes. The third is stored, the fourth
                      // keeps its marker, and no notification follows.
                      EXPECT_EQ(arena()->getTechLevel3(), 5);
                      EXPECT_EQ(arena()->getTechLevel4(), -1);
                  }},
        AnswerRow{"knockoutBeforeItsCountKeepsEverything", presetFields, kCmdArenaRounds, "", "",
                  [](ArenaSession&) {
                      // No count at all is not a count of 0: the list and the counts stay and no
                      // alert is shown.
                      EXPECT_EQ(arena()->getRoundTeamList()->size(), 1u);
                      EXPECT_EQ(arena()->getWinNum16(), 9);
                      EXPECT_EQ(shownAlert(), "");
                  }},
        AnswerRow{"knockoutInsideAMatchCountsTheMatchesBefore", presetFields, kCmdArenaRounds,
                  Body().i16(4).raw(arenaMatchRow(2, "a", 3, "b", 1, "a")).raw(arenaMatchRow(1, "c", 1, "d", 3, "d").substr(0, 20)),
                  kPostArenaRounds,
                  [](ArenaSession&) {
                      // Four matches are announced and one is whole. It is counted in its round,
                      // after the preset counts 9 and 8 were dropped, which gives 0 and 1.
                      EXPECT_EQ(arena()->getRoundTeamList()->size(), 1u);
                      EXPECT_EQ(arena()->getWinNum16(), 0);
                      EXPECT_EQ(arena()->getWinNum8(), 1);
                  }},
        AnswerRow{"rewardsInsideTheSecondBlock", nullptr, kCmdArenaRewards,
                  rewardBlock(2, "Gold") + Body().i32(1).str("Famous 1").i16(40).raw("Fa").bytes(), "",
                  [](ArenaSession&) {
                      // Texts are stored one by one: the second block's first one is kept although
                      // the next claims 40 characters and has 2.
                      EXPECT_EQ(arena()->getGoldThirdReward()->str(), "Gold 3");
                      EXPECT_EQ(arena()->getFamousOneReward()->str(), "Famous 1");
                      EXPECT_EQ(arena()->getFamousTwoReward()->str(), "");
                  }},
        AnswerRow{"rowsBeforeTheirCount", nullptr, kCmdArenaReportRows, Body().u8(1), "",
                  [](ArenaSession&) { EXPECT_TRUE(arena()->getArenaReports()->empty()); }},
        AnswerRow{"rowsInsideARowKeepTheRowsBefore", nullptr, kCmdArenaReportRows,
                  Body().i16(2).raw(arenaRowOf(1, 10)).raw(arenaRowOf(2, 20).substr(0, 27)), kPostArenaReportRows,
                  [](ArenaSession&) { EXPECT_EQ(arena()->getArenaReports()->size(), 1u); }}),
    eng::test::RowName());

// --- answers with more to them than one table row ---------------------------------

class ArenaAnswerDetails : public ArenaSession, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// Uses a listener because the harness check compares names only, while this is about the value
// carried by the notification.
TEST_F(ArenaAnswerDetails, ConversionPostsTheCharmWhenAboveZeroElseZero)
{
    struct Listener : eng::Object {
        std::vector<long long> heard;
        bool init() { return true; }
        void hear(eng::Object* o)
        {
            auto* value = dynamic_cast<eng::Int*>(o);
            // -99 stands for a post without a number, so that it cannot pass for a posted 0.
            heard.push_back(value != nullptr ? value->value() : -99);
        }
    };
    eng::Ref<Listener> listener = eng::make<Listener>();
    eng::Notifications::shared().observe(listener.get(), &Listener::hear, kPostArenaCharmConverted);
    // Above zero the charm is passed on as it is; 0 and -4 both arrive as 0.
    for (int charm : {25, 0, -4}) ASSERT_TRUE(answer(kCmdArenaConvert, arenaPoints(1, 2, 3, charm)));
    // Detaches the listener before its reference goes out of scope, so that later posts do not
    // reach it.
    eng::Notifications::shared().forgetAll(listener.get());
    EXPECT_EQ(listener->heard, (std::vector<long long>{25, 0, 0}));
    // Only the posted value is held at zero; the model stores the last answer's -4 unchanged.
    EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getCharm(), -4);
}

// Report rows are added to those already held, in order of arrival, unlike the charts, the round's
// matches and the opponent's cards, which are replaced.
TEST_F(ArenaAnswerDetails, RowsOfTwoAnswersAreBothKept)
{
    ASSERT_TRUE(answer(kCmdArenaReportRows, listOf({arenaRowOf(1, 10), arenaRowOf(2, 20)})));
    ASSERT_TRUE(answer(kCmdArenaReportRows, listOf({arenaRowOf(3, 30)})));
    std::vector<int> rounds;
    for (eng::Object* row : *arena()->getArenaReports()) rounds.push_back(static_cast<ArenaReport*>(row)->getRound());
    EXPECT_EQ(rounds, (std::vector<int>{1, 2, 3}));
}

TEST_F(ArenaAnswerDetails, ViewThenPointsOpenTheHubOnce)
{
    // Registered before the view is pushed, so that the fake server replies by itself to the
    // request the view triggers.
    game.server().answer(kCmdArenaCharm, arenaPoints(120, 480, 60, 5));
    const std::size_t from = game.harness().posts().size();
    ASSERT_TRUE(answer(kCmdArenaView, viewBody()));
    // A second delivery is needed: the first brings the view, whose handling sends the request,
    // and this one brings the points.
    ASSERT_TRUE(game.deliver());
    // Exactly one: the view adds no post of its own to the one that comes with the points.
    EXPECT_EQ(postsOf(kPostArenaView, from), 1u);
    const auto asked = game.requestsOf(kCmdArenaCharm);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, std::string(Body().str("p-1")));
}

}  // namespace
