// The event modes' hooks of the battle, end to end over the loopback
// connection: a battle the server resumes (504) with the resume kind of a
// tower pass, a DLD fight or a Nanban defence sets the battle type and the
// mode's model from its resume data, the battle scene shows the mode's
// terrain (and no Nanban head without its monster row), and the result screen reports a defence (2005)
// and takes a won DLD fight off the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/ResultLayer.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "models/BattleModel.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/NanbanModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "support/TableTest.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

constexpr int kPass = 1;  // the first pass of the shipped tower table, of tower 1
constexpr int kDldId = 9;
constexpr int kDldMonster = 10;
constexpr int kNanbanMonster = 12;  // no row: the Nanban monster table ships empty
constexpr const char* kLayoutHead = "head_bg.png";

/// The campaign battle resumed at turn 2 with resume kind `mode` and data `a`, `b`.
std::string resumed(int mode, int a, int b)
{
    return Body()
        .raw(eng::test::campaignBattleStart())
        .i32(2)
        .raw(eng::test::battleResumeSide(1000, {"a1"}, {"a2"}, {}))
        .raw(eng::test::battleResumeSide(600, {"b1"}, {"b2"}, {}))
        .u8(mode)
        .i32(a)
        .i32(b)
        .i32(0);
}

class EventHooks;

// Columns: name; resume kind and its data; what the models must hold once
// the battle scene runs; the terrain the scene shows; the result the result screen is given and what it must do with
// it.
struct HookRow {
    std::string name;
    int mode;
    int a;
    int b;
    std::function<void(EventHooks&)> resumedState;
    std::string terrain;
    int result;
    std::function<void(EventHooks&)> afterResult;
};

void PrintTo(const HookRow& row, std::ostream* os)
{
    *os << row.name;
}

class EventHooks : public ::testing::TestWithParam<HookRow> {
public:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        // A listed DLD entry of the resumed fight's id, and a second one.
        MusouModel* tower = MusouModel::sharedMusouModel();
        for (int id : {kDldId, kDldId + 1}) {
            DldInfo* entry = DldInfo::create();
            entry->setId(id);
            entry->setMonsterId(kDldMonster);
            tower->getDldList()->push(entry);
        }
        BattleModel::shareBattleModel()->setBattleType(0);
        const HookRow& row = GetParam();
        scene = eng::test::pushBattle(game, kCmdBattleResume, resumed(row.mode, row.a, row.b));
        ASSERT_NE(scene, nullptr);
        screen = scene->getBattleLayer();
        ASSERT_NE(screen, nullptr);
    }

    eng::test::GameSession game;
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
};

void towerPass(EventHooks&)
{
    MusouModel* tower = MusouModel::sharedMusouModel();
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeTowerPass);
    EXPECT_EQ(tower->getCurTowerPassId(), kPass - 1);
    ASSERT_NE(tower->getFightTowerPass(), nullptr);
    EXPECT_EQ(tower->getFightTowerPass()->getPassId(), kPass);
    ASSERT_NE(tower->getFightTower(), nullptr);
    EXPECT_EQ(tower->getFightTower()->getTowerId(), tower->getFightTowerPass()->getTowerId());
    EXPECT_EQ(tower->getFightOccupyPos(), 0);
}

void dldFight(EventHooks&)
{
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeDld);
    DldInfo* entry = MusouModel::sharedMusouModel()->getCurDldInfo();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getId(), kDldId);
    EXPECT_EQ(entry->getMonsterId(), kDldMonster);
}

void nanbanDefence(EventHooks& t)
{
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeNanban);
    EXPECT_EQ(NanbanModel::sharedNanbanModel()->getMonsterId(), kNanbanMonster);
    EXPECT_EQ(t.screen->_oppAvatar->frameName(), kLayoutHead) << "no head without the monster's row";
}

/// The ids left on the DLD list.
std::vector<int> dldIds()
{
    std::vector<int> ids;
    for (eng::Object* entry : *MusouModel::sharedMusouModel()->getDldList())
        ids.push_back(static_cast<DldInfo*>(entry)->getId());
    return ids;
}

void nothingSent(EventHooks& t)
{
    ASSERT_TRUE(t.game.flushRequests());
    EXPECT_TRUE(t.game.requestsOf(kCmdNanbanBattleResult).empty());
    EXPECT_EQ(dldIds(), (std::vector<int>{kDldId, kDldId + 1}));
}

void wonDldLeavesTheList(EventHooks& t)
{
    ASSERT_TRUE(t.game.flushRequests());
    EXPECT_TRUE(t.game.requestsOf(kCmdNanbanBattleResult).empty());
    EXPECT_EQ(dldIds(), (std::vector<int>{kDldId + 1})) << "the listed entry of the resumed fight's id";
}

void defenceReported(EventHooks& t)
{
    ASSERT_TRUE(t.game.flushRequests());
    const auto sent = t.game.requestsOf(kCmdNanbanBattleResult);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Body().str("p-1").i32(2).bytes());
    EXPECT_EQ(dldIds(), (std::vector<int>{kDldId, kDldId + 1}));
}

TEST_P(EventHooks, TheResumeKindSetsTheModeAndTheResultReportsIt)
{
    const HookRow& row = GetParam();
    row.resumedState(*this);
    EXPECT_EQ(screen->_terrain->frameName(), row.terrain);
    ResultLayer* result = scene->getResultLayer();
    ASSERT_NE(result, nullptr);
    result->showResult(row.result);
    row.afterResult(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EventHooks,
    ::testing::Values(HookRow{"towerPass", 3, kPass, 0, towerPass, "terrain_02.png", 1, nothingSent},
                      HookRow{"dldWon", 4, kDldId, kDldMonster, dldFight, "terrain_06.png", 1, wonDldLeavesTheList},
                      HookRow{"dldLost", 4, kDldId, kDldMonster, dldFight, "terrain_06.png", 2, nothingSent},
                      HookRow{"nanbanWithoutAMonsterRow", 5, kNanbanMonster, 0, nanbanDefence, "", 2, defenceReported}),
    eng::test::RowName());

}  // namespace
