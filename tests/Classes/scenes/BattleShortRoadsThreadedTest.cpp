// The battle's shorter roads end to end over the loopback connection: a
// skip, a battle the server played to its end by itself (503), a resumed
// battle (504), an empty turn answer followed by pushed turns (502), and a
// reconnect that finds a battle left on the server. Each row starts its
// battle from the fake game server, drives the real screen through the
// frame loop on the stepped clock, and is checked by the requests the
// server received in exact bytes and by what the screen shows at the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BattleController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/GameConstants.h"

namespace {

using eng::test::BattleTurnRow;
using eng::test::Body;

constexpr int kLevel = 101;
constexpr int kWon = 1;

/// A turn pair that goes on.
std::vector<BattleTurnRow> pairOf(int number)
{
    return {eng::test::battleTurnOf(number), eng::test::battleTurnOf(number)};
}

/// The battle of campaignBattleStart resumed at turn 4 of campaign level
/// 101 (mode 1), the own side at 1100 hit points: a1 on the
/// own table, a2 and a3 in hand; b1 on the opponent's table, b2 in hand.
std::string resumedBattle()
{
    return Body()
        .raw(eng::test::campaignBattleStart())
        .i32(4)
        .raw(eng::test::battleResumeSide(1100, {"a1"}, {"a2", "a3"}, {}))
        .raw(eng::test::battleResumeSide(600, {"b1"}, {"b2"}, {}))
        .u8(1)
        .i32(1)
        .i32(kLevel)
        .i32(1);
}

class ShortRoads;

// Columns: name; the battle type the screens set before the start; the
// start's command and body; the role's VIP level; what the row does on the
// open screen; the turn and skip requests the server must have received,
// in exact bodies; the result the screen shows at the end (0: none); the
// turn number it shows.
struct RoadRow {
    std::string name;
    int battleType;
    short startCommand;
    std::string startBody;
    int vipLevel;
    std::function<void(ShortRoads&)> drive;
    std::vector<std::string> turnRequests;
    std::vector<std::string> skipRequests;
    int result;
    std::string turnShown;
};

void PrintTo(const RoadRow& row, std::ostream* os)
{
    *os << row.name;
}

class ShortRoads : public ::testing::TestWithParam<RoadRow> {
public:
    /// The role entered, the battle started by the server, the screen up
    /// with any opening talk tapped away.
    void SetUp() override
    {
        const RoadRow& row = GetParam();
        eng::test::RoleRow role;
        role.vipLevel = row.vipLevel;
        ASSERT_TRUE(game.enterGame(role));
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        Level* level = StageModel::sharedStageModel()->getCurLevel();
        ASSERT_NE(level, nullptr);
        level->setLevelId(kLevel);
        level->setLevelStatus(0);
        BattleModel::shareBattleModel()->setBattleType(row.battleType);
        scene = eng::test::pushBattle(game, row.startCommand, row.startBody);
        ASSERT_NE(scene, nullptr);
        screen = scene->getBattleLayer();
        ASSERT_NE(screen, nullptr);
        BattleTalkLayer* talk = scene->getTalkLayer();
        for (int taps = 0; taps < 5 && talk->isVisible(); ++taps) h.step(h.tap(160, 240));
        h.advance(0.5);
        ASSERT_FALSE(talk->isVisible());
    }

