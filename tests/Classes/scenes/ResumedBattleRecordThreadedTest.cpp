// A battle left unfinished, resumed on a fresh login over the loopback
// connection: the hub offers it, OK asks for it (504), and the battle record
// of the answer is read by its own type byte, since the resume kind that
// names the mode comes only after the participants. A defence record
// (type 15) carries each side's starting HP after its full HP and is read
// whole; a record of another kind resumed after a defence was fought in the same
// session (a tower pass) is read without that field. The battle then plays to its result,
// and the defence reports it (2005).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardNode.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/BattleRecords.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;

constexpr int kNanbanMonster = 12;
constexpr int kTowerPass = 1;  // the first pass of the shipped tower table
constexpr int kWon = 1;

/// A participant of level 12: full HP, then, in a defence record, the HP it
/// starts with.
std::string participant(const std::string& id, const std::string& name, int fullHp, int startHp, bool defence)
{
    Body b;
    b.u8(1).str(id).str(name).i32(12).i32(fullHp);
    if (defence) b.i32(startHp);
    return b;
}

/// Answer 504 of battle "battle-1" at turn 3: the record of `recordType`
/// ("p-1" with a1 to a3 against "rebel" with b1 and b2), a1 and b1 on the
/// tables, a2, a3 and b2 in hand, then the resume kind and its data.
std::string resumeAnswer(int recordType, int kind, int a, int b)
{
    const bool defence = recordType == BattleModel::kBattleTypeNanban;
    return Body()
        .str("battle-1")
        .str("dropped")
        .u8(static_cast<unsigned char>(recordType))
        .raw(participant("p-1", "Liu Bei", 2000, 1500, defence))
        .raw(eng::test::battleCardGroup(1, {"a1", "a2", "a3"}))
        .raw(participant("rebel", "Zhang Jiao", 900, 300, defence))
        .raw(eng::test::battleCardGroup(2, {"b1", "b2"}))
        .i32(3)
        .raw(eng::test::battleResumeSide(1500, {"a1"}, {"a2", "a3"}, {}))
        .raw(eng::test::battleResumeSide(300, {"b1"}, {"b2"}, {}))
        .u8(static_cast<unsigned char>(kind))
        .i32(a)
        .i32(b)
        .i32(1);
}

// Columns: name; the battle type left from the session's last battle; the
// record's type; the resume kind and its data; the battle type the resume
// sets; the 2005 reports the result must send.
struct ResumeRow {
    std::string name;
    int staleType;
    int recordType;
    int kind;
    int a;
    int b;
    int resumedType;
    std::vector<std::string> reports;
};

void PrintTo(const ResumeRow& row, std::ostream* os)
{
    *os << row.name;
}

