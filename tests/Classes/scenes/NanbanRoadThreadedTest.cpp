// The Nanban road end to end, as a player walks it: the hub's daily button
// to the event hub, where the view the server pushes (2005) opens the
// Nanban screen; its group button (2040) to the group screen of a role
// without a group, the card chooser where five cards are ticked and
// confirmed, the group screen again where the five are sent to fight; the
// way to the defence confirms the first save (2001) and asks for the
// defence view (2025); the enemy's detail (2030) and the touch that closes
// it; begin (2099), the battle the server pushes (500) won, the result
// reported (2005) and its page 26, the reward page and the Nanban screen
// with the new round. Real layouts and sample tables, the fake game server
// on loopback with scripted answers, taps through the touch dispatcher,
// the stepped clock through the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardNode.h"
#include "View/Home/HomeLayer.h"
#include "View/Nanban/NanbanAlternativeGroupNode.h"
#include "View/Nanban/NanbanCardChooseLayer.h"
#include "View/Nanban/NanbanCardGroupNode.h"
#include "View/Nanban/NanbanConfigLayer.h"
#include "View/Nanban/NanbanGotoDefenseLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/TextValue.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::shown;

// Past the level that opens the daily events.
constexpr int kPastTheDailyLock = 201;
constexpr long kNow = 100000;
constexpr int kHour = 3600;
constexpr int kOwnedCards = 7;
constexpr int kGroupCards = 5;
constexpr int kFullHp = 1000;
constexpr int kMonster = 3;
// More lines than any talk of the sample tables has.
constexpr int kMostTalkLines = 8;

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

NanbanCardGroup* group()
{
    return nanban()->getNanbanCardGroup();
}

std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

std::vector<std::string> idsOf(eng::List* cards)
{
    std::vector<std::string> ids;
    for (eng::Object* card : *cards) ids.push_back(TextValue::of(static_cast<Card*>(card)->getPlayerCardId()));
    return ids;
}

/// The mode view 2005: round, resets made, paid resets left, reset price, record, last result.
std::string view(int round, int record, int lastResult)
{
    return Body().i32(round).i32(0).i32(0).i32(50).i32(record).i32(lastResult);
}

/// The group record of `ids`, all fighting at full Nanban figures.
std::string groupRecord(const std::vector<std::string>& ids)
{
    Body b;
    b.i32(static_cast<int>(ids.size())).i16(static_cast<short>(ids.size()));
    for (const std::string& id : ids) b.str(id).i32(400).i32(120);
    return b.i16(0);
}

/// The round's monster "Meng Huo" of level 20 with two cards.
std::string enemy()
{
    Body b;
    b.i32(1001).str("Meng Huo").i32(20).i32(0).i32(0).i32(0).i32(0).i16(2);
    for (int card : {1004, 1014}) b.i32(card).i32(10).i32(150).i32(500).i32(0);
    return b;
}

/// Push 500: a defence (kind 15) of "p-1" at full HP against the monster;
/// each side's HP is followed by the HP it starts with.
std::string defenceBattle()
{
    Body b;
    b.str("battle-15").str("dropped").u8(BattleModel::kBattleTypeNanban);
    b.raw(eng::test::battleParticipant("p-1", "Liu Bei", kFullHp)).i32(kFullHp);
    b.raw(eng::test::battleCardGroup(1, {"a1", "a2"}));
    b.raw(eng::test::battleParticipant("m3", "Meng Huo", 600)).i32(600);
    b.raw(eng::test::battleCardGroup(2, {"b1"}));
    return b;
}

class NanbanRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<eng::test::CardRow> cards;
        for (int k = 1; k <= kOwnedCards; ++k) {
            eng::test::CardRow row;
            row.playerCardId = "pc-" + std::to_string(k);
            row.cardId = 1001;
            cards.push_back(row);
        }
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards));
        h.advance(1.0);
        me()->setMaxLevelId(kPastTheDailyLock);
        // The daily window is open: the button opens the event hub at once.
        FriendModel::sharedFriendModel()->setBossStartTime(static_cast<int>(kNow - 60));
        FriendModel::sharedFriendModel()->setBossEndTime(static_cast<int>(kNow + kHour));
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        game.server().answer(kCmdNanbanGroup, groupRecord({}));
        game.server().answer(kCmdNanbanSaveGroup, Body().u8(1));
        game.server().answer(kCmdNanbanEnemyDetail, enemy());
        game.server().answer(kCmdNanbanBeginDefense, Body().u8(1));
        game.server().answer(kCmdBattleTurn, eng::test::firstTurnWin("a1", 600));
        game.server().answer(kCmdNanbanBattleResult, view(2, 1, 1));
    }

    static Player* me() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static TitleLayer* bar() { return eng::test::mainScene()->getTitleLayer(); }
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    template <class T>
    static T* popup()
    {
        for (eng::Node* child : eng::test::mainScene()->children())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    void tapSelector(eng::Node* root, const char* selector)
    {
        eng::MenuItem* item = eng::test::menuItemFor(root, selector);
        ASSERT_NE(item, nullptr) << selector;
        h.step(h.tapNode(item));
        h.step();
    }
    void tapTalkAway(BattleTalkLayer* talk)
    {
        for (int k = 0; k < kMostTalkLines && talk->isVisible(); ++k) h.step(h.tap(160, 240));
    }

    /// Hub → daily button → event hub → the pushed view → the Nanban screen.
    void walkToTheNanbanScreen()
    {
        auto* home = shown<HomeLayer>();
        ASSERT_NE(home, nullptr);
        h.step(h.tapNode(home->_dailyItem));
        ASSERT_NE(arriveAt<EventListLayer>(h, "the event hub"), nullptr);
        game.server().push(kCmdNanbanBattleResult, view(1, 0, 0));
        ASSERT_TRUE(game.deliver());
        NanbanLayer* entry = arriveAt<NanbanLayer>(h, "the Nanban screen");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(nanban()->getCurrentNum(), 1);
        EXPECT_TRUE(sent(kCmdNanbanBattleResult).empty()) << "the pushed view was asked for by no one";
    }

    /// The group button → the empty group → the chooser's five → the group
    /// screen, where the five are sent to fight.
    void chooseTheGroup()
    {
        ASSERT_NO_FATAL_FAILURE(tapSelector(shown<NanbanLayer>(), "configLineup"));
        ASSERT_TRUE(game.waitForCommand(kCmdNanbanGroup));
        EXPECT_EQ(sent(kCmdNanbanGroup)[0].body, Body().str("p-1").bytes());
        NanbanConfigLayer* screen = arriveAt<NanbanConfigLayer>(h, "the group screen");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(nanban()->getIfHaveSaveCards(), 0);
        ASSERT_TRUE(bar()->_leftMenu->isVisible()) << "no group yet: the chooser is offered";
        h.step(h.tapNode(bar()->_leftMenuItem));
        NanbanCardChooseLayer* chooser = arriveAt<NanbanCardChooseLayer>(h, "the card chooser");
        ASSERT_NE(chooser, nullptr);
        ASSERT_EQ(chooser->getTempCardList()->size(), static_cast<std::size_t>(kOwnedCards));
        for (int row = 0; row < kGroupCards; ++row) {
            ASSERT_TRUE(eng::test::tapPickerRowBar(h, chooser, row)) << "row " << row;
        }
        picked = idsOf(chooser->getChosenList());
        ASSERT_EQ(picked.size(), static_cast<std::size_t>(kGroupCards));
        // The first five rows, in the order they were ticked.
        std::vector<std::string> listed = idsOf(chooser->getTempCardList());
        listed.resize(kGroupCards);
        EXPECT_EQ(picked, listed);
        h.step(h.tapNode(bar()->_rightMenuItem));
        screen = arriveAt<NanbanConfigLayer>(h, "the group screen after the chooser");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(idsOf(group()->getCardList()), picked);
        EXPECT_EQ(group()->getBattleCount(), 0);
        for (int place = 1; place <= kGroupCards; ++place) {
            ASSERT_NO_FATAL_FAILURE(
                tapSelector(screen->getAlternativeGroupNode(), ("clickTheCard" + std::to_string(place)).c_str()));
        }
        EXPECT_EQ(group()->getBattleCount(), kGroupCards);
        EXPECT_EQ(idsOf(group()->getCardBattleList()), picked);
        EXPECT_EQ(idsOf(screen->getCardGroupNode()->getCardHeadGroupList()), picked);
        EXPECT_TRUE(sent(kCmdNanbanSaveGroup).empty()) << "nothing is saved before the way to the defence";
    }

    /// The way to the defence: the first save confirmed, then the defence view.
    void saveAndDefend()
    {
        game.server().answer(kCmdNanbanDefense,
                             Body().i16(0).i32(1).i32(kFullHp).i32(kFullHp).i32(kMonster).raw(groupRecord(picked)));
        h.step(h.tapNode(bar()->_rightMenuItem));
        h.advance(0.5);
        ASSERT_NE(eng::test::alertOk(), nullptr);
        auto* box = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->infoText(), alertInfo("alert_nanban_15")) << "the first save";
        h.step(h.tapNode(eng::test::alertOk()));
        ASSERT_TRUE(game.waitForCommand(kCmdNanbanSaveGroup));
        Body save;
        save.str("p-1").i32(kGroupCards).i16(kGroupCards);
        for (const std::string& id : picked) save.str(id);
        const auto saves = sent(kCmdNanbanSaveGroup);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].body, save.bytes());
        NanbanGotoDefenseLayer* defence = arriveAt<NanbanGotoDefenseLayer>(h, "the defence screen");
        ASSERT_NE(defence, nullptr);
        EXPECT_EQ(sent(kCmdNanbanDefense).size(), 1u);
        EXPECT_EQ(nanban()->getIfHaveSaveCards(), 1);
        EXPECT_EQ(defence->_hpTTF->text(), "1000/1000");
        EXPECT_EQ(idsOf(group()->getCardBattleList()), picked);
    }

    /// The enemy's detail (2030) opened by its button and closed by a touch.
    void lookAtTheEnemy()
    {
        ASSERT_NO_FATAL_FAILURE(tapSelector(shown<NanbanGotoDefenseLayer>(), "showEnemyCardGroup"));
        ASSERT_TRUE(game.waitForCommand(kCmdNanbanEnemyDetail));
        EXPECT_EQ(sent(kCmdNanbanEnemyDetail)[0].body, Body().str("p-1").i32(1).bytes());
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return popup<ArenaRoundDetailLayer>() != nullptr; }))
            << "the enemy's detail";
        h.advance(0.2);
        ArenaRoundDetailLayer* detail = popup<ArenaRoundDetailLayer>();
        EXPECT_EQ(detail->_nameLabel->text(), "Meng Huo");
        EXPECT_EQ(detail->_oppHandCardNode->childCount(), 2u);
        h.step(h.tap(160, 20));
        EXPECT_EQ(popup<ArenaRoundDetailLayer>(), nullptr);
        EXPECT_NE(shown<NanbanGotoDefenseLayer>(), nullptr);
    }

    /// Lays a1 down and hands the turn in; its answer wins.
    void winTheBattle(BattleController* battle)
    {
        BattleTalkLayer* talk = battle->getTalkLayer();
        tapTalkAway(talk);
        h.advance(0.5);
        BattleLayer* screen = battle->getBattleLayer();
        ASSERT_FALSE(screen->getMyHandCardList()->empty());
        auto* first = screen->getMyHandCardList()->at<CardNode>(0);
        first->getCard()->setCurCdTurn(0);
        h.step(h.tapNode(first));
        h.advance(0.5);
        ASSERT_TRUE(screen->_turnOverMenuItem->isVisible());
        h.step(h.tapNode(screen->_turnOverMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdBattleTurn));
        ResultLayer* result = battle->getResultLayer();
        ASSERT_TRUE(eng::test::stepUntil(h, [talk, result] { return talk->isVisible() || result->isVisible(); }));
        tapTalkAway(talk);
        h.step();
        ASSERT_TRUE(result->isVisible());
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), 1);
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    std::vector<std::string> picked;
};

