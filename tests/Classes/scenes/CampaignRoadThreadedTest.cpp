// The campaign road end to end, as a player walks it: from the hub's Battle
// button through the first load, the chapter and level lists, the helper
// choice and the battle-ready screen to the fight request; then the battle
// the server pushes, won by taps, its result and reward pages, the friend
// request to the stranger who helped, and back on the level list with the
// star just won. Real layouts and sample tables, the fake game server on
// loopback with scripted answers, taps through the touch dispatcher, the
// stepped clock through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/CardNode.h"
#include "View/FriendBoxLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/LoadingLayer.h"
#include "View/ScreenList.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/ChooseLevelLayer.h"
#include "View/Stage/FriendUnitNode.h"
#include "View/Stage/LevelUnitNode.h"
#include "View/Stage/StageLayer.h"
#include "View/Stage/StageUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/TreeDump.h"
#include "support/game/BattleRecords.h"
#include "support/game/Body.h"
#include "support/game/CampaignRecords.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"

namespace {

using eng::test::alertOk;
using eng::test::mainScene;
using eng::test::shown;

using eng::test::Body;
using eng::test::FakeGameServer;

constexpr int kChapter = 1;
constexpr int kActionPoints = 10;
constexpr int kLevel = 101;
constexpr const char* kHelperId = "h0";
constexpr const char* kHelperCardId = "c-h0";
// Where the bottom bar's Battle button sits.
constexpr float kBattleButtonX = 160;
constexpr float kBottomBarY = 30;
// More lines than any talk of the sample tables has.
constexpr int kMostTalkLines = 8;
// The result screen's goal pictures: art of the battle sheets the tests do
// not ship, stood in for by frames of one small picture.
const char* const kGoalFrames[] = {"star.png", "yes.png", "no.png"};

/// Answer 210: chapter 1, open, no star won yet.
std::string chapterList()
{
    return Body().i16(1).i32(kChapter).u8(2).u8(0).i32(0);
}

/// Answer 211 of chapter 1: three rewards not earned, level 101 new, no star.
std::string levelList()
{
    return Body()
        .i16(3)
        .i32(300)
        .u8(0)
        .u8(3)
        .i32(301)
        .u8(0)
        .u8(6)
        .i32(302)
        .u8(0)
        .u8(9)
        .i16(1)
        .i32(kLevel)
        .u8(Level::kStatusNew)
        .i32(0);
}

/// Answer 510: two strangers, h0 first.
std::string helperList()
{
    return Body()
        .i16(2)
        .raw(eng::test::strangerRecord(kHelperId, kHelperCardId))
        .raw(eng::test::strangerRecord("h1", "c-h1"));
}

/// Push 500: a type-1 battle of "p-1" (a1 to a3, the helper's card as the
/// reinforcement) against a rebel.
std::string battleStart()
{
    Body b;
    b.str("battle-1").str("dropped").u8(1);
    b.raw(eng::test::battleParticipant("p-1", "Liu Bei", 1250))
        .raw(eng::test::battleCardGroup(1, {"a1", "a2", "a3"}, {kHelperCardId}));
    b.raw(eng::test::battleParticipant("rebel", "Zhang Jiao", 900)).raw(eng::test::battleCardGroup(2, {"b1", "b2"}));
    return b;
}

/// The row widget of a list screen's visible row `idx`, or null.
template <class Row, class Screen>
Row* rowAt(Screen* screen, int idx)
{
    eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
    return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
}

/// The first visible node under `root` (itself included) with `tag`.
eng::Node* visibleWithTag(eng::Node* root, int tag)
{
    if (root == nullptr || !root->isVisible()) return nullptr;
    if (root->tag() == tag) return root;
    for (eng::Node* child : root->children()) {
        if (eng::Node* found = visibleWithTag(child, tag)) return found;
    }
    return nullptr;
}

/// Whether the main scene holds the wait overlay of a request (it shows
/// itself a second after it came).
bool waiting()
{
    MainGameController* main = mainScene();
    return main != nullptr && dynamic_cast<LoadingLayer*>(main->childByTag(BaseController::kLoadingTag)) != nullptr;
}

/// Whether the bottom bar's buttons take presses.
bool bottomBarEnabled()
{
    BottomBarLayer* bar = mainScene()->getBottomBarLayer();
    return bar != nullptr && bar->_bottomMenu->isEnabled();
}

class CampaignRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        h.advance(1.0);
        FakeGameServer& server = game.server();
        server.answer(kCmdStageList, chapterList());
        server.answer(kCmdNightmareStageList, Body().i16(0));
        server.answer(kCmdLevelList, levelList());
        server.answer(kCmdHelperList, helperList());
        server.answer(kCmdStartLevelBattle, Body().u8(1));
        server.answer(kCmdBattleTurn, eng::test::firstTurnWin("a1", 900));
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        // A fight costs action points, which the enter-game answer does not carry.
        MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset()->setActionPoint(kActionPoints);
    }
    void TearDown() override
    {
        for (const char* name : kGoalFrames) eng::SpriteFrames::shared().remove(name);
    }

    StageModel* model() const { return StageModel::sharedStageModel(); }
    /// The requests of `command` once every request sent so far arrived.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    /// The campaign's requests in the order the server received them.
    std::vector<short> loadOrder()
    {
        std::vector<short> order;
        for (const eng::test::ReceivedRequest& request : game.server().requests()) {
            const short c = request.command;
            if (c == kCmdStageList || c == kCmdNightmareStageList || c == kCmdLevelList || c == kCmdHelperList)
                order.push_back(c);
        }
        return order;
    }
    /// Steps until the main scene shows a `T` whose slide-in has ended.
    template <class T>
    T* arriveAt(const char* what)
    {
        return eng::test::arriveAt<T>(h, what);
    }
    /// A tap on the row widget of a list screen's row `idx`.
    template <class Row, class Screen>
    void tapRow(Screen* screen, int idx)
    {
        Row* row = rowAt<Row>(screen, idx);
        ASSERT_NE(row, nullptr) << "row " << idx;
        h.step(h.tapNode(row));
    }

    /// Hub → Battle button → first load → chapters → chapter 1 → levels.
    void walkToTheLevelList()
    {
        ASSERT_NE(mainScene(), nullptr);
        ASSERT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
        ASSERT_TRUE(model()->getStageList()->empty());
        h.step(h.tap(kBattleButtonX, kBottomBarY));
        // 210 leads to 220 and 211; the screen opens with both; 211 asks for 510.
        StageLayer* chapters = arriveAt<StageLayer>("the chapter list");
        ASSERT_NE(chapters, nullptr);
        ASSERT_TRUE(game.waitForCommand(kCmdHelperList));
        ASSERT_TRUE(eng::test::stepUntil(h, [this] { return !model()->getIsFirstInfo(); })) << "510 ends the load";
        EXPECT_EQ(sent(kCmdStageList).at(0).body, std::string(Body().str("p-1")));
        EXPECT_EQ(sent(kCmdNightmareStageList).at(0).body, std::string(Body().str("p-1")));
        EXPECT_EQ(sent(kCmdLevelList).at(0).body, std::string(Body().str("p-1").i32(kChapter)));
        EXPECT_EQ(sent(kCmdHelperList).at(0).body, std::string(Body().str("p-1")));
        EXPECT_EQ(loadOrder(),
                  (std::vector<short>{kCmdStageList, kCmdNightmareStageList, kCmdLevelList, kCmdHelperList}));
        EXPECT_EQ(model()->getStrangerList()->size(), 2u);
        ASSERT_EQ(chapters->numberOfCellsInTableView(nullptr), 2) << "the fast start and chapter 1";
        EXPECT_EQ(chapters->getStarTotal(), 0);

        // Row 0 is the fast start; row 1 chapter 1, whose levels the load brought.
        StageUnitNode* chapterRow = rowAt<StageUnitNode>(chapters, 1);
        ASSERT_NE(chapterRow, nullptr);
        EXPECT_EQ(chapterRow->_nameLabel->text(), "Yellow Turban Rebellion");
        EXPECT_EQ(chapterRow->_starLabel->text(), "0/9");
        ASSERT_NO_FATAL_FAILURE(tapRow<StageUnitNode>(chapters, 1));
        levels = arriveAt<ChooseLevelLayer>("the level list");
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(sent(kCmdLevelList).size(), 1u) << "the held levels open at once";
        ASSERT_EQ(model()->getCurStage(), model()->getStageList()->at<Stage>(0));
        EXPECT_FALSE(model()->getIsFastBattle());
        EXPECT_FALSE(levels->hasRewardRow());
        ASSERT_EQ(levels->numberOfCellsInTableView(nullptr), 1);
        level = model()->getCurStage()->getLevelList()->at<Level>(0);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getLevelId(), kLevel);
        EXPECT_EQ(level->getLevelStar(), 0);
        EXPECT_EQ(model()->getCurStage()->getCurStageStars(), 0);
        LevelUnitNode* row = rowAt<LevelUnitNode>(levels, 0);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->_star1->isVisible()) << "no star won yet";
    }

    /// Level row → helpers (510 again: two strangers are too few to choose
    /// from at once) → the first helper → the battle-ready screen.
    void walkToBattleReady()
    {
        ASSERT_NO_FATAL_FAILURE(tapRow<LevelUnitNode>(levels, 0));
        EXPECT_EQ(model()->getCurLevel(), level);
        EXPECT_EQ(model()->getStageType(), StageModel::kStageTypeChapter);
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeStage);
        ChooseFriendLayer* helpers = arriveAt<ChooseFriendLayer>("the helper choice");
        ASSERT_NE(helpers, nullptr);
        const auto helperRequests = sent(kCmdHelperList);
        ASSERT_EQ(helperRequests.size(), 2u);
        EXPECT_EQ(helperRequests[1].bytes, FakeGameServer::frame(kCmdHelperList, Body().str("p-1")));
        ASSERT_EQ(helpers->numberOfCellsInTableView(nullptr), 2);

        FriendUnitNode* first = rowAt<FriendUnitNode>(helpers, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->_nameLabel->text(), "Helper h0");
        ASSERT_NO_FATAL_FAILURE(tapRow<FriendUnitNode>(helpers, 0));
        ready = arriveAt<BattleReadyLayer>("the battle-ready screen");
        ASSERT_NE(ready, nullptr);
        helper = model()->getCurFriend();
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->getFriendId()->str(), kHelperId);
        EXPECT_EQ(helper->getFriendType(), Friend::kTypeReinforce);
        EXPECT_TRUE(model()->getIsNewFriend());
        EXPECT_EQ(ready->_playerNameLabel->text(), "Helper h0");
        EXPECT_FALSE(bottomBarEnabled()) << "the battle-ready screen holds the bottom bar";
    }

    /// The fight button of the title bar → exactly one 232 → its answer →
    /// push 500 → the battle scene with the helper's card in reserve.
    void startTheFight()
    {
        TitleLayer* bar = mainScene()->getTitleLayer();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->getSwordMenuDelegate(), ready);
        ASSERT_TRUE(bar->_rightMenuItem->isVisible());
        h.step(h.tapNode(bar->_rightMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdStartLevelBattle));
        const auto fights = sent(kCmdStartLevelBattle);
        ASSERT_EQ(fights.size(), 1u);
        EXPECT_EQ(fights[0].bytes,
                  FakeGameServer::frame(kCmdStartLevelBattle, Body().str("p-1").i32(kLevel).str(kHelperId)));
        h.advance(0.2);
        EXPECT_EQ(BattleController::sharedBattleController(), nullptr) << "the battle comes only with 500";
        EXPECT_TRUE(waiting()) << "the answer to 232 leaves the wait up until the battle scene";

        game.server().push(kCmdBattleStart, battleStart());
        ASSERT_TRUE(eng::test::stepUntil(h, [this] {
            BattleController* battle = BattleController::sharedBattleController();
            return battle != nullptr && h.runningScene() == battle;
        }));
        scene = BattleController::sharedBattleController();
        screen = scene->getBattleLayer();
        ASSERT_NE(screen, nullptr);
        for (const char* name : kGoalFrames) eng::SpriteFrames::shared().add(eng::Frame::create("flyNumber.png"), name);
        Battle* battle = BattleModel::shareBattleModel()->getBattle();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeStage);
        EXPECT_EQ(model()->getCurLevel(), level);
        Card* reserve = battle->getDownPlayer()->getBattleCardGroup()->getPlayerReinforceCard();
        ASSERT_NE(reserve, nullptr);
        EXPECT_EQ(reserve->getPlayerCardId()->str(), helper->getFriendCard()->getPlayerCardId()->str());
        ASSERT_NE(screen->getReinforceHead(), nullptr) << "the helper's card shows as the reinforcement";
    }

    /// Talk away, lay a1 and a2 down, hand in; the answer wins the battle.
    void winTheBattle()
    {
        BattleTalkLayer* talk = scene->getTalkLayer();
        ASSERT_TRUE(talk->isVisible());
        ASSERT_NO_FATAL_FAILURE(tapTalkAway(talk, "the before-battle talk"));
        h.advance(0.5);
        ASSERT_EQ(screen->getMyHandCardList()->size(), 3u);
        // The sample card waits turns before it may be played: these are ready.
        for (std::size_t k = 0; k < 3; ++k) hand(k)->getCard()->setCurCdTurn(0);
        for (std::size_t k = 0; k < 2; ++k) {
            h.step(tapHandCard(k));
            h.advance(0.5);
        }
        ASSERT_EQ(screen->getMyTableCardNode()->getTableCardList()->size(), 2u);
        ASSERT_TRUE(screen->_turnOverMenuItem->isVisible());
        h.step(h.tapNode(screen->_turnOverMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdBattleTurn));
        EXPECT_EQ(sent(kCmdBattleTurn).at(0).body, eng::test::campaignTurnRequest({"a1", "a2"}));

        ASSERT_TRUE(eng::test::stepUntil(h, [talk] { return talk->isVisible(); })) << "the after-battle talk";
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), 1);
        ASSERT_NO_FATAL_FAILURE(tapTalkAway(talk, "the after-battle talk"));
        h.step();
        ResultLayer* result = scene->getResultLayer();
        ASSERT_TRUE(result->isVisible());
        // The level pass: the first clear of level 101, one star.
        game.server().push(kCmdLevelPass, Body().u8(1).i32(kLevel));
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(result->_star1->frameName(), "star.png");
        EXPECT_TRUE(model()->getIsHaveNewStar());
        EXPECT_EQ(level->getLevelStar(), 1);
        // After the bounce a touch leaves for the battle reward page.
        h.advance(0.5);
        h.step(h.tap(160, 240));
    }

    /// Each tap shows the talk's next line; the last closes it.
    void tapTalkAway(BattleTalkLayer* talk, const char* what)
    {
        for (int k = 0; k < kMostTalkLines && talk->isVisible(); ++k) h.step(h.tap(160, 240));
        ASSERT_FALSE(talk->isVisible()) << what;
    }
    /// A tap on the middle of hand card `k`, where a player taps it (the
    /// reinforcement's head stands clear of the first card).
    int tapHandCard(std::size_t k)
    {
        const eng::Rect card = eng::test::worldRectOf(hand(k));
        return h.tap(card.midX(), card.midY());
    }
    CardNode* hand(std::size_t k) const { return screen->getMyHandCardList()->at<CardNode>(k); }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    ChooseLevelLayer* levels = nullptr;
    Level* level = nullptr;
    BattleReadyLayer* ready = nullptr;
    Friend* helper = nullptr;
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
};

