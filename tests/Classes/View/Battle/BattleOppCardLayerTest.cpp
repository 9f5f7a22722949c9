// The opponent's card view in the battle scene: the first ten battle cards
// in playing order, the technology levels by battle type, the star goal it
// writes for the result screen, its touch resuming the paused scene, and
// its clip rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Battle/BattleOppCardLayer.h"
#include "View/Card/CardNode.h"
#include "engine/core/Int.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Scissor.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Stage/LevelData.h"
#include "models/Stage/MonsterData.h"
#include "models/StageModel.h"
#include "scenes/BattleController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Fills the models, opens a real battle scene and reads the opponent's view back from its widgets.
// The view takes its cards, technology levels and star goal from the models while the scene opens,
// so each test prepares them before calling enterBattle(). It starts hidden; showContent() slides
// it in, and a touch slides it out and lets the paused scene run on. The clipping test loads the
// view alone under a scaled parent instead, and reads the recorded clip rectangles.
Card* battleCard(const std::string& id, int cd, int face, int suit)
{
    CardData* data = CardData::create();
    data->setCdTurn(cd);
    data->setFace(face);
    data->setSuit(suit);
    Card* card = Card::create();
    card->setPlayerCardId(eng::Text::create(id));
    card->setCardData(data);
    return card;
}

// Kinds left out get no entry at all, which differs from an entry of level 0; the view has to show
// both as "Lv.0".
eng::Map* levels(std::initializer_list<std::pair<int, int>> kindLevels)
{
    eng::Map* map = eng::Map::create();
    for (const auto& [kind, level] : kindLevels) map->set(kind, eng::Int::create(level));
    return map;
}

class OppCards : public ::testing::Test {
protected:
    // Files a frame under the name star.png, the name the goal tests look for on the star sprites.
    void SetUp() override { eng::SpriteFrames::shared().add(eng::Frame::create("flyNumber.png"), "star.png"); }
    /// The opponent's battle cards.
    static void giveCards(const std::vector<Card*>& cards)
    {
        // Takes the place of the battle's upper player, so it has to run before enterBattle() for
        // the view to see these cards.
        Player* opponent = Player::create();
        CardGroup* group = CardGroup::create();
        eng::List* list = eng::List::create();
        for (Card* card : cards) list->push(card);
        group->setCardList(list);
        opponent->setBattleCardGroup(group);
        BattleModel::shareBattleModel()->getBattle()->setUpPlayer(opponent);
    }
    /// The battle scene of a battle of `type` at a level of `status`.
    BattleOppCardLayer* enterBattle(int type, int status = 2)
    {
        // Type and level must be in the models before the scene starts, because the view is filled
        // as the scene opens and is not refreshed later here.
        BattleModel::shareBattleModel()->setBattleType(type);
        Level* level = Level::create();
        level->setLevelId(105);
        level->setLevelStatus(status);
        level->setLevelDesc(eng::Text::create("Keep three cards alive"));
        StageModel::sharedStageModel()->setCurLevel(level);
        // Virtual time unscaled: the battle screen applies the saved speed.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        eng::SceneRunner::shared().start(BattleController::create());
        // One frame lets the new scene take over before the shared controller is asked for.
        game.harness().step();
        BattleController* scene = BattleController::sharedBattleController();
        // Null when no scene came up, which is why callers assert the result before using it.
        return scene != nullptr ? scene->getOppCardLayer() : nullptr;
    }

    eng::test::GameSession game;
};

