// The solo PK road end to end, as a player walks it: the hub's PK button,
// the own information and the opponents it asks for, the solo screen that
// their answer opens, a tap on an opponent's row and the fight request it
// sends, the battle the server pushes played back to its result, and back
// through the main scene's solo PK page on the solo screen showing the new
// rank; and a rob started without an alert, whose gain the robbing page
// measures from the totals held just before it. Real layouts and sample tables, the fake game server on loopback
// with scripted answers and exact request bytes, taps through the touch
// dispatcher, the stepped clock through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Pk/PkRobLayer.h"
#include "View/Pk/PkRobUnitNode.h"
#include "View/Pk/PkSoloLayer.h"
#include "View/Pk/PkUnitNode.h"
#include "View/ScreenList.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::mainScene;

constexpr int kRankBefore = 45;
constexpr int kRankAfter = 31;
constexpr int kWon = 1;
// The PK button opens past this level.
constexpr int kPkOpenLevel = 205;
// More lines than any talk of the sample tables has.
constexpr int kMostTalkLines = 8;

/// Answer 408: the rank, 12 wins, 3 losses, 5 challenges, no cool-down.
std::string ownInformation(int rank)
{
    return Body().i32(rank).i32(12).i32(3).i32(5).i32(0);
}

class PkRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        h.advance(1.0);
        MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(kPkOpenLevel);
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        // The screens' tutorial pictures were seen before.
        for (int picture : {3, 4}) GuideModel::sharedGuideModel()->setIsGuidePic(picture, true);
        FakeGameServer& server = game.server();
        server.answer(kCmdPkMyInfo, ownInformation(kRankBefore));
        server.answer(kCmdSoloList,
                      eng::test::listOf({eng::test::pkOpponentRow("b", 40), eng::test::pkOpponentRow("a", 38)}));
        server.answer(kCmdMyRobInfo, Body().i32(800).i32(6).i32(5).i32(0));
        server.answer(kCmdRobList, eng::test::listOf({}));
    }

    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    template <class Row, class Screen>
    static Row* rowAt(Screen* screen, int idx)
    {
        eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    /// The hub's PK button, then the solo screen its answers open.
    PkSoloLayer* pressPk()
    {
        auto* hub = eng::test::shown<HomeLayer>();
        if (hub == nullptr || hub->_pkItem == nullptr) return nullptr;
        h.step(h.tapNode(hub->_pkItem));
        return eng::test::arriveAt<PkSoloLayer>(h, "the solo PK screen");
    }
    /// The server pushes the played battle; steps to its result, where
    /// `standing` (the server's new figures) arrives, then a tap leaves.
    void fightToTheResult(short standingCommand, const std::string& standing)
    {
        BattleController* scene = eng::test::pushBattle(game, kCmdBattleAutoEnd, eng::test::serverPlayedBattle());
        ASSERT_NE(scene, nullptr);
        BattleTalkLayer* talk = scene->getTalkLayer();
        for (int taps = 0; taps < kMostTalkLines && talk->isVisible(); ++taps) h.step(h.tap(160, 240));
        ResultLayer* result = scene->getResultLayer();
        ASSERT_TRUE(eng::test::stepUntil(h, [result] { return result->isVisible(); })) << "the battle's result";
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), kWon);
        game.server().push(standingCommand, standing);
        ASSERT_TRUE(game.deliver());
        h.advance(0.5);
        h.step(h.tap(160, 240));
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
};

TEST_F(PkRoad, FromTheHubsPkButtonThroughAWonFightBackToTheSoloScreenWithTheNewRank)
{
    PkSoloLayer* solo = pressPk();
    ASSERT_NE(solo, nullptr);
    EXPECT_EQ(sent(kCmdPkMyInfo).at(0).bytes, FakeGameServer::frame(kCmdPkMyInfo, Body().str("p-1")));
    EXPECT_EQ(sent(kCmdSoloList).at(0).bytes, FakeGameServer::frame(kCmdSoloList, Body().str("p-1")));
    EXPECT_EQ(solo->getRankLabel()->text(), std::to_string(kRankBefore));
    EXPECT_EQ(solo->getCntLabel()->text(), "5");
    ASSERT_EQ(solo->getTableView()->cellCount(), 2);
    PkUnitNode* first = rowAt<PkUnitNode>(solo, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNameLabel()->text(), "Name a") << "the opponents by rank";

    h.step(h.tapNode(first));
    ASSERT_TRUE(game.waitForCommand(kCmdSoloFight));
    const auto fights = sent(kCmdSoloFight);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].bytes, FakeGameServer::frame(kCmdSoloFight, Body().str("p-1").str("a")));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeFriend);

    // The fight moved the player up the ranking.
    ASSERT_NO_FATAL_FAILURE(fightToTheResult(kCmdPkMyInfo, ownInformation(kRankAfter)));
    PkSoloLayer* back = eng::test::arriveAt<PkSoloLayer>(h, "the solo PK screen after the fight");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(BattleController::sharedBattleController(), nullptr);
    EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPagePkSolo);
    EXPECT_EQ(back->getRankLabel()->text(), std::to_string(kRankAfter));
    EXPECT_EQ(back->getTableView()->cellCount(), 2);
    EXPECT_EQ(sent(kCmdSoloFight).size(), 1u) << "nothing fought again";
}

TEST_F(PkRoad, ARobStartedWithoutAnAlertReportsOnlyWhatItBroughtIn)
{
    // An older rob's totals, which this rob must not be measured from.
    PkModel::sharedPkModel()->setMyLastCoin(100);
    PkModel::sharedPkModel()->setMyLastChips(1);
    game.server().answer(kCmdRobList, eng::test::listOf({eng::test::robTargetRow("r", 300, 0)}));
    ASSERT_NE(pressPk(), nullptr);
    TitleLayer* bar = mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    h.step(h.tapNode(bar->_topButton));
    PkRobLayer* rob = eng::test::arriveAt<PkRobLayer>(h, "the robbing screen");
    ASSERT_NE(rob, nullptr);
    EXPECT_EQ(rob->getMoneyLabel()->text(), "800");
    EXPECT_EQ(rob->getSuipianLabel()->text(), "6");
    PkRobUnitNode* target = rowAt<PkRobUnitNode>(rob, 0);
    ASSERT_NE(target, nullptr);

    // The target holds coins: no alert, the rob goes out at once.
    h.step(h.tapNode(target));
    ASSERT_TRUE(game.waitForCommand(kCmdRobFight));
    EXPECT_EQ(sent(kCmdRobFight).at(0).bytes, FakeGameServer::frame(kCmdRobFight, Body().str("p-1").str("r")));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeFriendAgain);

    // The rob brought in 150 coins and 2 chips.
    ASSERT_NO_FATAL_FAILURE(fightToTheResult(kCmdMyRobInfo, Body().i32(950).i32(8).i32(4).i32(0)));
    ASSERT_NE(eng::test::arriveAt<PkRobLayer>(h, "the robbing screen after the fight"), nullptr);
    EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPagePkRob);
    auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    std::string gain = ScreenText::text(kTextInfo61);
    gain = eng::text::replaceFirst(gain, "<coin>", "150");
    gain = eng::text::replaceFirst(gain, "<chip>", "2");
    EXPECT_EQ(alert->infoText(), gain);
}

}  // namespace
