// The tower model in a session logged in against the fake game server: the
// tower list and its status rule, the pass push, the occupation outcome with
// the positions it fetches itself, the position names and the DLD fetch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/Tower.h"
#include "models/MusouModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameSession.h"
#include "tests/Classes/models/MusouTowers.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;

// Drives the tower model with answers pushed by the fake server, or with bodies handed straight to
// its parsers, and checks the stored state, the posts and the requests it sends back. SetUp logs
// in and configures four towers, which the list answer needs in order to build its tower objects.
// Tests on occupation must therefore process a tower list first and choose a tower from it,
// because the follow-up request names the chosen tower. The deliver calls hand over pushed
// answers, and flushRequests comes before any count of requests.
class MusouModelSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        eng::test::configureFourTowers();
    }
    // Counts only posts from index `from` on, so a test can take the size as a mark and ignore
    // what the login posted.
    std::size_t postsOf(const std::string& name, std::size_t from)
    {
        std::size_t count = 0;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) count += posts[k].name == name ? 1 : 0;
        return count;
    }
    // Reads the list in its stored order, so index 0 is expected to be tower 1.
    std::vector<int> statuses() const
    {
        std::vector<int> out;
        eng::List* towers = MusouModel::sharedMusouModel()->getTowerInfoList();
        for (std::size_t i = 0; i < towers->size(); ++i) out.push_back(towers->at<Tower>(i)->getTowerStatus());
        return out;
    }

    eng::test::GameSession game;
};

// --- the list answer and the status rule: a table -----------------------------
// Columns: the 450 body, then the statuses of towers 1 to 4 (−1 locked, 0
// open, 1 passed).

struct TowerListRow {
    std::string name;
    std::string body;
    std::vector<int> statuses;
};

class MusouTowerList : public MusouModelSession, public ::testing::WithParamInterface<TowerListRow> {};

TEST_P(MusouTowerList, BuildsEveryConfiguredTowerWithItsStatus)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    model->processTowerList(eng::Text::create(GetParam().body));
    EXPECT_EQ(statuses(), GetParam().statuses);
    ASSERT_EQ(model->getTowerInfoDict()->size(), 4u);
}

// A body holds a count, that many pairs of tower id and name, the last pass, the held tower and
// the held position. The last pass decides the statuses: 12 is the final pass of tower 1, so tower
// 1 is passed and tower 2 open; 32 opens tower 4, but 31 is only the first pass of tower 3 and
// leaves it open with tower 4 locked. With pass 0 tower 1 is open. Towers without a pair in the
// body are built all the same.
INSTANTIATE_TEST_SUITE_P(
    Answers, MusouTowerList,
    ::testing::Values(TowerListRow{"NoneSent", Body().i16(0).i32(0).i32(0).u8(0), {0, -1, -1, -1}},
                      TowerListRow{"FewerThanConfigured",
                                   Body().i16(2).i32(1).str("Cao").i32(2).str("").i32(12).i32(0).u8(0),
                                   {1, 0, -1, -1}},
                      TowerListRow{"LastPassOfTowerThree",
                                   Body().i16(3).i32(1).str("").i32(2).str("").i32(3).str("").i32(32).i32(0).u8(0),
                                   {1, 1, 1, 0}},
                      TowerListRow{"AnotherPassOfTowerThree",
                                   Body().i16(3).i32(1).str("").i32(2).str("").i32(3).str("").i32(31).i32(0).u8(0),
                                   {1, 1, 0, -1}}),
    eng::test::RowName());

TEST_F(MusouModelSession, APassPushWithATowersLastPassOpensTheNextAtOnce)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    // Pass 21 is the first of tower 2's two passes, so tower 2 starts open and tower 3 locked; the
    // push of 22 then completes tower 2.
    model->processTowerList(eng::Text::create(Body().i16(0).i32(21).i32(0).u8(0)));
    ASSERT_EQ(statuses(), (std::vector<int>{1, 0, -1, -1}));
    game.server().push(kCmdTowerPassed, Body().i32(22));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(model->getLastPassedId(), 22);
    EXPECT_EQ(model->getCurTowerPassId(), 22);
    EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 0, -1}));
}

// --- the occupation outcome ---------------------------------------------------
// Columns: the 470 answer, how many 474 requests it makes the model send.

struct OccupyRow {
    std::string name;
    std::string answer;
    std::size_t refreshes;
};

class MusouOccupyOutcome : public MusouModelSession, public ::testing::WithParamInterface<OccupyRow> {};

TEST_P(MusouOccupyOutcome, OnlyAWonPositionFetchesThePositions)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    model->processTowerList(eng::Text::create(Body().i16(0).i32(22).i32(0).u8(0)));
    // The chosen tower supplies the id 2 expected in the follow-up request's body.
    model->setChooseTower(model->getTowerInfoDict()->get<Tower>(2));
    game.server().push(kCmdTowerOccupy, GetParam().answer);
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(game.flushRequests());  // anything the answer made the model send has arrived
    const auto sent = game.requestsOf(kCmdTowerOccupyInfo);
    ASSERT_EQ(sent.size(), GetParam().refreshes);
    // The rows that expect no refresh have no element 0 to compare.
    if (!sent.empty()) EXPECT_EQ(sent[0].body, std::string(Body().str("p-1").i32(2)));
}

