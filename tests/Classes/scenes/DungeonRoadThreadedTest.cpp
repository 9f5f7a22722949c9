// The dungeon road end to end, as a player walks it: from the hub's Battle
// button through the first load (whose dungeon list holds a newly opened
// nightmare dungeon), the chapter list's title button, the nightmare list
// and the dungeon's detail, the helper choice and the battle-ready screen
// into the dungeon scene; a tap on an enemy's cell walks the hero there
// cell by cell and sends the fight; the battle the server pushes is won and
// the dungeon scene comes back without the enemy, the hero on the cell
// before it and the save line in the settings file. Real layouts and sample
// tables, the fake game server on loopback with scripted answers, taps
// through the touch dispatcher, the stepped clock through the real frame
// loop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Dungeon/DungeonMapFixture.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardNode.h"
#include "View/Dungeon/DungeonLayer.h"
#include "View/Dungeon/NightmareStageLayer.h"
#include "View/Dungeon/StageInfoLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "View/ScreenList.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/FriendUnitNode.h"
#include "View/Stage/StageLayer.h"
#include "View/Stage/StageUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Random.h"
#include "engine/draw/TextLabel.h"
#include "engine/draw/TileLayer.h"
#include "engine/files/FileSystem.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/Settings.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/DungeonController.h"
#include "support/StepUntil.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/CampaignRecords.h"
#include "support/game/DungeonMaps.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/GameConstants.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::mainScene;

using Cell = std::pair<int, int>;

constexpr int kChapter = 1;
constexpr int kLevel = 101;
constexpr int kActionPoints = 10;
// The sample tables' nightmare dungeon of group 1 (type 2, three floors;
// floor 1: enemies 27 and 28 and the chest 29) and its easier twin.
constexpr int kDungeon = 2;
constexpr int kEasyDungeon = 1;
constexpr int kGroup = 1;
constexpr const char* kDungeonName = "Dong Zhuo's Vault";
constexpr const char* kHelperId = "h0";
constexpr unsigned kSeed = 2026;
// Where the bottom bar's Battle button sits.
constexpr float kBattleButtonX = 160;
constexpr float kBottomBarY = 30;
// More lines than any talk of the sample tables has.
constexpr int kMostTalkLines = 8;

// One page: floor 1 starts at 1/1; its three slots are 4/1 (three cells
// along the top row), 1/8 and 6/8.
const std::vector<std::string> kMap = {"########", "#1..f..#", "#......#", "#......#", "#......#",
                                       "#......#", "#......#", "#......#", "#f....f#", "########"};
const Cell kStart{1, 1};
const Cell kEnemyCell{4, 1};
const Cell kBeforeTheEnemy{3, 1};
const std::vector<Cell> kSlots = {{4, 1}, {1, 8}, {6, 8}};
// What the seeded draw puts on the slots: id, place, face (in slot order).
struct Placed {
    int id;
    int place;
    int face;
};
const Placed kOnTheSlots[] = {{27, 1, 1}, {28, 2, 1}, {29, 3, 2}};

std::string chapterList()
{
    return Body().i16(1).i32(kChapter).u8(2).u8(0).i32(0);
}

/// One dungeon record: new, not resettable, its floors with one enemy on
/// the first (the client rebuilds the floors from its tables anyway).
std::string dungeonRecord(int id, int type)
{
    Body b;
    b.i32(id).u8(NightmareStage::kStatusNew).u8(0).i32(0).i16(3);
    b.i32(1).i16(1).i32(1).i32(27);
    b.i32(2).i16(0).i32(3).i16(0);
    b.i32(kGroup).i32(type).u8(0);
    return b;
}

/// Answer 220: the group's easy dungeon and the nightmare one just opened.
std::string dungeonList()
{
    return Body().i16(2).raw(dungeonRecord(kEasyDungeon, 1)).raw(dungeonRecord(kDungeon, 2));
}

std::string levelList()
{
    return Body().i16(0).i16(1).i32(kLevel).u8(1).i32(0);
}

std::string helperList()
{
    return Body().i16(2).raw(eng::test::strangerRecord(kHelperId, "c-h0")).raw(eng::test::strangerRecord("h1", "c-h1"));
}

