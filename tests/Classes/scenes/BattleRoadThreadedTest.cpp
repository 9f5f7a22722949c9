// A campaign battle from its start to the reward page, end to end: the
// game server pushes it over the loopback connection, the battle scene opens
// from the shipped layouts with the sample tables, the player's taps choose
// and hand in the turns, the server's answers play back on the stepped clock
// through the real frame loop, and the result screen leaves for the main
// scene's battle reward page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/actions/Action.h"
#include "engine/core/Map.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "support/ActionTree.h"
#include "support/StepUntil.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::BattleActionRow;
using eng::test::BattleCardRow;
using eng::test::BattleTurnRow;
using eng::test::Body;

constexpr int kLevel = 101;
// Sample skills: 121 a large effect shown before the hits.
constexpr int kBigEarlySkill = 121;
constexpr int kSpecialSkill = 355;
// A buff of the sample effect table.
constexpr int kBuff = 1;
constexpr int kPairTech = 1;
constexpr int kActionPlain = 0;
constexpr int kActionNoCard = 1;
constexpr int kActionQuiet = 9;
constexpr int kTombToTable = 11;
constexpr int kTableToHand = 10;
// The result screen's goal pictures: art of the battle sheets the tests do
// not ship, stood in for by frames of one small picture.
const char* const kGoalFrames[] = {"star.png", "yes.png", "no.png"};

BattleCardRow part(const std::string& id)
{
    BattleCardRow row;
    row.id = id;
    return row;
}

/// Turn 1 as the server plays it after a1 and a2 were laid down. The own
/// side: the pair combo raises both, a1's special skill hits the opponent
/// and a1 itself, a2 takes a buff. The opponent: b1 and b2 are placed, b1's
/// big skill kills a1 and hits the player, a2 brings a1 back from the tomb
/// onto the table, and b2 goes back to the opponent's hand.
std::vector<BattleTurnRow> firstTurn()
{
    BattleTurnRow own;
    own.turn = 1;
    own.techs = {{kPairTech, {part("a1").attack(20, 140), part("a2").attack(20, 140)}}};
    own.actions = {
        BattleActionRow{kActionPlain, kSpecialSkill, part("a1").attack(0, 140).hp(-30, 370), {}, 0, -150},
        BattleActionRow{kActionQuiet, 0, part("a2").attack(0, 140).buffed({kBuff}), {}, 0, 0},
    };
    BattleTurnRow opp;
    opp.turn = 1;
    opp.putCards = {"b1", "b2"};
    opp.actions = {
        BattleActionRow{
            kActionPlain, 0, part("b1"), {part("a1").attack(0, 140).hp(-370, 0).showing({kBigEarlySkill})}, -80, 0},
        BattleActionRow{
            kActionQuiet, 0, part("a2").attack(0, 140).buffed({kBuff}), {part("a1").moves(kTombToTable)}, 0, 0},
        BattleActionRow{kActionNoCard, 0, std::nullopt, {part("b2").moves(kTableToHand)}, 0, 0},
    };
    return {own, opp};
}

/// Turn 2: a3 joins the row; nothing else happens on either side.
std::vector<BattleTurnRow> secondTurn()
{
    BattleTurnRow own;
    own.turn = 2;
    BattleTurnRow opp;
    opp.turn = 2;
    return {own, opp};
}

/// Turn 3: the own side wins; no opponent's turn follows.
std::vector<BattleTurnRow> winningTurn()
{
    BattleTurnRow own;
    own.turn = 3;
    own.actions = {BattleActionRow{kActionPlain, 0, part("a2").attack(0, 140).buffed({kBuff}), {}, 0, -750}};
    own.result = 1;
    return {own};
}

std::string labelText(eng::Node* node)
{
    auto* label = dynamic_cast<eng::Label*>(node);
    return label != nullptr ? label->text() : std::string("(no label)");
}

class BattleRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        campaignLevel();
        // The pair the combo preview finds.
        Technology* pair = Technology::create();
        pair->setTechID(kPairTech);
        eng::Map* owned = eng::Map::create();
        owned->set(1, pair);
        TechnologyModel::sharedTechnologyModel()->setTechDict(owned);
        // Each turn request is answered with the next turn of the script.
        const std::vector<std::string> answers = {eng::test::battleTurnAnswer(firstTurn()),
                                                  eng::test::battleTurnAnswer(secondTurn()),
                                                  eng::test::battleTurnAnswer(winningTurn())};
        game.server().onRequest(kCmdBattleTurn,
                                [answers, next = std::size_t{0}](const eng::test::ReceivedRequest&) mutable {
                                    const std::string& body = answers[std::min(next++, answers.size() - 1)];
                                    return eng::test::FakeGameServer::frame(kCmdBattleTurn, body);
                                });

        BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
        scene = eng::test::pushBattle(game, kCmdBattleStart, eng::test::campaignBattleStart());
        ASSERT_NE(scene, nullptr);
        screen = scene->getBattleLayer();
        ASSERT_NE(screen, nullptr);
        // Added once the scene change dropped the unused frames.
        for (const char* name : kGoalFrames) eng::SpriteFrames::shared().add(eng::Frame::create("flyNumber.png"), name);
        // The before-battle talk has two lines; each tap shows the next, the last closes it.
        ASSERT_TRUE(scene->getTalkLayer()->isVisible());
        h.step(h.tap(160, 240));
        h.step(h.tap(160, 240));
        h.advance(0.5);
        ASSERT_FALSE(scene->getTalkLayer()->isVisible());
        ASSERT_EQ(screen->getMyHandCardList()->size(), 3u);
        // The sample card waits turns before it may be played: these are ready.
        for (std::size_t k = 0; k < 3; ++k) handWidget(k)->getCard()->setCurCdTurn(0);
        me = BattleModel::shareBattleModel()->getBattle()->getDownPlayer();
        them = BattleModel::shareBattleModel()->getBattle()->getUpPlayer();
    }
    void TearDown() override
    {
        for (const char* name : kGoalFrames) eng::SpriteFrames::shared().remove(name);
    }

    /// Level 101 of the first chapter, not yet cleared, is the one fought.
    void campaignLevel()
    {
        StageModel* stages = StageModel::sharedStageModel();
        Level* level = stages->getCurLevel();
        ASSERT_NE(level, nullptr);
        level->setLevelId(kLevel);
        level->setLevelStatus(0);
        level->setLevelDesc(eng::Text::create("Break the rebel line"));
        Stage* chapter = Stage::create();
        chapter->setStageId(1);
        chapter->getLevelList()->push(level);
        eng::List* chapters = eng::List::create();
        chapters->push(chapter);
        stages->setStageList(chapters);
    }

    CardNode* handWidget(std::size_t k) const { return screen->getMyHandCardList()->at<CardNode>(k); }
    Card* card(const std::string& id) const { return BattleModel::shareBattleModel()->getBattle()->getCardById(id); }
    /// The turn requests the server has received so far.
    std::vector<eng::test::ReceivedRequest> turnRequests()
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(kCmdBattleTurn);
    }

    /// Taps a1 and a2 onto the row and hands the turn in with the turn-over button.
    void handInFirstTurn()
    {
        for (std::size_t k = 0; k < 2; ++k) {
            h.step(h.tapNode(handWidget(k)));
            h.advance(0.5);
        }
        ASSERT_TRUE(screen->_turnOverMenuItem->isVisible());
        h.step(h.tapNode(screen->_turnOverMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdBattleTurn));
    }
    /// Steps until the turn list that answered the hand-in has played.
    void playTurnPair(const std::string& what)
    {
        ASSERT_TRUE(eng::test::stepUntil(h, [this] { return scene->getIsStarted() && scene->getIsFinished(); }))
            << what;
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
    Player* me = nullptr;
    Player* them = nullptr;
};

