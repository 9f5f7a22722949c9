// The event-mode services the battle and the hub use, in a session logged in
// against the fake game server: the defence result request (2005) and the
// defence model's lifetime, the tower list with its status rule, the
// position names, the DLD list answer and the removal of the entry won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "models/ConfigDataModel.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/NanbanModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Each test starts from a session that has already entered the game, so requests and posts from
// the login are on record before the test body runs.
class EventModes : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a session that
    // failed to log in.
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }
    // Searches the harness's log of posts. Pass the log's size taken before the action as `from`,
    // or a post made earlier can satisfy the check.
    bool posted(const std::string& name, std::size_t from = 0)
    {
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            if (posts[k].name == name) return true;
        }
        return false;
    }

    eng::test::GameSession game;
};

TEST_F(EventModes, TheDefenceResultSendsThePlayerIdAndTheResult)
{
    // Entering the game has already sent requests, so the wait below is for two more than this
    // number, not for two in total.
    const std::size_t before = game.server().requests().size();
    NanbanModel::sharedNanbanModel()->postBattleResult(1);
    NanbanModel::sharedNanbanModel()->postBattleResult(-2);
    ASSERT_TRUE(game.server().waitForRequests(before + 2));
    const auto sent = game.requestsOf(kCmdNanbanBattleResult);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, eng::test::FakeGameServer::frame(kCmdNanbanBattleResult, Body().str("p-1").i32(1)));
    // The frame spelled out byte by byte, as a check that does not rely on the helper used above.
    // The length field counts the whole frame, itself included: 4 + 2 + 5 + 4 = 15. The -2 travels
    // as a signed value, low byte first. The explicit size is needed because the literal contains
    // zero bytes.
    EXPECT_EQ(sent[1].bytes, std::string("\x0f\x00\x00\x00\xd5\x07\x03\x00p-1\xfe\xff\xff\xff", 15));
}

TEST_F(EventModes, TheDefenceModelOutlivesTheLogoutTheTowerModelDoesNot)
{
    NanbanModel* nanban = NanbanModel::sharedNanbanModel();
    nanban->setMonsterId(12);
    MusouModel* tower = MusouModel::sharedMusouModel();
    tower->setFightOccupyPos(2);
    FiveMonsterModel::sharedFiveMonsterModel()->setFiveStartTime(1700000000);
    // Confirms the value was really set, so the 0 read after the purge means a new model and not a
    // setter without effect.
    EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getFiveStartTime(), 1700000000);
    // The defence model must remain the same object with its monster id. The other two are fetched
    // again afterwards because pointers taken before the purge, such as `tower`, are no longer
    // valid.
    ModelRegistry::shared().purgeSession({});
    EXPECT_EQ(NanbanModel::sharedNanbanModel(), nanban);
    EXPECT_EQ(NanbanModel::sharedNanbanModel()->getMonsterId(), 12);
    EXPECT_EQ(MusouModel::sharedMusouModel()->getFightOccupyPos(), 0);
    EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getFiveStartTime(), 0);
}

// --- the tower list: a table ----------------------------------------------------
// Four configured towers 1 to 4; passes 31 (tower 3, the last) and 32 (tower
// 3, another type).

struct TowerListRow {
    std::string name;
    std::string body;
    std::vector<int> statuses;  // towers 1 to 4
    int curTowerPassId;
    int occupyPos;
    bool occupyTower;
};