/// Push 500: a type-2 (nightmare dungeon) battle of "p-1" against the enemy.
std::string dungeonBattleStart()
{
    Body b;
    b.str("battle-1").str("dropped").u8(BattleModel::kBattleTypeNightmare);
    b.raw(eng::test::battleParticipant("p-1", "Liu Bei", 1250)).raw(eng::test::battleCardGroup(1, {"a1", "a2"}));
    b.raw(eng::test::battleParticipant("guard", "Vault Guard", 600)).raw(eng::test::battleCardGroup(2, {"b1"}));
    return b;
}

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

/// The row widget of a list screen's visible row `idx`, or null.
template <class Row, class Screen>
Row* rowAt(Screen* screen, int idx)
{
    eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
    return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
}

/// The dungeon scene once it runs and its map takes touches, or null.
DungeonController* dungeonScene(eng::test::Harness& h)
{
    DungeonController* scene = DungeonController::sharedDungeonController();
    if (scene == nullptr || h.runningScene() != scene) return nullptr;
    TMXLayer* map = scene->getMapLayer();
    return map != nullptr && map->isTouchEnabled() ? scene : nullptr;
}

DungeonLayer* headUpOf(DungeonController* scene)
{
    return dynamic_cast<DungeonLayer*>(scene->childByTag(DungeonLayer::kTag));
}

class DungeonRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        h.advance(1.0);
        maps.write(kDungeon, eng::test::dungeonMapXml(kMap));
        FakeGameServer& server = game.server();
        server.answer(kCmdStageList, chapterList());
        server.answer(kCmdNightmareStageList, dungeonList());
        server.answer(kCmdLevelList, levelList());
        server.answer(kCmdHelperList, helperList());
        server.answer(kCmdDungeonBattle, Body().u8(0).str(""));
        server.answer(kCmdBattleTurn, eng::test::firstTurnWin("a1", 600));
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        me()->getPlayerAsset()->setActionPoint(kActionPoints);
    }

    StageModel* model() const { return StageModel::sharedStageModel(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    TitleLayer* bar() const { return mainScene()->getTitleLayer(); }
    /// The requests of `command` once every request sent so far arrived.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    template <class T>
    T* arriveAt(const char* what)
    {
        return eng::test::arriveAt<T>(h, what);
    }
    /// The saved line of the dungeon as the settings file on disk holds it.
    std::string savedLineInTheFile()
    {
        const std::optional<std::string> bytes = eng::fs::readFile(eng::Settings::shared().filePath());
        if (!bytes) return "<no file>";
        Json::Value root;
        std::string error;
        if (!eng::jsonfile::parseObject(*bytes, root, error)) return "<unreadable: " + error + ">";
        const std::string key = model()->fbSaveKey();
        return root.isMember(key) ? root[key]["value"].asString() : "<none>";
    }
    static std::string slotGroup(Cell cell, const Placed& enemy)
    {
        return std::to_string(cell.first) + " " + std::to_string(cell.second) + " " + std::to_string(enemy.id) + " " +
               std::to_string(enemy.place) + " 1 " + std::to_string(enemy.face) + " ";
    }

    /// Hub → Battle button → first load → the chapter list.
    void walkToTheChapterList()
    {
        ASSERT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
        h.step(h.tap(kBattleButtonX, kBottomBarY));
        chapters = arriveAt<StageLayer>("the chapter list");
        ASSERT_NE(chapters, nullptr);
        ASSERT_TRUE(game.waitForCommand(kCmdHelperList));
        ASSERT_TRUE(eng::test::stepUntil(h, [this] { return !model()->getIsFirstInfo(); })) << "510 ends the load";
        std::vector<short> order;
        for (const eng::test::ReceivedRequest& request : game.server().requests()) {
            const short c = request.command;
            if (c == kCmdStageList || c == kCmdNightmareStageList || c == kCmdLevelList || c == kCmdHelperList)
                order.push_back(c);
        }
        EXPECT_EQ(order, (std::vector<short>{kCmdStageList, kCmdNightmareStageList, kCmdLevelList, kCmdHelperList}));
        EXPECT_EQ(sent(kCmdNightmareStageList).at(0).bytes,
                  FakeGameServer::frame(kCmdNightmareStageList, Body().str("p-1")));
        ASSERT_EQ(model()->getNightmareStageList()->size(), 2u);
        EXPECT_EQ(model()->getBackBtnType(), StageModel::kBackToChapters);
        ASSERT_EQ(bar()->getSwordMenuDelegate(), chapters);
        EXPECT_EQ(bar()->getButtonLayerName()->str(), "NightmareStageLayer");
        ASSERT_TRUE(bar()->_topButton->isVisible());
        EXPECT_EQ(bar()->_buttonLabel->text(), text(kButtonNightmare));
    }

    /// The title button → the nightmare list → its row → the detail.
    void walkToTheDetail()
    {
        h.step(h.tapNode(bar()->_topButton));
        auto* list = arriveAt<NightmareStageLayer>("the nightmare list");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(model()->getStageType(), StageModel::kStageTypeNightmare);
        EXPECT_EQ(bar()->getLayerName()->str(), "StageLayer") << "Return leads back to the chapters";
        ASSERT_EQ(list->numberOfCellsInTableView(list->getTableView()), 1) << "only the nightmare difficulty";
        StageUnitNode* row = rowAt<StageUnitNode>(list, 0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->_nameLabel->text(), kDungeonName);
        EXPECT_EQ(row->getDescLabel()->text(), text(kTextInfo23) + " 1/3");
        EXPECT_TRUE(row->getType()->isVisible()) << "a new dungeon is marked";

        h.step(h.tapNode(row));
        detail = arriveAt<StageInfoLayer>("the dungeon detail");
        ASSERT_NE(detail, nullptr);
        dungeon = model()->getCurNightmareStage();
        ASSERT_NE(dungeon, nullptr);
        EXPECT_EQ(dungeon->getStageId(), kDungeon);
        EXPECT_EQ(dungeon->getFloorList()->size(), 3u) << "the floors of the tables";
        EXPECT_EQ(detail->_nameLabel->text(), kDungeonName);
        EXPECT_EQ(detail->_levelLabel->text(), "1/3");
        EXPECT_EQ(detail->_infoLabel->text(), "Treasure guarded by the tyrant's men.");
        EXPECT_EQ(bar()->getSwordMenuDelegate(), detail);
        EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
        EXPECT_EQ(bar()->_rightMenuItemLabel->text(), text(kMenu14));
    }

    /// Enter → 510 → the helper list → its first helper → battle-ready.
    void walkToBattleReady()
    {
        h.step(h.tapNode(bar()->_rightMenuItem));
        auto* helpers = arriveAt<ChooseFriendLayer>("the helper choice");
        ASSERT_NE(helpers, nullptr);
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeNightmare);
        const auto asked = sent(kCmdHelperList);
        ASSERT_EQ(asked.size(), 2u) << "two strangers are too few: enter asks again";
        EXPECT_EQ(asked[1].bytes, FakeGameServer::frame(kCmdHelperList, Body().str("p-1")));
        FriendUnitNode* first = rowAt<FriendUnitNode>(helpers, 0);
        ASSERT_NE(first, nullptr);
        h.step(h.tapNode(first));
        ready = arriveAt<BattleReadyLayer>("the battle-ready screen");
        ASSERT_NE(ready, nullptr);
        ASSERT_NE(model()->getCurFriend(), nullptr);
        EXPECT_EQ(model()->getCurFriend()->getFriendId()->str(), kHelperId);
        ASSERT_EQ(bar()->getSwordMenuDelegate(), ready);
    }

    /// The fight button → the dungeon scene on floor 1's start.
    void enterTheDungeon()
    {
        eng::random::srand(kSeed);
        h.step(h.tapNode(bar()->_rightMenuItem));
        ASSERT_TRUE(eng::test::stepUntil(h, [this] { return dungeonScene(h) != nullptr; })) << "the dungeon scene";
        EXPECT_TRUE(sent(kCmdDungeonBattle).empty()) << "entering asks nothing";
        scene = dungeonScene(h);
        map = scene->getMapLayer();
        h.advance(1.0);
        EXPECT_EQ(Cell(map->getHeroCol(), map->getHeroRow()), kStart);
        EXPECT_EQ(map->getHeroSprite()->position(), tileAt(kStart));
        EXPECT_EQ(Cell(map->getPageX(), map->getPageY()), Cell(0, 0));
        EXPECT_EQ(DungeonMapFixture::enemyCells(map), kSlots);
        for (std::size_t k = 0; k < kSlots.size(); ++k) {
            Block* cell = map->cellAt(kSlots[k].first, kSlots[k].second);
            EXPECT_EQ(cell->getEnemyID(), kOnTheSlots[k].id) << "slot " << k;
            EXPECT_EQ(cell->getEnemyPos(), kOnTheSlots[k].place) << "slot " << k;
            EXPECT_EQ(cell->getEnemyFace(), kOnTheSlots[k].face) << "slot " << k;
        }
        EXPECT_EQ(map->getPageEnemyCount(), 2);
        EXPECT_EQ(map->getPageChestCount(), 1);
        EXPECT_EQ(map->getPageNodes()->size(), 3u) << "two enemies and a chest drawn";
        EXPECT_EQ(dungeon->getStageStatus(), NightmareStage::kStatusEntered);
        EXPECT_EQ(model()->getMonsterCount(), 3);
        DungeonLayer* headUp = headUpOf(scene);
        ASSERT_NE(headUp, nullptr);
        EXPECT_EQ(headUp->_nameLabel->text(), kDungeonName);
        EXPECT_EQ(headUp->_levelLabel->text(), "1/3");
        EXPECT_EQ(headUp->_monsterLabel->text(), "0/2") << "both enemies of the floor are on the page";
        EXPECT_EQ(headUp->_treasureLabel->text(), "0/1");
        EXPECT_EQ(headUp->_actionPointLabel->text().rfind(std::to_string(kActionPoints) + "/", 0), 0u)
            << headUp->_actionPointLabel->text();
    }

    /// A tap on the enemy's cell: the hero walks the top row cell by cell
    /// and stops before the enemy, which sends the fight.
    void walkIntoTheEnemy()
    {
        h.step(h.tap(DungeonMapFixture::touchOf(kEnemyCell.first, kEnemyCell.second)));
        ASSERT_TRUE(map->getIsWalking());
        for (const Cell& next : {Cell{2, 1}, kBeforeTheEnemy}) {
            EXPECT_EQ(Cell(map->getHeroCol(), map->getHeroRow()), next) << "the step under way";
            EXPECT_FALSE(map->getHeroSprite()->position() == tileAt(next)) << "the sprite moves on the clock";
            ASSERT_TRUE(
                eng::test::stepUntil(h, [this, next] { return map->getHeroSprite()->position() == tileAt(next); }))
                << next.first << "/" << next.second;
            h.step();
        }
        ASSERT_TRUE(game.waitForCommand(kCmdDungeonBattle));
        EXPECT_FALSE(map->getIsWalking());
        EXPECT_EQ(map->getHeroSprite()->position(), tileAt(kBeforeTheEnemy)) << "never onto the enemy";
        const auto fights = sent(kCmdDungeonBattle);
        ASSERT_EQ(fights.size(), 1u);
        const Placed& enemy = kOnTheSlots[0];
        EXPECT_EQ(fights[0].bytes,
                  FakeGameServer::frame(
                      kCmdDungeonBattle,
                      Body().str("p-1").i32(kDungeon).i32(1).i32(enemy.place).i32(enemy.id).str(kHelperId)));
        EXPECT_EQ(model()->getCurMonsterId(), enemy.id);
        EXPECT_EQ(Cell(model()->getNextPosX(), model()->getNextPosY()), kEnemyCell);
    }

    /// Lays a1 down and hands the turn in; its answer wins.
    void winTheBattle(BattleController* battle)
    {
        BattleTalkLayer* talk = battle->getTalkLayer();
        ASSERT_NO_FATAL_FAILURE(tapTalkAway(talk, "the before-battle talk"));
        h.advance(0.5);
        BattleLayer* screen = battle->getBattleLayer();
        ASSERT_EQ(screen->getMyHandCardList()->size(), 2u);
        auto* first = screen->getMyHandCardList()->at<CardNode>(0);
        // The sample card waits turns before it may be played: this one is ready.
        first->getCard()->setCurCdTurn(0);
        h.step(h.tapNode(first));
        h.advance(0.5);
        ASSERT_EQ(screen->getMyTableCardNode()->getTableCardList()->size(), 1u);
        ASSERT_TRUE(screen->_turnOverMenuItem->isVisible());
        h.step(h.tapNode(screen->_turnOverMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdBattleTurn));
        EXPECT_EQ(sent(kCmdBattleTurn).at(0).body, eng::test::campaignTurnRequest({"a1"}));
        ResultLayer* result = battle->getResultLayer();
        ASSERT_TRUE(eng::test::stepUntil(h, [talk, result] { return talk->isVisible() || result->isVisible(); }));
        ASSERT_NO_FATAL_FAILURE(tapTalkAway(talk, "the after-battle talk"));
        h.step();
        ASSERT_TRUE(result->isVisible());
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), 1);
        h.advance(0.5);
        h.step(h.tap(160, 240));
    }
    void tapTalkAway(BattleTalkLayer* talk, const char* what)
    {
        for (int k = 0; k < kMostTalkLines && talk->isVisible(); ++k) h.step(h.tap(160, 240));
        ASSERT_FALSE(talk->isVisible()) << what;
    }
    eng::Point tileAt(Cell cell) const
    {
        return map->getMapNode()->layer("back")->tilePosition(cell.first, cell.second);
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    // After the session, which sets the search paths: the map goes in front.
    eng::test::DungeonMapFolder maps;
    StageLayer* chapters = nullptr;
    StageInfoLayer* detail = nullptr;
    NightmareStage* dungeon = nullptr;
    BattleReadyLayer* ready = nullptr;
    DungeonController* scene = nullptr;
    TMXLayer* map = nullptr;
};