TEST_F(OppCards, ShowsTheFirstTenInPlayingOrderInTwoRows)
{
    std::vector<Card*> cards;
    // Twelve cards, given out of order: cool-down first, then face and suit
    // downwards, then the id.
    cards.push_back(battleCard("k", 3, 1, 1));
    // The three cards b, a2 and a1 tie on cool-down 1 and face 9. Suit 3 goes before suit 2, so b
    // comes last of them, and the equal pair is settled by id: a1, a2, b.
    cards.push_back(battleCard("b", 1, 9, 2));
    cards.push_back(battleCard("a2", 1, 9, 3));
    cards.push_back(battleCard("a1", 1, 9, 3));
    cards.push_back(battleCard("c", 1, 5, 4));
    // These share cool-down 2 and have faces 0 to 6, so they follow as m6 down to m0. After the
    // four cards of cool-down 1 there is room for six: m6 to m1 are shown, while m0 and k,
    // eleventh and twelfth, are cut.
    for (int k = 0; k < 7; ++k) cards.push_back(battleCard("m" + std::to_string(k), 2, k, 1));
    giveCards(cards);
    BattleOppCardLayer* view = enterBattle(5);
    ASSERT_NE(view, nullptr);
    // The cards are laid out although the view is still hidden; showing it later only has to move
    // it in.
    EXPECT_FALSE(view->isVisible());
    const auto& widgets = view->_oppHandCardNode->children();
    ASSERT_EQ(widgets.size(), BattleOppCardLayer::kShownCards);
    std::vector<std::string> ids;
    for (eng::Node* node : widgets) {
        auto* widget = dynamic_cast<CardNode*>(node);
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->getCard(), nullptr);
        ids.push_back(widget->getCard()->getPlayerCardId()->str());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"a1", "a2", "b", "c", "m6", "m5", "m4", "m3", "m2", "m1"}));
    // Five in the upper row at y 70, five below at 0, 50 apart from -100.
    EXPECT_EQ(widgets[0]->position(), eng::Point(-100, 70));
    // Fifth in the row: -100 + 4 x 50 = 100. The sixth card starts again at -100 in the lower row.
    EXPECT_EQ(widgets[4]->position(), eng::Point(100, 70));
    EXPECT_EQ(widgets[5]->position(), eng::Point(-100, 0));
    EXPECT_EQ(widgets[9]->position(), eng::Point(100, 0));
    // Index 7 is third in the lower row, -100 + 2 x 50 = 0. The card's remembered hand position
    // must agree with its place. The plain cast is sound because the loop above checked each
    // widget's type.
    EXPECT_EQ(static_cast<CardNode*>(widgets[7])->getHandInitPos(), eng::Point(0, 0));
}

// Columns: the battle type; then the four labels.
struct TechRow {
    std::string name;
    int battleType;
};

// OppCards is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second test base.
class OppTech : public OppCards, public ::testing::WithParamInterface<TechRow> {};

TEST_P(OppTech, ShowsTheOpponentsLevelsOfItsKindWithZeroForAMissingKind)
{
    // Each possible source of levels is filled with the same values, so one set of expected labels
    // serves every battle type, and a type that reads from nowhere shows up as zeros.
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    MonsterData* monster = MonsterData::create();
    monster->setMonsterId(7001);
    // Kinds 2 and 4 are left out on purpose: their labels must read "Lv.0".
    monster->setTechLevelDict(levels({{1, 4}, {3, 9}}));
    config->getMonsterDict()->set(7001, monster);
    // Campaign: the level row of the tier played next.
    Level* key = Level::create();
    // Id and status have to match the level that enterBattle() makes current, 105 and 2, because
    // the row is filed under the key built from this object.
    key->setLevelId(105);
    key->setLevelStatus(2);
    LevelData* row = LevelData::create();
    row->setMonsterData(monster);
    config->getLevelDict()->set(key->getKey(), row);
    StageModel::sharedStageModel()->setCurMonsterId(7001);
    eng::Ref<TowerPassData> pass(TowerPassData::create());
    pass->setMonster(7001);
    MusouModel::sharedMusouModel()->setFightTowerPass(pass.get());
    DldInfo* dld = DldInfo::create();
    dld->setMonsterId(7001);
    MusouModel::sharedMusouModel()->setCurDldInfo(dld);
    FriendModel::sharedFriendModel()->setPkTechDict(levels({{1, 4}, {3, 9}}));

    BattleOppCardLayer* view = enterBattle(GetParam().battleType);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_tech1LevelLabel->text(), "Lv.4");
    EXPECT_EQ(view->_tech2LevelLabel->text(), "Lv.0");
    EXPECT_EQ(view->_tech3LevelLabel->text(), "Lv.9");
    EXPECT_EQ(view->_tech4LevelLabel->text(), "Lv.0");
}