    /// Steps until a turn list has been played to its end.
    [[nodiscard]] bool playedToTheEnd()
    {
        return eng::test::stepUntil(h, [this] { return scene->getIsStarted() && scene->getIsFinished(); });
    }
    /// Steps until the result screen shows.
    [[nodiscard]] bool resultShown()
    {
        ResultLayer* result = scene->getResultLayer();
        return eng::test::stepUntil(h, [result] { return result->isVisible(); });
    }
    /// Keeps the bodies of the turn and skip requests the server received,
    /// once every request sent so far has arrived (a heartbeat after them).
    void takeRequests()
    {
        requestsTaken = true;
        ASSERT_TRUE(game.flushRequests());
        for (const eng::test::ReceivedRequest& request : game.requestsOf(kCmdBattleTurn))
            turnsSent.push_back(request.body);
        for (const eng::test::ReceivedRequest& request : game.requestsOf(kCmdBattleResult))
            skipsSent.push_back(request.body);
    }
    /// The sample cards wait turns before they may be played: these are ready.
    void readyHand()
    {
        for (eng::Object* entry : *screen->getMyHandCardList())
            static_cast<CardNode*>(entry)->getCard()->setCurCdTurn(0);
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
    bool requestsTaken = false;
    std::vector<std::string> turnsSent;
    std::vector<std::string> skipsSent;
};

void skipToTheEnd(ShortRoads& t)
{
    t.game.server().answer(kCmdBattleResult, eng::test::battleSkipAnswer(kWon));
    // A VIP player past the tutorial may skip a campaign battle.
    ASSERT_TRUE(t.screen->getIsSkipEnabled());
    t.h.step(t.h.tapNode(t.screen->_skipMenuItem));
    EXPECT_TRUE(t.screen->getIsSkipping());
    ASSERT_TRUE(t.resultShown());
    EXPECT_FALSE(t.scene->getIsStarted()) << "nothing was played back";
}

void skipDuringThePlayback(ShortRoads& t)
{
    t.game.server().answer(kCmdBattleTurn, eng::test::battleTurnAnswer(pairOf(1)));
    t.game.server().answer(kCmdBattleResult, eng::test::battleSkipAnswer(kWon));
    t.h.step(t.h.tapNode(t.screen->_nextTurnMenuItem));
    ASSERT_TRUE(eng::test::stepUntil(t.h, [&t] { return t.scene->getIsStarted(); }));
    ASSERT_FALSE(t.scene->getIsPlayerTurnDone());
    t.h.step(t.h.tapNode(t.screen->_skipMenuItem));
    ASSERT_TRUE(t.resultShown());
    // The chain was stopped: the pair never finished.
    t.h.advance(3.0);
    EXPECT_FALSE(t.scene->getIsPlayerTurnDone());
    EXPECT_FALSE(BattleModel::shareBattleModel()->getBattle()->getIsPlaying());
}

void playTheStoredBattle(ShortRoads& t)
{
    // The screen plays the stored turns by itself, in automatic play.
    ASSERT_TRUE(t.resultShown());
    EXPECT_TRUE(t.screen->getIsAutoMode());
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleTurnList()->size(), 3u);
}

void continueTheResumedTurn(ShortRoads& t)
{
    t.game.server().answer(kCmdBattleTurn, eng::test::battleTurnAnswer(pairOf(5)));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeStage);
    EXPECT_EQ(t.screen->getTurnLabel()->text(), "4");
    EXPECT_EQ(t.screen->getMyTableCardNode()->getTableCardList()->size(), 1u);
    EXPECT_EQ(t.screen->getOppTableCardNode()->getTableCardList()->size(), 1u);
    EXPECT_EQ(t.screen->getMyHandCardList()->size(), 2u);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getDownPlayer()->getCurHp(), 1100);
    t.h.step(t.h.tapNode(t.screen->_nextTurnMenuItem));
    ASSERT_TRUE(t.playedToTheEnd());
}

void emptyAnswerThenPushedTurns(ShortRoads& t)
{
    t.game.server().answer(kCmdBattleTurn, eng::test::battleTurnAnswer({}));
    // With a ready card the next turn waits for the player.
    t.readyHand();
    t.h.step(t.h.tapNode(t.screen->_nextTurnMenuItem));
    ASSERT_TRUE(t.game.deliver());
    // The empty list plays nothing: the turn stays handed in.
    t.h.advance(1.0);
    EXPECT_FALSE(t.scene->getIsStarted());
    EXPECT_TRUE(t.screen->getIsTurnSent());
    EXPECT_FALSE(t.screen->getIsNextTurnEnabled());
    t.game.server().push(kCmdBattleAuto, eng::test::battleTurns(pairOf(1)));
    ASSERT_TRUE(t.game.deliver());
    ASSERT_TRUE(t.playedToTheEnd());
    EXPECT_TRUE(t.screen->getIsNextTurnEnabled());
    t.h.advance(BattleLayer::kAutoNextTurnSeconds + 0.05);
    EXPECT_FALSE(t.screen->getIsTurnSent()) << "the next turn began";
}

