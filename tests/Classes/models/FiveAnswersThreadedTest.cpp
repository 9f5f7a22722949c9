// The tournament model's answers and pushes in a session logged in against
// the fake game server: each into its fields and notifications, the team
// list's paging, the knockout's loser marks, the second round's order, the
// team changes that speak only to the team screens, and cut bodies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"
#include "models/Five/FiveBattleInfo.h"
#include "models/Five/FiveRoundInfo.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;
using eng::test::listOf;

// The model is looked up again at each use instead of being kept in the fixture, so the helpers
// and tests work on whatever instance is shared at that moment.
FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// Builds one featured player in the order the view answer is read. The tests read back the byte 2
// as the evolve status, cnt as the count and the last number as that player's own worship time.
// The 12 and 40 only hold their places, so a change to them breaks no check.
std::string featuredRow(const std::string& id, int cnt)
{
    return Body().str(id).i32(12).u8(2).str("Player " + id).i32(40).i32(cnt).i32(1700000100);
}

// The card ids are derived from the member's id, so memberRow("a", 2) carries "a-card-1" and
// "a-card-2". With cards at 0 the loop adds nothing, but an empty list is still written, because
// the reader expects one at the end of the row. The 4 before that list is read back as the
// encourage value.
std::string memberRow(const std::string& id, int cards)
{
    std::vector<std::string> rows;
    for (int n = 1; n <= cards; ++n) {
        eng::test::CardRow card;
        card.playerCardId = id + "-card-" + std::to_string(n);
        rows.push_back(eng::test::cardRecord(card));
    }
    return Body().str(id).i32(7).u8(1).str("Member " + id).i32(33).i32(4).raw(listOf(rows));
}

// The id is written into the key as well, so a test can tell from the key alone which row it
// holds: id 219 gives "key219". Ids with the same number of digits give rows of the same length,
// which the cut team list test at the end of the file relies on.
std::string teamRow(int id)
{
    return Body().i32(id).str("desc").i32(3).str("key" + std::to_string(id)).i32(9).u8(1).i32(20).str("Team");
}

std::string round2Row(int id, int tag, int score)
{
    return Body().i32(id).i32(tag).i32(score).i32(5).i32(9).u8(0).i32(25).str("T" + std::to_string(id));
}

// The last number names the winning team by its id, not by its side. A winner of 0 matches neither
// team and stands for an undecided match, for which no loser is marked.
std::string matchRow(int att, int def, int winner)
{
    return Body().i32(1).i32(att).i32(2).u8(0).i32(30).i32(3).i32(def).i32(4).u8(1).i32(31).i32(1).i32(winner);
}

// Ids run on from first, so teamsOf(100, 60) holds 100 to 159. A team's id therefore tells its
// position within its page.
std::string teamsOf(int first, int count)
{
    std::vector<std::string> rows;
    for (int k = 0; k < count; ++k) rows.push_back(teamRow(first + k));
    return listOf(rows);
}

// The numbers after the list are, in order, the cost, the model's own worship time, the remaining
// count, the sign-up flag, the charm, its maximum and the match status. Player k gets a count of 3
// + k, so that the rows differ and a mix-up of rows shows.
std::string viewBody(int featured)
{
    std::vector<std::string> rows;
    for (int k = 0; k < featured; ++k) rows.push_back(featuredRow("f-" + std::to_string(k), 3 + k));
    return Body().raw(listOf(rows)).i32(15).i32(1700000200).i32(2).u8(1).i32(120).i32(300).i32(2);
}

// The member "m-1" is listed twice on purpose, once with a card and once without. That lets the
// test show that duplicates are kept on reading and that a removal takes one of them, not both.
std::string teamViewBody()
{
    eng::test::CardRow card;
    card.playerCardId = "pc-9";
    return Body()
        .u8(1)
        .i32(2)
        .i32(5)
        .raw(listOf({eng::test::cardRecord(card)}))
        .i32(44)
        .str("k44")
        .str("p-lead")
        .raw(listOf({memberRow("m-1", 1), memberRow("m-2", 0), memberRow("m-1", 0)}));
}