class ResumedBattleRecord : public ::testing::TestWithParam<ResumeRow> {
protected:
    /// Logs in with the battle left open, takes the hub's offer and steps
    /// until the resumed battle is on screen.
    void SetUp() override
    {
        const ResumeRow& row = GetParam();
        eng::test::RoleRow role;
        role.lastBattleId = "battle-1";
        ASSERT_TRUE(game.enterGame(role));
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        BattleModel::shareBattleModel()->setBattleType(row.staleType);
        game.server().answer(kCmdBattleResume, resumeAnswer(row.recordType, row.kind, row.a, row.b));
        ASSERT_TRUE(eng::test::stepUntil(h, [] {
            return eng::test::mainScene() != nullptr &&
                   eng::test::mainScene()->childByTag(BaseController::kAlertTag) != nullptr;
        })) << "the hub offers the battle left open";
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        h.step(h.tapNode(ok));
        ASSERT_TRUE(game.deliver());
        ASSERT_TRUE(eng::test::stepUntil(h, [this] {
            scene = BattleController::sharedBattleController();
            return scene != nullptr && h.runningScene() == scene;
        })) << "the resumed battle came on screen";
        screen = scene->getBattleLayer();
        ASSERT_NE(screen, nullptr);
        BattleTalkLayer* talk = scene->getTalkLayer();
        for (int taps = 0; taps < 5 && talk->isVisible(); ++taps) h.step(h.tap(160, 240));
        h.advance(0.5);
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
};

TEST_P(ResumedBattleRecord, IsReadWholeByItsOwnTypeAndPlaysToItsResult)
{
    const ResumeRow& row = GetParam();
    BattleModel* model = BattleModel::shareBattleModel();
    EXPECT_EQ(model->getBattleType(), row.resumedType);
    Battle* battle = model->getBattle();
    EXPECT_EQ(battle->getBattleId()->str(), "battle-1");
    Player* own = battle->getDownPlayer();
    Player* opponent = battle->getUpPlayer();
    EXPECT_EQ(own->getPlayerName()->str(), "Liu Bei");
    EXPECT_EQ(opponent->getPlayerName()->str(), "Zhang Jiao");
    EXPECT_EQ(own->getHp(), 2000);
    EXPECT_EQ(opponent->getHp(), 900);
    EXPECT_EQ(own->getCurHp(), 1500);
    EXPECT_EQ(opponent->getCurHp(), 300);
    EXPECT_EQ(battle->getBattleCardList()->size(), 5u) << "both card groups read";
    EXPECT_EQ(battle->getTurn(), 3);
    EXPECT_EQ(screen->getMyTableCardNode()->getTableCardList()->size(), 1u);
    EXPECT_EQ(screen->getOppTableCardNode()->getTableCardList()->size(), 1u);
    EXPECT_EQ(screen->getMyHandCardList()->size(), 2u);
    if (row.kind == 5) EXPECT_EQ(NanbanModel::sharedNanbanModel()->getMonsterId(), kNanbanMonster);

    // The own next turn takes the opponent's last 300 HP.
    game.server().answer(kCmdBattleTurn, eng::test::firstTurnWin("a1", 300));
    h.step(h.tapNode(screen->_nextTurnMenuItem));
    ASSERT_TRUE(game.deliver());
    ResultLayer* result = scene->getResultLayer();
    ASSERT_TRUE(eng::test::stepUntil(h, [result] { return result->isVisible(); }));
    EXPECT_EQ(battle->getBattleResult(), kWon);
    ASSERT_TRUE(game.flushRequests());
    ASSERT_EQ(game.requestsOf(kCmdBattleTurn).size(), 1u);
    std::vector<std::string> reports;
    for (const eng::test::ReceivedRequest& request : game.requestsOf(kCmdNanbanBattleResult))
        reports.push_back(request.body);
    EXPECT_EQ(reports, row.reports);
}

INSTANTIATE_TEST_SUITE_P(Records, ResumedBattleRecord,
                         ::testing::Values(ResumeRow{"defenceAfterACampaignBattle",
                                                     BattleModel::kBattleTypeStage,
                                                     BattleModel::kBattleTypeNanban,
                                                     5,
                                                     kNanbanMonster,
                                                     0,
                                                     BattleModel::kBattleTypeNanban,
                                                     {Body().str("p-1").i32(kWon).bytes()}},
                                           ResumeRow{"defenceOnAFreshProcess",
                                                     0,
                                                     BattleModel::kBattleTypeNanban,
                                                     5,
                                                     kNanbanMonster,
                                                     0,
                                                     BattleModel::kBattleTypeNanban,
                                                     {Body().str("p-1").i32(kWon).bytes()}},
                                           ResumeRow{"towerPassAfterADefence",
                                                     BattleModel::kBattleTypeNanban,
                                                     BattleModel::kBattleTypeTowerPass,
                                                     3,
                                                     kTowerPass,
                                                     0,
                                                     BattleModel::kBattleTypeTowerPass,
                                                     {}}),
                         eng::test::RowName());

}  // namespace