void reconnectWithABattleLeft(ShortRoads& t)
{
    // A faster battle: the engine's time runs at 1.4.
    t.h.step(t.h.tapNode(t.screen->_speedUpMenuItem));
    ASSERT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.4f);
    eng::test::RoleRow again;
    again.lastBattleId = "battle-1";
    t.game.server().clearScript();
    t.game.server().answer(2, eng::test::loginAnswer(1, "u-p-1", 1, {again}, 2000));
    t.game.server().answer(3, eng::test::gameStartRecord(again));
    ASSERT_TRUE(t.game.flushRequests());
    t.game.server().closeClient();
    SocketClient* client = SocketClient::shareSocketClient();
    ASSERT_TRUE(eng::test::waitUntil([client] { return !client->isConnected(); }));
    // The hand-in finds the connection dead: the session logs in again.
    t.h.step(t.h.tapNode(t.screen->_nextTurnMenuItem));
    ASSERT_TRUE(t.game.server().waitForConnections(2));
    ASSERT_TRUE(
        eng::test::stepUntil(t.h, [t = &t] { return t->scene->childByTag(BaseController::kAlertTag) != nullptr; }));
    auto* alert = dynamic_cast<AlertBoxLayer*>(t.scene->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo16));
    // The hand-in that found the connection dead is not sent late on the new one.
    t.takeRequests();
    alert->onClickOK(nullptr);
    // The alert's OK logs out: the battle scene goes, and with it the battle speed.
    ASSERT_TRUE(eng::test::stepUntil(t.h, [] { return BattleController::sharedBattleController() == nullptr; }));
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);
    t.scene = nullptr;
}

TEST_P(ShortRoads, EndAsTheRoadSays)
{
    const RoadRow& row = GetParam();
    row.drive(*this);
    if (HasFatalFailure()) return;
    if (!requestsTaken) takeRequests();
    EXPECT_EQ(turnsSent, row.turnRequests);
    EXPECT_EQ(skipsSent, row.skipRequests);
    if (scene == nullptr) return;  // the road left the battle
    ResultLayer* result = scene->getResultLayer();
    EXPECT_EQ(result->isVisible(), row.result != 0);
    if (row.result != 0) EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), row.result);
    EXPECT_EQ(screen->getTurnLabel()->text(), row.turnShown);
}

INSTANTIATE_TEST_SUITE_P(Roads, ShortRoads,
                         ::testing::Values(RoadRow{"skipToTheResult",
                                                   BattleModel::kBattleTypeStage,
                                                   kCmdBattleStart,
                                                   eng::test::campaignBattleStart(),
                                                   1,
                                                   skipToTheEnd,
                                                   {},
                                                   {eng::test::campaignSkipRequest()},
                                                   kWon,
                                                   "0"},
                                           RoadRow{"skipDuringThePlayback",
                                                   BattleModel::kBattleTypeStage,
                                                   kCmdBattleStart,
                                                   eng::test::campaignBattleStart(),
                                                   1,
                                                   skipDuringThePlayback,
                                                   {eng::test::campaignTurnRequest({})},
                                                   {eng::test::campaignSkipRequest()},
                                                   kWon,
                                                   "0"},
                                           RoadRow{"autoEndedPlaysToItsResultWithoutARequest",
                                                   5,
                                                   kCmdBattleAutoEnd,
                                                   eng::test::serverPlayedBattle(),
                                                   0,
                                                   playTheStoredBattle,
                                                   {},
                                                   {},
                                                   kWon,
                                                   "1"},
                                           RoadRow{"resumedGoesOnAtItsTurn",
                                                   0,
                                                   kCmdBattleResume,
                                                   resumedBattle(),
                                                   0,
                                                   continueTheResumedTurn,
                                                   {eng::test::campaignTurnRequest({"a1"})},
                                                   {},
                                                   0,
                                                   "5"},
                                           RoadRow{"emptyAnswerThenPushedTurns",
                                                   5,
                                                   kCmdBattleStart,
                                                   eng::test::campaignBattleStart(),
                                                   0,
                                                   emptyAnswerThenPushedTurns,
                                                   {eng::test::campaignTurnRequest({})},
                                                   {},
                                                   0,
                                                   "1"},
                                           RoadRow{"reconnectWithABattleLeftLogsOut",
                                                   5,
                                                   kCmdBattleStart,
                                                   eng::test::campaignBattleStart(),
                                                   0,
                                                   reconnectWithABattleLeft,
                                                   {},
                                                   {},
                                                   0,
                                                   ""}),
                         eng::test::RowName());

}  // namespace