INSTANTIATE_TEST_SUITE_P(Types, OppTech,
                         ::testing::Values(TechRow{"campaign", 1}, TechRow{"dungeon", 2}, TechRow{"activity", 10},
                                           TechRow{"towerPass", 7}, TechRow{"dld", 12}, TechRow{"soloPk", 5},
                                           TechRow{"friendPk", 3}),
                         eng::test::RowName());

TEST_F(OppCards, AnOpponentWithoutLevelsShowsZeroForEveryKind)
{
    // This test registers no monster and empties the friend levels, so the labels must fall back
    // to zero.
    FriendModel::sharedFriendModel()->getPkTechDict()->clear();
    BattleOppCardLayer* view = enterBattle(2);
    ASSERT_NE(view, nullptr);
    for (eng::TextLabel* label :
         {view->_tech1LevelLabel, view->_tech2LevelLabel, view->_tech3LevelLabel, view->_tech4LevelLabel})
        EXPECT_EQ(label->text(), "Lv.0");
}

// Columns: the level's status; then the stars shown, the star the blink
// stands on (0: none) and the goal written.
struct GoalRow {
    std::string name;
    int status;
    int starsShown;
    // Counts from 1, so the matching entry of the star array is blinkAt - 1.
    int blinkAt;
    int goal;
};

class OppGoal : public OppCards, public ::testing::WithParamInterface<GoalRow> {};

TEST_P(OppGoal, PlaysForTheNextStarAndWritesItForTheResult)
{
    const GoalRow& row = GetParam();
    // 5 is none of the goals 1 to 3, so a goal that was written can be told from one left alone.
    BattleModel::shareBattleModel()->setFightLevelStar(5);
    BattleOppCardLayer* view = enterBattle(BattleModel::kBattleTypeStage, row.status);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->_levelDescNode->isVisible());
    EXPECT_EQ(view->_levelDescLabel->text(), "Keep three cards alive");
    EXPECT_EQ(BattleModel::shareBattleModel()->getFightLevelDesc()->str(), "Keep three cards alive");
    eng::Sprite* stars[] = {view->_star1, view->_star2, view->_star3};
    // With one star earned, k = 0 must carry star.png and k = 1 and 2 must not; the comparison
    // checks both directions.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(stars[k]->frameName() == "star.png", k < row.starsShown) << "star " << k + 1;
    EXPECT_EQ(BattleModel::shareBattleModel()->getFightLevelStar(), row.goal);
    EXPECT_EQ(view->_lightStar->isVisible(), row.blinkAt != 0);
    if (row.blinkAt != 0) {
        EXPECT_EQ(view->_lightStar->position(), stars[row.blinkAt - 1]->position());
        // It blinks for ever: up in a second, down in the next.
        game.harness().advance(1.0);
        // The bounds are loose because a frame need not land exactly on the peak or the bottom of
        // the blink.
        EXPECT_GT(view->_lightStar->opacity(), 200);
        game.harness().advance(1.0);
        EXPECT_LT(view->_lightStar->opacity(), 55);
    }
}

// A campaign status of 3 shows one star, blinks on the second and writes goal 2. Status 5 shows
// none, hides the blink and leaves the preset 5 standing.
INSTANTIATE_TEST_SUITE_P(Statuses, OppGoal,
                         ::testing::Values(GoalRow{"open", 2, 0, 1, 1}, GoalRow{"oneStar", 3, 1, 2, 2},
                                           GoalRow{"twoStars", 4, 2, 3, 3},
                                           GoalRow{"threeStarsLeavesTheGoal", 5, 0, 0, 5}),
                         eng::test::RowName());