// Runs the list answer against a small tower configuration of its own, so the expected statuses do
// not depend on the sample tables.
class TowerList : public EventModes, public ::testing::WithParamInterface<TowerListRow> {
protected:
    void SetUp() override
    {
        EventModes::SetUp();
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        // The login in the base SetUp comes first; its towers and passes are then cleared so that
        // only the rows added below exist.
        config->getTowerArr()->clear();
        config->getTowerDict()->clear();
        config->getTowerPassDict()->clear();
        for (int id = 1; id <= 4; ++id) {
            TowerData* row = TowerData::create();
            row->setTowerId(id);
            // The array and the dictionary share one row object, so both ways of looking up a
            // tower lead to the same data.
            config->getTowerArr()->push(row);
            config->getTowerDict()->set(id, row);
        }
        // Both passes belong to tower 3 and differ in type. With 31 current, tower 3 counts as
        // passed (1); with 32 it is still the open one (0).
        addPass(31, 3, 2);
        addPass(32, 3, 1);
    }
    static void addPass(int passId, int towerId, int type)
    {
        TowerPassData* pass = TowerPassData::create();
        pass->setPassId(passId);
        pass->setTowerId(towerId);
        pass->setPassType(type);
        ConfigDataModel::shareConfigDataModel()->getTowerPassDict()->set(passId, pass);
    }
};

TEST_P(TowerList, FillsTheUnsentTowersAndSetsEachStatus)
{
    const TowerListRow& row = GetParam();
    MusouModel* model = MusouModel::sharedMusouModel();
    model->processTowerList(eng::Text::create(row.body));
    // Fatal, because the loop indexes the list by the expected statuses. Their number is also the
    // expected list size, which is 1 for the cut answer.
    ASSERT_EQ(model->getTowerInfoList()->size(), row.statuses.size());
    for (std::size_t i = 0; i < row.statuses.size(); ++i) {
        auto* tower = model->getTowerInfoList()->at<Tower>(i);
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->getTowerStatus(), row.statuses[i]) << "tower " << i + 1;
        // List and dictionary must hold the same object, or a change made through one would not be
        // seen through the other.
        EXPECT_EQ(model->getTowerInfoDict()->get<Tower>(tower->getTowerId()), tower);
    }
    EXPECT_EQ(model->getCurTowerPassId(), row.curTowerPassId);
    EXPECT_EQ(model->getOccupyPos(), row.occupyPos);
    EXPECT_EQ(model->getOccupyTower() != nullptr, row.occupyTower);
}

// Status 1 is passed, 0 is open and -1 is locked. Pass 31 finishes tower 3, giving 1, 1, 1, 0;
// pass 32 leaves it open, giving 1, 1, 0, -1; with no pass only tower 1 is open. The position is
// an unsigned byte, so 200 stays 200. The occupied tower is found for id 2 but is null for 0 and
// 9, which no tower has.
INSTANTIATE_TEST_SUITE_P(
    Answers, TowerList,
    ::testing::Values(
        TowerListRow{"NoneSentNonePassed", Body().i16(0).i32(0).i32(0).u8(0), {0, -1, -1, -1}, 0, 0, false},
        TowerListRow{"LastPassOfTowerThree",
                     Body().i16(2).i32(1).str("Cao").i32(2).str("").i32(31).i32(2).u8(3),
                     {1, 1, 1, 0},
                     31,
                     3,
                     true},
        TowerListRow{"AnotherPassOfTowerThree", Body().i16(0).i32(32).i32(9).u8(200), {1, 1, 0, -1}, 32, 200, false},
        // The towers read whole stay; nothing after the cut is touched.
        TowerListRow{"CutInsideTheList", Body().i16(3).i32(1).str("Cao").i32(2), {-1}, 0, 0, false}),
    eng::test::RowName());

TEST_F(EventModes, TheKingsNameAndTheRowAreKept)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    model->processTowerList(eng::Text::create(Body().i16(1).i32(1).str("Cao").i32(0).i32(0).u8(0)));
    auto* first = model->getTowerInfoList()->at<Tower>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getKingPlayerName()->str(), "Cao");
    // Compares pointers: the tower refers to the configured row itself.
    EXPECT_EQ(first->getTowerData(), ConfigDataModel::shareConfigDataModel()->getTowerData(1));
}