TEST_F(NanbanRoad, FromTheEventHubThroughANewGroupAndAWonDefenceBackToTheNanbanScreen)
{
    ASSERT_NO_FATAL_FAILURE(walkToTheNanbanScreen());
    ASSERT_NO_FATAL_FAILURE(chooseTheGroup());
    ASSERT_NO_FATAL_FAILURE(saveAndDefend());
    ASSERT_NO_FATAL_FAILURE(lookAtTheEnemy());

    h.step(h.tapNode(bar()->_rightMenuItem));
    ASSERT_TRUE(game.waitForCommand(kCmdNanbanBeginDefense));
    EXPECT_EQ(sent(kCmdNanbanBeginDefense)[0].body, Body().str("p-1").bytes());
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeNanban);
    BattleController* battle = eng::test::pushBattle(game, kCmdBattleStart, defenceBattle());
    ASSERT_NE(battle, nullptr);
    ASSERT_NO_FATAL_FAILURE(winTheBattle(battle));

    // The result reports the won defence; the server's view answers it.
    ASSERT_TRUE(game.waitForCommand(kCmdNanbanBattleResult));
    const auto reports = sent(kCmdNanbanBattleResult);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].body, Body().str("p-1").i32(1).bytes());
    ASSERT_TRUE(eng::test::stepUntil(h, [] { return nanban()->getCurrentNum() == 2; })) << "the view after the defence";
    h.advance(0.5);
    h.step(h.tap(160, 240));

    // Page 26 after a won defence: the reward page, then the Nanban screen.
    ASSERT_TRUE(eng::test::stepUntil(h, [this] { return h.runningScene() == eng::test::mainScene(); }))
        << "back in the main scene";
    BattleRewardLayer* reward = arriveAt<BattleRewardLayer>(h, "the reward page of page 26");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(eng::test::mainScene()->getPageId(), MainGameController::kPageNanban);
    // Above the reward list: a touch there leaves the page.
    h.advance(1.0);
    h.step(h.tap(160, 400));
    NanbanLayer* entry = arriveAt<NanbanLayer>(h, "the Nanban screen after the defence");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(nanban()->getHistoryNum(), 1);
    EXPECT_EQ(nanban()->getLastRoundDefenseRes(), 1);
    EXPECT_EQ(sent(kCmdNanbanBattleResult).size(), 1u) << "the Nanban screen asked for no view of its own";
}

}  // namespace