TEST_F(DungeonRoad, FromTheHubThroughTheNightmareListToAWonFightOnTheMap)
{
    ASSERT_NO_FATAL_FAILURE(walkToTheChapterList());
    ASSERT_NO_FATAL_FAILURE(walkToTheDetail());
    ASSERT_NO_FATAL_FAILURE(walkToBattleReady());
    ASSERT_NO_FATAL_FAILURE(enterTheDungeon());
    ASSERT_NO_FATAL_FAILURE(walkIntoTheEnemy());

    // The answer (accepted, no text): the hero back on the cell before the
    // enemy, which stays until the battle is won; the wait stays up.
    ASSERT_TRUE(eng::test::stepUntil(h, [this] { return map->isTouchEnabled(); })) << "the fight's answer";
    EXPECT_EQ(Cell(map->getHeroCol(), map->getHeroRow()), kBeforeTheEnemy);
    EXPECT_NE(map->cellAt(kEnemyCell.first, kEnemyCell.second)->getEnemyID(), 0);
    EXPECT_NE(scene->childByTag(BaseController::kLoadingTag), nullptr) << "the battle comes with 500";
    const std::string before = savedLineInTheFile();
    EXPECT_EQ(before, "1 0 0 3 1 3 " + slotGroup(kSlots[0], kOnTheSlots[0]) + slotGroup(kSlots[1], kOnTheSlots[1]) +
                          slotGroup(kSlots[2], kOnTheSlots[2]))
        << "saved before the fight request";

    BattleController* battle = eng::test::pushBattle(game, kCmdBattleStart, dungeonBattleStart());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeNightmare);
    EXPECT_EQ(DungeonController::sharedDungeonController(), nullptr) << "the battle replaced the dungeon scene";
    ASSERT_NO_FATAL_FAILURE(winTheBattle(battle));

    // Back on the dungeon scene with the battle's reward on top.
    ASSERT_TRUE(eng::test::stepUntil(h, [this] { return dungeonScene(h) != nullptr; })) << "back on the map";
    scene = dungeonScene(h);
    map = scene->getMapLayer();
    h.advance(1.0);
    EXPECT_EQ(BattleController::sharedBattleController(), nullptr);
    bool rewardShown = false;
    for (eng::Node* child : scene->children()) rewardShown = rewardShown || dynamic_cast<BattleRewardLayer*>(child);
    EXPECT_TRUE(rewardShown) << "the battle's reward shows over the map";
    EXPECT_EQ(DungeonMapFixture::enemyCells(map), (std::vector<Cell>{kSlots[1], kSlots[2]})) << "the enemy is gone";
    EXPECT_EQ(Cell(map->getHeroCol(), map->getHeroRow()), kBeforeTheEnemy);
    EXPECT_EQ(map->getHeroSprite()->position(), tileAt(kBeforeTheEnemy));
    EXPECT_EQ(map->getPageEnemyCount(), 1);
    EXPECT_EQ(map->getPageChestCount(), 1);
    EXPECT_EQ(map->getPageNodes()->size(), 2u) << "the beaten enemy is not drawn";
    EXPECT_FALSE(model()->getIsNewFb());
    EXPECT_EQ(model()->getMonsterCount(), 2);
    DungeonLayer* headUp = headUpOf(scene);
    ASSERT_NE(headUp, nullptr);
    EXPECT_EQ(headUp->_monsterLabel->text(), "1/2");
    EXPECT_EQ(headUp->_treasureLabel->text(), "0/1");
    EXPECT_EQ(savedLineInTheFile(),
              "1 0 0 3 1 2 " + slotGroup(kSlots[1], kOnTheSlots[1]) + slotGroup(kSlots[2], kOnTheSlots[2]));
}

}  // namespace