// The cast is unchecked, so the list must hold Fives objects and nothing else. The order of the
// list and its duplicates are preserved in the result.
std::vector<std::string> memberIds(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* object : *list) ids.push_back(static_cast<Fives*>(object)->getRoleID()->str());
    return ids;
}

// Holds the session and its helpers without deriving from a gtest class. This lets the plain
// fixture and the parameterised one below both inherit it, each adding its own gtest base.
class FiveSession {
public:
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        // The result is dropped: the call is made for its effect, so that the shared model has
        // been reached before the first answer is pushed.
        five();
    }
    // Pushes the body as if the server had sent it, with no request needed from the client, then
    // lets the session deliver it. The result must be checked, since the expectations after it
    // mean nothing if the answer never arrived.
    [[nodiscard]] bool answer(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    // Counts the posts of one name from index from onwards. Take from with postCount() just before
    // the step under test, or notifications of earlier steps, such as those of the login, are
    // counted too.
    std::size_t postsOf(const std::string& name, std::size_t from)
    {
        std::size_t n = 0;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k)
            if (posts[k].name == name) ++n;
        return n;
    }
    std::size_t postCount() { return game.harness().posts().size(); }
    // Gives an empty text when the main scene has no alert box, so a test can compare the result
    // directly. An open alert with an empty text looks the same from here.
    std::string shownAlert() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->_infoLabel->text() : std::string();
    }
    /// The team room as the main scene's current screen.
    void openTeamRoom()
    {
        auto* screen = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        ASSERT_NE(screen, nullptr);
        // The layer is changed through the current screen and the harness is then advanced, so
        // that the change has taken place before the model is asked. The check at the end matters
        // because the model's reaction to team changes depends on isInFiveLayer().
        screen->changeLayerWithAction("FiveMonsterReadyLayer", "fiveMonsterReadyLayer.ccbi");
        game.harness().advance(1.0);
        ASSERT_TRUE(FiveMonsterModel::isInFiveLayer());
    }

    eng::test::GameSession game;
};