TEST_F(CampaignRoad, FromTheHubsBattleButtonToTheFightRequestWithTheChosenHelper)
{
    ASSERT_NO_FATAL_FAILURE(walkToTheLevelList());
    ASSERT_NO_FATAL_FAILURE(walkToBattleReady());
    ASSERT_NO_FATAL_FAILURE(startTheFight());
}

// Columns: the server's answer to the friend request; then whether it
// alerts (a refusal) before the box leads back to the level list.
struct FriendAnswerRow {
    std::string name;
    int result;
    bool alerts;
};

class WonBattle : public CampaignRoad, public ::testing::WithParamInterface<FriendAnswerRow> {};

TEST_P(WonBattle, EndsOnTheLevelListWithItsNewStarAfterTheFriendRequestToTheHelper)
{
    const FriendAnswerRow& answer = GetParam();
    game.server().answer(kCmdFriendRequest, Body().u8(static_cast<unsigned char>(answer.result)));
    ASSERT_NO_FATAL_FAILURE(walkToTheLevelList());
    ASSERT_NO_FATAL_FAILURE(walkToBattleReady());
    ASSERT_NO_FATAL_FAILURE(startTheFight());
    ASSERT_NO_FATAL_FAILURE(winTheBattle());

    BattleRewardLayer* reward = arriveAt<BattleRewardLayer>("the battle reward page");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPageStageReward);
    EXPECT_EQ(BattleController::sharedBattleController(), nullptr);
    EXPECT_EQ(model()->getCurFriend(), helper) << "the stranger who helped";
    // A won battle uses the stranger up: the next helper list lacks it.
    EXPECT_EQ(model()->getStrangerList()->size(), 1u);
    EXPECT_FALSE(model()->getStrangerList()->contains(helper));

    // A touch on the page offers the stranger a friend request.
    h.step(h.tap(160, 400));
    FriendBoxLayer* box = arriveAt<FriendBoxLayer>("the friend box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_nameLabel->text(), "Helper h0");
    ASSERT_TRUE(box->_menu1Node->isVisible()) << "a stranger is offered the request";
    eng::Node* send = visibleWithTag(box->_menu1Node, FriendBoxLayer::kSendTag);
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(sent(kCmdFriendRequest).empty());
    h.step(h.tapNode(send));
    ASSERT_TRUE(game.waitForCommand(kCmdFriendRequest));
    const auto requests = sent(kCmdFriendRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].bytes, FakeGameServer::frame(kCmdFriendRequest, Body().str("p-1").str(kHelperId)));

    // Its answer leads back to the level list, where the star just won
    // shows; a refusal says so first.
    if (answer.alerts) {
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return alertOk() != nullptr; }));
        h.advance(0.5);
        EXPECT_NE(shown<FriendBoxLayer>(), nullptr) << "the box waits for the alert";
        h.step(h.tapNode(alertOk()));
    }
    ChooseLevelLayer* back = arriveAt<ChooseLevelLayer>("the level list after the battle");
    ASSERT_NE(back, nullptr);
    Stage* chapter = model()->getCurStage();
    ASSERT_EQ(chapter, model()->getStageList()->at<Stage>(0));
    EXPECT_EQ(chapter->getCurStageStars(), 1);
    EXPECT_NE(std::string(back->textLeftInfoLabel()).find("1/9"), std::string::npos) << back->textLeftInfoLabel();
    EXPECT_EQ(level->getLevelStar(), 1);
    EXPECT_EQ(level->getLevelStatus(), Level::kStatusOpen + 1);
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(bottomBarEnabled());
    EXPECT_TRUE(mainScene()->getTitleLayer()->isVisible());
    // The pass opened level 102 above it.
    ASSERT_EQ(back->numberOfCellsInTableView(nullptr), 2);
    EXPECT_EQ(chapter->getLevelList()->at<Level>(0)->getLevelId(), kLevel + 1);
    const std::size_t wonRow = chapter->getLevelList()->indexOf(level);
    ASSERT_EQ(wonRow, 1u);
    LevelUnitNode* row = rowAt<LevelUnitNode>(back, static_cast<int>(wonRow));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(back->getStarRow(), 1);
    EXPECT_TRUE(row->_star1->isVisible());
    EXPECT_FALSE(row->_star2->isVisible());
    h.advance(1.0);
    EXPECT_EQ(row->_star1->opacity(), 255) << "the star just won has faded in";
    EXPECT_FALSE(model()->getIsHaveNewStar());

    // Back on the chapter list, chapter 1 counts the star.
    eng::Node* backButton = mainScene()->getTitleLayer()->_backMenu;
    ASSERT_TRUE(backButton->isVisible());
    ASSERT_FALSE(backButton->children().empty());
    h.step(h.tapNode(backButton->children().front()));
    StageLayer* chapters = arriveAt<StageLayer>("the chapter list after the battle");
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(chapters->getStarTotal(), 1);
    StageUnitNode* chapterRow = rowAt<StageUnitNode>(chapters, 1);
    ASSERT_NE(chapterRow, nullptr);
    EXPECT_EQ(chapterRow->_starLabel->text(), "1/9");
    EXPECT_EQ(sent(kCmdStageList).size(), 1u) << "the chapters are held: no second load";
}

INSTANTIATE_TEST_SUITE_P(Answers, WonBattle,
                         ::testing::Values(FriendAnswerRow{"sent", 0, false}, FriendAnswerRow{"refused", 1, true}),
                         eng::test::RowName());

}  // namespace