// Both bytes must be 1 before the positions are fetched. A body that ends after the first byte
// counts as not won.
INSTANTIATE_TEST_SUITE_P(Answers, MusouOccupyOutcome,
                         ::testing::Values(OccupyRow{"Won", Body().u8(1).u8(1), 1},
                                           OccupyRow{"NotTaken", Body().u8(1).u8(0), 0},
                                           OccupyRow{"Refused", Body().u8(0).u8(1), 0},
                                           OccupyRow{"CutAfterTheResult", Body().u8(1), 0}),
                         eng::test::RowName());

TEST_F(MusouModelSession, TheWonPositionsPostOnceAndASecondAnswerIsLeftToTheScreen)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    model->processTowerList(eng::Text::create(Body().i16(0).i32(32).i32(0).u8(0)));
    model->setChooseTower(model->getTowerInfoDict()->get<Tower>(3));
    // The answer is prepared before the result is pushed, because the model asks for the positions
    // as soon as it handles that result.
    game.server().answer(kCmdTowerOccupyInfo, eng::test::positionsBody({{"p-1", 1}, {"p-7", 3}}, 4000));
    // Taken after the setup, so only posts caused by the result and its follow-up are counted.
    const std::size_t mark = game.harness().posts().size();
    game.server().push(kCmdOccupyResult, Body().u8(1).u8(1));
    ASSERT_TRUE(game.deliver());  // 458
    ASSERT_TRUE(game.deliver());  // the 474 the model asked for
    EXPECT_EQ(postsOf(kPostTowerOccupied, mark), 1u);
    ASSERT_EQ(model->getMusouPlayerDict()->size(), 2u);
    EXPECT_EQ(model->getMusouPlayerDict()->get<MusouPlayer>(1)->getPlayerId()->str(), "p-1");
    // Each holder record built by positionsBody carries two cards.
    EXPECT_EQ(model->getMusouPlayerDict()->get<MusouPlayer>(3)->getMusouCardList()->size(), 2u);
    EXPECT_EQ(model->getAttackCD(), 4000);

    // The tower list screen's own 474: the model leaves it alone.
    game.server().push(kCmdTowerOccupyInfo, eng::test::positionsBody({}, 0));
    ASSERT_TRUE(game.deliver());
    // The model takes one positions answer for each request of its own. This second one changes
    // neither the post count nor the two stored holders, although its body is empty of holders.
    EXPECT_EQ(postsOf(kPostTowerOccupied, mark), 1u);
    EXPECT_EQ(model->getMusouPlayerDict()->size(), 2u);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdTowerOccupyInfo).size(), 1u);
}

TEST_F(MusouModelSession, PositionsReplaceEarlierOnesAndACutKeepsTheWholeHolders)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    // Both holders claim position 2. The dictionary is keyed by position, so the later record,
    // p-3, replaces p-2 and one entry is left.
    const std::string whole = eng::test::positionsBody({{"p-2", 2}, {"p-3", 2}}, 7);
    EXPECT_TRUE(model->processMusouPlayer(eng::Text::create(whole)));
    ASSERT_EQ(model->getMusouPlayerDict()->size(), 1u);
    EXPECT_EQ(model->getMusouPlayerDict()->get<MusouPlayer>(2)->getPlayerId()->str(), "p-3");

    // Ten bytes remove the four of the cool-down and the last six of p-3's record. Only p-2 is
    // still whole, so it now fills position 2, and the cool-down keeps the 7 from the earlier
    // body.
    const std::string cut = whole.substr(0, whole.size() - 10);
    EXPECT_FALSE(model->processMusouPlayer(eng::Text::create(cut)));
    ASSERT_EQ(model->getMusouPlayerDict()->size(), 1u);
    EXPECT_EQ(model->getMusouPlayerDict()->get<MusouPlayer>(2)->getPlayerId()->str(), "p-2");
    EXPECT_EQ(model->getAttackCD(), 7);
    EXPECT_FALSE(model->processMusouPlayer(nullptr));
}

TEST_F(MusouModelSession, PositionNamesGiveTheThirdForAnyOtherNumber)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    const std::string third = ConfigDataModel::shareConfigDataModel()->getText("text_info_41");
    // Numbers on both sides of the range 1 to 3 are tried, so neither 0 nor 4 may be treated as an
    // error or give an empty text.
    EXPECT_EQ(model->getMusouPosText(0), third);
    EXPECT_EQ(model->getMusouPosText(4), third);
    EXPECT_EQ(model->getMusouPosText(1), ConfigDataModel::shareConfigDataModel()->getText("text_info_39"));
    EXPECT_EQ(model->getMusouPosText(2), ConfigDataModel::shareConfigDataModel()->getText("text_info_40"));
}

TEST_F(MusouModelSession, TheDldListIsFetchedOnlyWhileEmpty)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    // True means a request was sent. Once the pushed answer has filled the list the same call
    // returns false, and the request count stays at 1.
    EXPECT_TRUE(model->lazyDldList());
    ASSERT_TRUE(game.waitForCommand(kCmdDldList));
    EXPECT_EQ(game.requestsOf(kCmdDldList)[0].body, std::string(Body().str("p-1")));
    game.server().push(kCmdDldList,
                       Body().i32(60).i16(1).i32(1).str("Lu").i32(7).i32(3).i32(2).str("d").i32(1).i32(9).str("tw"));
    ASSERT_TRUE(game.deliver());
    EXPECT_FALSE(model->lazyDldList());
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdDldList).size(), 1u);
}

}  // namespace