TEST_F(BattleRoad, TheFirstTurnIsChosenByTapsSentExactlyAndItsAnswerPlaysBack)
{
    for (std::size_t k = 0; k < 2; ++k) {
        h.step(h.tapNode(handWidget(k)));
        h.advance(0.5);
    }
    // Both cards flew onto the row; the pair's preview names its combo.
    EXPECT_EQ(screen->getMyTableCardNode()->getTableCardList()->size(), 2u);
    EXPECT_EQ(screen->getChosenCount(), 2);
    ASSERT_TRUE(screen->_myTechNode->isVisible());
    EXPECT_EQ(screen->_myTechLabel->text(), "Pair Formation");
    ASSERT_TRUE(screen->_turnOverMenuItem->isVisible());
    EXPECT_FALSE(screen->_nextTurnMenuItem->isVisible());
    EXPECT_TRUE(turnRequests().empty());

    h.step(h.tapNode(screen->_turnOverMenuItem));
    ASSERT_TRUE(game.waitForCommand(kCmdBattleTurn));
    const std::vector<eng::test::ReceivedRequest> sent = turnRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, eng::test::campaignTurnRequest({"a1", "a2"}));
    EXPECT_EQ(sent[0].bytes,
              eng::test::FakeGameServer::frame(kCmdBattleTurn, eng::test::campaignTurnRequest({"a1", "a2"})));
    EXPECT_FALSE(screen->getIsNextTurnEnabled());
    EXPECT_FALSE(screen->_myTechNode->isVisible());

    // The answer arrives and the own turn starts as one sequence on the scene.
    ASSERT_TRUE(eng::test::stepUntil(h, [this] { return scene->getIsStarted(); }));
    EXPECT_TRUE(BattleModel::shareBattleModel()->getIsPlaying());
    eng::Action* ownRun = eng::test::newestActionOn(scene);
    ASSERT_NE(ownRun, nullptr);
    const eng::ActionInfo ownTree = ownRun->describe();
    // Combo (banner, bumps, numbers), the special skill (bump, hits, attack
    // changes, buffs, the opponent's hit points), the buff action (hits,
    // attack changes, buffs), then the table return, its wait, the re-layout,
    // the turn banner and the end of the turn.
    // (355 is no skill of the sample table: no skill name banner.)
    EXPECT_EQ(ownTree.children.size(), 16u) << ownTree.toString();
    EXPECT_GT(eng::test::actionsAimedAt(ownTree, scene->getTechLayer()->_techIcon), 0);
    EXPECT_EQ(eng::test::actionsAimedAt(ownTree, scene->getFlyNameLayer()->_upHpEffect), 1);
    EXPECT_EQ(eng::test::actionsAimedAt(ownTree, scene->getFlyNameLayer()->_turnOverNode), 1);
    // The own turn lasts exactly its sequence; the opponent's starts on the next frame.
    const float ownSeconds = ownRun->duration();
    h.advance(ownSeconds - 0.1f);
    EXPECT_FALSE(scene->getIsPlayerTurnDone());
    EXPECT_EQ(card("a1")->getCurAttack(), 140);
    EXPECT_EQ(card("a1")->getCurHp(), 370);
    EXPECT_EQ(them->getCurHp(), 750);
    ASSERT_NE(card("a2")->getBuffList(), nullptr);
    EXPECT_EQ(card("a2")->getBuffList()->size(), 1u);
    h.advance(0.2f);
    EXPECT_TRUE(scene->getIsPlayerTurnDone());
    ASSERT_TRUE(eng::test::stepUntil(h, [this] { return scene->getIsNextTurnStarted(); }));
    const eng::ActionInfo oppTree = eng::test::newestActionOn(scene)->describe();
    EXPECT_EQ(eng::test::actionsAimedAt(oppTree, scene->getFlyNameLayer()->_downHpEffect), 1);
    EXPECT_EQ(eng::test::actionsAimedAt(oppTree, scene->getFlyNameLayer()->_turnOverNode), 1);

    // a1 dies into the own tomb and comes back out of it onto the table.
    const std::size_t tombBefore = screen->_downTombNode->children().size();
    ASSERT_TRUE(eng::test::stepUntil(
        h, [this, tombBefore] { return screen->_downTombNode->children().size() == tombBefore + 1; }));
    playTurnPair("turn 1");
    EXPECT_EQ(screen->_downTombNode->children().size(), tombBefore);
    EXPECT_EQ(screen->_upTombNode->children().size(), tombBefore);

    // Rows and hands: a1 and a2 on the own row, b1 on the opponent's, b2
    // back in the opponent's hand, a3 still in the own.
    EXPECT_EQ(card("a1")->getStatus(), Card::kOnTable);
    // Killed and called back in one turn, it stands with the hit points the
    // return gave it, as its new widget shows.
    EXPECT_EQ(card("a1")->getCurHp(), 400);
    EXPECT_EQ(screen->getMyTableCardNode()->getTableCardList()->size(), 2u);
    EXPECT_EQ(screen->getOppTableCardNode()->getTableCardList()->size(), 1u);
    EXPECT_EQ(card("b1")->getStatus(), Card::kOnTable);
    EXPECT_EQ(card("b2")->getStatus(), Card::kInHand);
    EXPECT_EQ(screen->getMyHandCardList()->size(), 1u);
    EXPECT_EQ(screen->getOppHandCardList()->size(), 1u);
    // Hit points, turn number, buttons.
    EXPECT_EQ(me->getCurHp(), 1170);
    EXPECT_EQ(them->getCurHp(), 750);
    EXPECT_EQ(labelText(screen->_myHpLabel), "1170");
    EXPECT_EQ(labelText(screen->_oppHpLabel), "750");
    EXPECT_EQ(screen->getTurnLabel()->text(), "1");
    EXPECT_FALSE(BattleModel::shareBattleModel()->getIsPlaying());
    EXPECT_TRUE(screen->_nextTurnMenuItem->isVisible());
    EXPECT_TRUE(screen->getIsNextTurnEnabled());
    EXPECT_TRUE(screen->getIsAutoEnabled());
    // A campaign player without VIP and with a card in hand may not skip.
    EXPECT_FALSE(screen->getIsSkipEnabled());
    EXPECT_TRUE(screen->getIsTurnSent());
    h.advance(BattleLayer::kAutoNextTurnSeconds + 0.05);
    EXPECT_FALSE(screen->getIsTurnSent()) << "the next turn began";
    EXPECT_EQ(turnRequests().size(), 1u);
}