TEST_F(OppCards, OtherBattleTypesHideTheGoal)
{
    // In a campaign battle, status 2 would write goal 1; the preset 2 must survive here.
    BattleModel::shareBattleModel()->setFightLevelStar(2);
    BattleOppCardLayer* view = enterBattle(5, 2);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->_levelDescNode->isVisible());
    EXPECT_EQ(BattleModel::shareBattleModel()->getFightLevelStar(), 2);
}

TEST_F(OppCards, ATouchClosesTheViewAndResumesThePausedScene)
{
    BattleOppCardLayer* view = enterBattle(5);
    ASSERT_NE(view, nullptr);
    BattleController* scene = BattleController::sharedBattleController();
    // Counts the firings of a timer on the scene, which tells whether the scene's clock is
    // running.
    int ticks = 0;
    scene->addTimer(
        "sentinel", [&ticks](float) { ++ticks; }, 0.1f);
    // The scene is paused before the view is shown, as the view must still slide in while the
    // scene stands still.
    scene->pauseTimersAndActions();
    view->showContent();
    game.harness().advance(0.3);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->_mask->opacity(), 160);
    EXPECT_EQ(view->_contentNode->position(), eng::Point(160, 294));
    // A running 0.1 second timer would have fired during the 0.3 seconds, so zero proves the pause
    // held.
    EXPECT_EQ(ticks, 0);
    game.harness().step(game.harness().tap(160, 240));
    game.harness().advance(0.3);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_EQ(view->_mask->opacity(), 0);
    // The content has gone back up from 294 to 522, the mask has faded out and the view takes no
    // more touches, so later taps reach what lies beneath.
    EXPECT_EQ(view->_contentNode->position(), eng::Point(160, 522));
    EXPECT_GT(ticks, 0);
    // The callback refers to the local counter, so it must be gone before the test body ends.
    scene->removeTimer("sentinel");
}

TEST_F(OppCards, ClipsToItsRectangleUnderAScaledParent)
{
    eng::Scene* scene = eng::Scene::create();
    eng::Node* parent = eng::Node::create();
    parent->setScale(0.5f);
    parent->setPosition(20, 40);
    scene->add(parent);
    // Held by reference here, since the test goes on asking about the view after handing it to the
    // parent.
    eng::Ref<BattleOppCardLayer> view = eng::LayoutReader().readAs<BattleOppCardLayer>("battleOppCardLayer.ccbi");
    ASSERT_NE(view.get(), nullptr);
    view->setContentSize(eng::Size(320, 480));
    view->setScale(0.5f);
    view->setPosition(10, 10);
    parent->add(view.get());
    eng::SceneRunner::shared().start(scene);
    // Shown before the frames are stepped, so that it is drawn and records its clipping.
    view->showContent();
    game.harness().step(2);
    const eng::ScissorRecord* last = eng::Scissor::shared().lastBy(view.get());
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->enabled);  // switched off after the children
    // Origin (20 + 10 x 0.5, 40 + 10 x 0.5); size 320 x 480 scaled by both.
    bool enabledSeen = false;
    // Several frames and other nodes may have left records, so only this view's switch-on records
    // are compared. The flag guards against a loop that compared nothing.
    for (const eng::ScissorRecord& record : eng::Scissor::shared().records()) {
        if (record.node != view.get() || !record.enabled) continue;
        enabledSeen = true;
        EXPECT_EQ(record.rect.origin, eng::Point(25, 45));
        // The parent's and the view's own scale multiply: 320 x 0.5 x 0.5 = 80 and 480 x 0.5 x 0.5
        // = 120.
        EXPECT_EQ(record.rect.size, eng::Size(80, 120));
    }
    EXPECT_TRUE(enabledSeen);
    EXPECT_FALSE(eng::Scissor::shared().isEnabled());
    // The recorder is shared, so the records are cleared rather than left for the next test.
    eng::Scissor::shared().reset();
    view->hideMe();
}

}  // namespace