TEST_F(EventModes, PositionNamesFallBackToTheThird)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    EXPECT_EQ(model->getMusouPosText(1), config->getText("text_info_39"));
    EXPECT_EQ(model->getMusouPosText(2), config->getText("text_info_40"));
    // 0 and 4 lie just outside the positions 1 to 3, and both get the third name, so a caller
    // receives a text even for a position out of range.
    EXPECT_EQ(model->getMusouPosText(0), config->getText("text_info_41"));
    EXPECT_EQ(model->getMusouPosText(4), config->getText("text_info_41"));
}

// --- the DLD list ---------------------------------------------------------------

std::string dldEntry(int id)
{
    // Most fields are derived from the id with different offsets, so a field read from the wrong
    // place shows: entry 2 has picture 702 and monster 5002.
    return Body()
        .i32(id)
        .str("Entry " + std::to_string(id))
        .i32(700 + id)
        .i32(10 * id)
        .i32(id)
        .str("desc")
        .i32(2)
        .i32(5000 + id)
        .str("tw " + std::to_string(id));
}

TEST_F(EventModes, TheDldAnswerFillsTheListAndAWonEntryLeavesIt)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    // Taken before the push, so only a post caused by this answer counts.
    const std::size_t mark = game.harness().posts().size();
    game.server().push(kCmdDldList, Body().i32(1800).i16(3).raw(dldEntry(1)).raw(dldEntry(2)).raw(dldEntry(3)));
    // The pushed answer reaches the model through this call, so the list must not be checked
    // before it.
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(posted(kPostDldList, mark));
    ASSERT_EQ(model->getDldList()->size(), 3u);
    EXPECT_EQ(model->getDldRefreshCD(), 1800);
    auto* second = model->getDldList()->at<DldInfo>(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getName()->str(), "Entry 2");
    EXPECT_EQ(second->getPic(), 702);
    EXPECT_EQ(second->getMonsterId(), 5002);
    EXPECT_EQ(second->getNameTw()->str(), "tw 2");

    // Without a current entry there is nothing to take out, so the call must leave all three in
    // place.
    model->refreshDldList();  // nothing fought yet
    EXPECT_EQ(model->getDldList()->size(), 3u);
    // Marks entry 2 as the one fought. The next refresh removes just that entry, and 1 and 3 keep
    // their order.
    model->setCurDldInfo(second);
    model->refreshDldList();
    ASSERT_EQ(model->getDldList()->size(), 2u);
    EXPECT_EQ(model->getDldList()->at<DldInfo>(0)->getId(), 1);
    EXPECT_EQ(model->getDldList()->at<DldInfo>(1)->getId(), 3);
    // The entry fought is retained by the model after it left the list.
    EXPECT_EQ(model->getCurDldInfo()->getId(), 2);
}

TEST_F(EventModes, ACutDldAnswerKeepsTheEntriesReadAndStillPosts)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    const std::string second = dldEntry(2);
    const std::size_t mark = game.harness().posts().size();
    // The count claims the largest i16, but only one whole entry follows. The second breaks off
    // after nine bytes: four of id, two of text length and three of the seven letters in "Entry
    // 2". Reading has to stop at the end of the data, whatever the count says.
    game.server().push(kCmdDldRefresh, Body().i32(60).i16(32767).raw(dldEntry(1)).raw(second.substr(0, 9)));
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(posted(kPostDldList, mark));
    ASSERT_EQ(model->getDldList()->size(), 1u);
    EXPECT_EQ(model->getDldList()->at<DldInfo>(0)->getId(), 1);
}

TEST(DldInfoRecord, ANewEntryIsEmpty)
{
    // The session is only constructed and never enters the game; creating an entry needs no login.
    eng::test::GameSession game(false);
    DldInfo* entry = DldInfo::create();
    // The name is null, not an empty text, until one is set, so code that reads a new entry has to
    // check it before use.
    EXPECT_EQ(entry->getName(), nullptr);
    EXPECT_EQ(entry->getId(), 0);
    EXPECT_EQ(entry->getMonsterId(), 0);
}

}  // namespace