class FiveAnswers : public FiveSession, public ::testing::Test {
protected:
    // A fatal assertion inside enter() only returns from enter(). The wrapper turns it into a
    // fatal failure of SetUp as well, so the test body does not run without a logged-in session.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(FiveAnswers, ViewFillsTheFeaturedPlayersAndCounters)
{
    // A stale entry is put in first. The size of 2 after the answer then shows that the list is
    // replaced; appending would give 3.
    five()->getFives()->push(Fives::create());
    const std::size_t from = postCount();
    ASSERT_TRUE(answer(kCmdFiveView, viewBody(2)));
    ASSERT_EQ(five()->getFives()->size(), 2u);
    auto* second = five()->getFives()->at<Fives>(1);
    EXPECT_EQ(second->getRoleID()->str(), "f-1");
    EXPECT_EQ(second->getEvolveStatus(), 2);
    EXPECT_EQ(second->getCnt(), 4);
    EXPECT_EQ(second->getTimeToWorship(), 1700000100);
    EXPECT_EQ(five()->getXyCost(), 15);
    EXPECT_EQ(five()->getTimeToWorship(), 1700000200);
    EXPECT_EQ(five()->getLastCnt(), 2);
    EXPECT_TRUE(five()->getHasSignUp());
    EXPECT_EQ(five()->getCharm(), 120);
    EXPECT_EQ(five()->getMaxCharm(), 300);
    EXPECT_EQ(five()->getFiveMatchStatus(), 2);
    EXPECT_EQ(postsOf(kPostFiveView, from), 1u);

    // A view with no featured players must still empty the list, not leave the two from the answer
    // before.
    ASSERT_TRUE(answer(kCmdFiveView, viewBody(0)));
    EXPECT_TRUE(five()->getFives()->empty());
}

TEST_F(FiveAnswers, TeamViewReplacesLineUpAndMembersThenPostsMembersBeforeView)
{
    five()->getTeamMate()->push(Fives::create());
    const std::size_t from = postCount();
    ASSERT_TRUE(answer(kCmdFiveApplyView, teamViewBody()));
    ASSERT_EQ(five()->getMyCards()->size(), 1u);
    EXPECT_EQ(five()->getTeamID(), 44);
    EXPECT_EQ(five()->getTeamKey()->str(), "k44");
    EXPECT_EQ(five()->getLeaderId()->str(), "p-lead");
    EXPECT_EQ(five()->getBestStatus(), 2);
    EXPECT_EQ(five()->getLastStatus(), 5);
    EXPECT_EQ(memberIds(five()->getTeamMate()), (std::vector<std::string>{"m-1", "m-2", "m-1"}));
    EXPECT_EQ(five()->getTeamMate()->at<Fives>(0)->getCardList()->size(), 1u);
    EXPECT_EQ(five()->getTeamMate()->at<Fives>(0)->getEncourage(), 4);
    const auto& posts = game.harness().posts();
    std::vector<std::string> five_posts;
    // Other notifications may come in between, so the two of interest are picked out and compared
    // as a sequence. This checks their order and that each was posted once.
    for (std::size_t k = from; k < posts.size(); ++k)
        if (posts[k].name == kPostFiveTeamMates || posts[k].name == kPostFiveView) five_posts.push_back(posts[k].name);
    EXPECT_EQ(five_posts, (std::vector<std::string>{kPostFiveTeamMates, kPostFiveView}));

    // A removal takes only the first member of that id; an unknown id changes nothing.
    std::size_t mark = postCount();
    ASSERT_TRUE(answer(kCmdFiveKickOther, Body().str("nobody")));
    EXPECT_EQ(five()->getTeamMate()->size(), 3u);
    EXPECT_EQ(postsOf(kPostFiveTeamMates, mark), 0u);
    ASSERT_TRUE(answer(kCmdFiveKickOther, Body().str("m-1")));
    EXPECT_EQ(memberIds(five()->getTeamMate()), (std::vector<std::string>{"m-2", "m-1"}));
    // The mark was taken before both removals, so this one post belongs to the known id and the
    // unknown one added none.
    EXPECT_EQ(postsOf(kPostFiveTeamMates, mark), 1u);
}

TEST_F(FiveAnswers, TeamListPagesAppendUntilTheListIsAskedAfresh)
{
    // The first page takes keys 0 to 59 and the second continues at 60. Key 59 is thus team 159,
    // key 60 is team 200 and key 79 is team 219, for a total of 60 + 20 = 80.
    ASSERT_TRUE(answer(kCmdFiveTeamList, teamsOf(100, 60)));
    ASSERT_TRUE(answer(kCmdFiveTeamList, teamsOf(200, 20)));
    EXPECT_EQ(five()->getMaxTeamCnt(), 80);
    EXPECT_EQ(five()->getTeamDict()->get<FiveTeam>(59)->getId(), 159);
    EXPECT_EQ(five()->getTeamDict()->get<FiveTeam>(60)->getId(), 200);
    EXPECT_EQ(five()->getTeamDict()->get<FiveTeam>(79)->getKey()->str(), "key219");

    // Asking afresh clears the count and the teams at once, before any answer. Without that the
    // next page would be appended at key 80 instead of starting at key 0 again.
    five()->FiveTeamList();
    EXPECT_EQ(five()->getMaxTeamCnt(), 0);
    EXPECT_TRUE(five()->getTeamDict()->empty());
    ASSERT_TRUE(game.waitForCommand(kCmdFiveTeamList));
    EXPECT_EQ(game.requestsOf(kCmdFiveTeamList).back().body, Body().str("p-1").i32(0).i32(60).bytes());
    ASSERT_TRUE(answer(kCmdFiveTeamList, teamsOf(300, 2)));
    EXPECT_EQ(five()->getTeamDict()->get<FiveTeam>(0)->getId(), 300);
}

TEST_F(FiveAnswers, SearchWithoutATeamEmptiesTheResultAndPostsNothing)
{
    // The leading byte says whether a team follows. The first answer fills the result so that the
    // second, with 0 and no team, has something to empty.
    ASSERT_TRUE(answer(kCmdFiveSearch, Body().u8(1).raw(teamRow(8))));
    ASSERT_EQ(five()->getTeamSearchList()->size(), 1u);
    const std::size_t from = postCount();
    ASSERT_TRUE(answer(kCmdFiveSearch, Body().u8(0)));
    EXPECT_TRUE(five()->getTeamSearchList()->empty());
    EXPECT_EQ(postsOf(kPostFiveSearch, from), 0u);
}

TEST_F(FiveAnswers, TeamInfoFillsTheCurrentTeamAndIgnoresAnAnswerWithoutOne)
{
    // No current team has been set by the test yet, so the members have nowhere to go. The step
    // checks that such an answer is still delivered.
    ASSERT_TRUE(answer(kCmdFiveTeamInfo, Body().u8(1).i32(0).raw(listOf({memberRow("x", 0)}))));
    FiveTeam* team = FiveTeam::create();
    team->getFives()->push(Fives::create());
    five()->setCurTeam(team);
    ASSERT_TRUE(answer(kCmdFiveTeamInfo, Body().u8(0)));
    EXPECT_TRUE(team->getFives()->empty());
    // The support variant of the command fills the same current team as the plain one, with the
    // members in the order sent.
    ASSERT_TRUE(
        answer(kCmdFiveSupportTeamInfo, Body().u8(1).i32(9).raw(listOf({memberRow("a", 2), memberRow("b", 0)}))));
    EXPECT_EQ(memberIds(team->getFives()), (std::vector<std::string>{"a", "b"}));

    // The request takes no arguments: it reads the id and key from the current team, so both are
    // set just before the call and looked for in its body.
    team->setId(12);
    team->setKey(eng::Text::create("k12"));
    five()->FiveTeamInfo();
    ASSERT_TRUE(game.waitForCommand(kCmdFiveTeamInfo));
    EXPECT_EQ(game.requestsOf(kCmdFiveTeamInfo).back().body, Body().str("p-1").i32(12).str("k12").bytes());
}

TEST_F(FiveAnswers, KnockoutMarksALoserInEveryMatchThatHoldsIt)
{
    // Team 7 wins match 0 and loses match 8, with seven undecided matches between. The loser's
    // mark goes on both of its entries, so match 0 ends with both sides marked: team 3 for losing
    // there, team 7 for losing later. Team 9 has lost nothing and stays unmarked.
    std::vector<std::string> matches;
    matches.push_back(matchRow(7, 3, 7));  // team 7 beats team 3
    for (int k = 1; k < 8; ++k) matches.push_back(matchRow(20 + k, 40 + k, 0));
    matches.push_back(matchRow(9, 7, 9));  // then loses to team 9
    const std::size_t from = postCount();
    ASSERT_TRUE(answer(kCmdFiveRound3, Body().raw(listOf(matches)).u8(1)));
    eng::List* list = five()->getRound3eamList();
    ASSERT_EQ(list->size(), 9u);
    auto* first = list->at<FiveBattleInfo>(0);
    auto* last = list->at<FiveBattleInfo>(8);
    EXPECT_TRUE(first->getIsAttLose());
    EXPECT_TRUE(first->getIsDefLose());
    EXPECT_TRUE(last->getIsDefLose());
    EXPECT_FALSE(last->getIsAttLose());
    EXPECT_FALSE(list->at<FiveBattleInfo>(1)->getIsAttLose());
    EXPECT_TRUE(five()->getHasSupport());
    EXPECT_EQ(postsOf(kPostFiveRound3, from), 1u);
}

TEST_F(FiveAnswers, SecondRoundSortsByGroupThenScoreFromTheHighest)
{
    // Group 0 comes before group 1 whatever the scores: team 2 with 2 points stands ahead of team
    // 1 with 5. Inside group 0 the 9 points of team 3 go before the 2 of team 2.
    ASSERT_TRUE(
        answer(kCmdFiveRound2, Body().raw(listOf({round2Row(1, 1, 5), round2Row(2, 0, 2), round2Row(3, 0, 9)})).u8(0)));
    std::vector<int> ids;
    for (eng::Object* team : *five()->getRound2TeamList()) ids.push_back(static_cast<FiveTeam*>(team)->getId());
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(five()->getHasSupport());
}

TEST_F(FiveAnswers, FirstRoundKeepsTheStandingAndBothWinners)
{
    const std::string round = Body().i32(1).i32(4).i32(80).i32(3).i32(1700000000).i32(1700003600);
    const std::string winners = listOf({memberRow("w-1", 0), memberRow("w-2", 0)});
    // Two winner lists follow the rounds, one for each team. The second is empty here, and the
    // second team must still exist, only without members.
    ASSERT_TRUE(answer(kCmdFiveRound1, Body().i32(55).i32(6).raw(listOf({round})).raw(winners).raw(listOf({}))));
    EXPECT_EQ(five()->getTeamID(), 55);
    EXPECT_EQ(five()->getTeamRank(), 6);
    ASSERT_EQ(five()->getRoundList()->size(), 1u);
    EXPECT_EQ(five()->getRoundList()->at<FiveRoundInfo>(0)->getTimeEnd(), 1700003600);
    EXPECT_EQ(memberIds(five()->getFirstTeam()->getFives()), (std::vector<std::string>{"w-1", "w-2"}));
    EXPECT_TRUE(five()->getSecondTeam()->getFives()->empty());
}

TEST_F(FiveAnswers, TeamChangesSpeakOnlyToTheTeamScreens)
{
    ASSERT_TRUE(answer(kCmdFiveApplyView, teamViewBody()));
    // The view's "got66" takes the hub on to the tournament's entry screen.
    ASSERT_NE(eng::test::arriveAt<FiveMonsterMainLayer>(game.harness(), "the tournament's entry screen"), nullptr);
    // Away from them (the entry screen): the old team stays, the
    // tournament's end shows nothing, an accepted application asks for
    // nothing.
    std::size_t from = postCount();
    ASSERT_TRUE(answer(kCmdFiveBeKick, ""));
    EXPECT_EQ(five()->getTeamID(), 44);
    EXPECT_EQ(postsOf(kPostFiveTeamMates, from), 1u);
    ASSERT_TRUE(answer(kCmdFiveEnd, ""));
    EXPECT_EQ(five()->getFiveMatchStatus(), FiveMonsterModel::kNoTournament);
    EXPECT_EQ(shownAlert(), "");
    // Nothing is checked right here. That this application asked for nothing shows at the end of
    // the test, where the requests are counted.
    ASSERT_TRUE(answer(kCmdFiveApplyPass, Body().u8(1)));

    // In the team room: the removal is told and the team cleared; an
    // accepted application is told and the team asked for again.
    ASSERT_NO_FATAL_FAILURE(openTeamRoom());
    ASSERT_TRUE(answer(kCmdFiveBeKick, ""));
    EXPECT_EQ(shownAlert(), ConfigDataModel::shareConfigDataModel()->getAlertInfo(
                                ConfigDataModel::shareConfigDataModel()->getText("alert_info_113")));
    EXPECT_EQ(five()->getTeamID(), 0);
    EXPECT_TRUE(five()->getTeamMate()->empty());
    EXPECT_EQ(five()->getTeamKey()->str(), "");
    ASSERT_TRUE(answer(kCmdFiveApplyPass, Body().u8(1)));
    ASSERT_TRUE(game.waitForCommand(kCmdFiveApplyView));
    // The count covers the whole session, so a request sent by the earlier application, away from
    // the team room, would make it 2.
    EXPECT_EQ(game.requestsOf(kCmdFiveApplyView).size(), 1u);
}

TEST_F(FiveAnswers, SignUpPushAndShopList)
{
    ASSERT_TRUE(answer(kCmdFiveTeamApply, Body().u8(0)));
    EXPECT_FALSE(five()->getHasSignUp());
    ASSERT_TRUE(answer(kCmdFiveTeamApply, Body().u8(1)));
    EXPECT_TRUE(five()->getHasSignUp());
    const std::string item = Body().i32(3).str("Goods").str("desc").i32(50).u8(1).i32(0).str("pic").u8(2).i32(4);
    // The same item is sent twice and both copies are kept, so the list is not reduced by id.
    ASSERT_TRUE(answer(kCmdFiveShopList, listOf({item, item})));
    EXPECT_EQ(five()->getShopList()->size(), 2u);
    ASSERT_TRUE(answer(kCmdFiveApplyList, listOf({memberRow("ap", 0)})));
    EXPECT_EQ(memberIds(five()->getApplyList()), (std::vector<std::string>{"ap"}));
}

// Cut bodies: the fields read whole are kept and nothing is posted.
struct CutRow {
    std::string name;
    short command;
    std::string body;
    // The notification that the whole body would have led to and that must stay away when the body
    // is cut.
    std::string post;
};

class FiveCuts : public FiveSession, public ::testing::TestWithParam<CutRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveCuts, PostNothing)
{
    const CutRow& row = GetParam();
    const std::size_t from = postCount();
    // Delivery itself still succeeds with a cut body; the sign of the cut is the notification that
    // does not come.
    ASSERT_TRUE(answer(row.command, row.body));
    EXPECT_EQ(postsOf(row.post, from), 0u);
}