TEST_F(BattleRoad, AutomaticPlayWinsOnTheThirdTurnAndTheResultLeavesForTheRewardPage)
{
    handInFirstTurn();
    playTurnPair("turn 1");
    h.advance(BattleLayer::kAutoNextTurnSeconds + 0.05);

    // Turn 2 in automatic play: a3 is laid down by itself and the turn is
    // handed in 0.3 s after that lay-down ended.
    CardNode* third = handWidget(0);
    ASSERT_EQ(third->getCard(), card("a3"));
    h.step(h.tapNode(screen->_autoMenuItem));
    ASSERT_TRUE(screen->getIsAutoMode());
    EXPECT_EQ(third->getCard()->getStatus(), Card::kChosen);
    ASSERT_TRUE(eng::test::stepUntil(h, [third] { return !third->getIsMove(); }));
    h.advance(BattleLayer::kAutoNextTurnSeconds - 0.05);
    EXPECT_EQ(turnRequests().size(), 1u);
    h.advance(0.1);
    ASSERT_TRUE(game.waitForCommand(kCmdBattleTurn, 2));
    std::vector<eng::test::ReceivedRequest> sent = turnRequests();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> row;
    for (eng::Object* entry : *screen->getMyTableCardNode()->getTableCardList())
        row.push_back(static_cast<CardNode*>(entry)->getCard()->getPlayerCardId()->str());
    // a1 came back from the tomb behind a2; a3 joined last.
    EXPECT_EQ(row, (std::vector<std::string>{"a2", "a1", "a3"}));
    EXPECT_EQ(sent[1].body, eng::test::campaignTurnRequest(row));
    // Automatic play keeps the turn buttons inactive.
    EXPECT_FALSE(screen->getIsNextTurnEnabled());

    // Turn 3 is handed in by automatic play as soon as turn 2 has played;
    // its answer wins the battle.
    ASSERT_TRUE(eng::test::stepUntil(h, [this] { return game.requestsOf(kCmdBattleTurn).size() == 3; }));
    EXPECT_EQ(turnRequests()[2].body, eng::test::campaignTurnRequest(row));
    BattleTalkLayer* talk = scene->getTalkLayer();
    ASSERT_TRUE(eng::test::stepUntil(h, [talk] { return talk->isVisible(); }));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), 1);
    EXPECT_EQ(them->getCurHp(), 0);
    ResultLayer* result = scene->getResultLayer();
    EXPECT_FALSE(result->isVisible()) << "the after-battle talk comes first";
    // Its one line; the tap that closes it brings the result screen.
    h.step(h.tap(160, 240));
    ASSERT_FALSE(talk->isVisible());
    h.step();
    ASSERT_TRUE(result->isVisible());
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);
    EXPECT_FALSE(result->_levelDescNode->isVisible()) << "a won level waits for its pass";

    // A touch during the bounce ends the battle but does not leave.
    h.step(h.tap(160, 240));
    EXPECT_EQ(h.runningScene(), scene);

    // The level pass: first clear of level 101, one star, the goal met.
    game.server().push(kCmdLevelPass, Body().u8(1).i32(kLevel));
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(result->_levelDescNode->isVisible());
    EXPECT_EQ(result->_levelDescLabel->text(), "Break the rebel line");
    EXPECT_EQ(result->_star1->frameName(), "star.png");
    EXPECT_EQ(result->_markSprite->frameName(), "yes.png");

    // After the bounce a touch leaves for the battle reward page.
    h.advance(0.5);
    h.step(h.tap(160, 240));
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);
    ASSERT_TRUE(eng::test::stepUntil(h, [] {
        MainGameController* main = MainGameController::sharedMainGameController();
        return main != nullptr && dynamic_cast<BattleRewardLayer*>(main->getCurLayer()) != nullptr;
    }));
    MainGameController* main = MainGameController::sharedMainGameController();
    EXPECT_EQ(main->getPageId(), 6);
    EXPECT_EQ(BattleController::sharedBattleController(), nullptr);
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getPlayer()->getLastBattleId()->str().empty());
    EXPECT_FALSE(BattleModel::shareBattleModel()->getIsPlaying());
}

}  // namespace