// Some rows cut a whole body by length, others are built short. "round2" has its full list but
// lacks the flag after it, "round3" announces two matches and carries one, and "shop" announces
// one item and stops after its first number.
INSTANTIATE_TEST_SUITE_P(
    Five, FiveCuts,
    ::testing::Values(CutRow{"viewInItsCounters", kCmdFiveView, viewBody(1).substr(0, 60), kPostFiveView},
                      CutRow{"viewInItsList", kCmdFiveView, viewBody(3).substr(0, 20), kPostFiveView},
                      CutRow{"teamView", kCmdFiveApplyView, teamViewBody().substr(0, 40), kPostFiveTeamMates},
                      CutRow{"teamList", kCmdFiveTeamList, teamsOf(1, 3).substr(0, 50), kPostFiveTeamList},
                      CutRow{"round2", kCmdFiveRound2, listOf({round2Row(1, 0, 1)}), kPostFiveRound2},
                      CutRow{"round3", kCmdFiveRound3, Body().i16(2).raw(matchRow(1, 2, 0)), kPostFiveRound3},
                      CutRow{"shop", kCmdFiveShopList, Body().i16(1).i32(3), kPostFiveShopList}),
    eng::test::RowName());

TEST_F(FiveAnswers, ACutTeamListKeepsTheTeamsBeforeTheCut)
{
    // The cut falls after the 2 bytes of the list's count, two whole teams and 5 bytes of the
    // third, which is its 4-byte id and one byte more. The count still says 3, but just the two
    // complete teams are kept.
    ASSERT_TRUE(answer(kCmdFiveTeamList, teamsOf(1, 3).substr(0, 2 + 2 * teamRow(1).size() + 5)));
    EXPECT_EQ(five()->getMaxTeamCnt(), 2);
}

}  // namespace
