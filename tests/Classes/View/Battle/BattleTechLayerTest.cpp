// The technology combo banner: its steps for one technology of a turn,
// played as the playback plays them (one sequence on the battle scene).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/BattleTechNode.h"
#include "engine/actions/Sequence.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/BattleCard.h"
#include "models/Battle/BattleTech.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/MainGameModel.h"
#include "scenes/BattleController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Checks the technology banner by feeding hand-built technologies to the battle scene's own layer.
// Building the steps already places the strips in `_eyeNode`, so tests read start positions before
// any time passes; the steps then run as one sequence on the scene while the harness moves virtual
// time forward. Strips, icon and name are read straight from the layer's nodes. The 320 units of
// screen width serve both as the strips' off-screen start and as the mirror axis for the
// opponent's side, and the fixture stops if the window has another width.
constexpr float kWidth = 320;

// Wraps each picture number in the chain CardData, Card, BattleCard, in the order given, so strip
// i belongs to entry i. Side 1 is the player's own and -1 the opponent's.
BattleTech* techOf(int typeId, int side, const std::vector<int>& cardRes)
{
    BattleTech* tech = BattleTech::create();
    tech->setTechTypeId(typeId);
    tech->setSide(side);
    eng::List* cards = eng::List::create();
    for (int res : cardRes) {
        CardData* data = CardData::create();
        data->setCardRes(res);
        Card* card = Card::create();
        card->setCardData(data);
        BattleCard* fighter = BattleCard::create();
        fighter->setCard(card);
        cards->push(fighter);
    }
    tech->setAffectCardList(cards);
    return tech;
}

// The cast leaves a null entry for a child of another class instead of skipping it, so the result
// is as long as the child list.
std::vector<BattleTechNode*> stripsOf(BattleTechLayer* layer)
{
    std::vector<BattleTechNode*> strips;
    for (eng::Node* child : layer->_eyeNode->children()) strips.push_back(dynamic_cast<BattleTechNode*>(child));
    return strips;
}

class BattleTechLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Virtual time unscaled: the battle screen applies the saved speed.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        eng::SceneRunner::shared().start(BattleController::create());
        // The shared controller is looked up after a first frame has run. A failed ASSERT here
        // also keeps the test body from running, which is why the tests use `scene` and `layer`
        // without checking them.
        game.harness().step();
        scene = BattleController::sharedBattleController();
        ASSERT_NE(scene, nullptr);
        layer = scene->getTechLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_FLOAT_EQ(eng::SceneRunner::shared().windowSize().width, kWidth);
    }
    // The frame table is shared by the whole process; without the clear, an icon registered in one
    // test would still be found by the next.
    void TearDown() override { eng::SpriteFrames::shared().clear(); }
    /// The steps as one sequence on the scene.
    void play(eng::List* steps) { scene->run(eng::Sequence::create(steps)); }

    eng::test::GameSession game;
    BattleController* scene = nullptr;
    BattleTechLayer* layer = nullptr;
};

TEST_F(BattleTechLayerTest, NoTechnologyTypeGivesNoStepsAndNoStrips)
{
    // Two cards are passed on purpose: type 0 alone must be enough to suppress the strips.
    eng::List* steps = layer->showBattleTechEffect(techOf(0, 1, {1001, 1002}));
    EXPECT_EQ(steps->size(), 0u);
    EXPECT_EQ(layer->_eyeNode->childCount(), 0u);
}

TEST_F(BattleTechLayerTest, TheLayoutSpotsAreKeptAndNothingShowsBetweenBanners)
{
    EXPECT_FALSE(layer->_techIcon->isVisible());
    EXPECT_FALSE(layer->_techText->isVisible());
    EXPECT_FLOAT_EQ(layer->getIconPos().x, 80);
    EXPECT_FLOAT_EQ(layer->getTextPos().x, 100);
}

TEST_F(BattleTechLayerTest, ThreeOpponentStripsArriveFromTheRightOneAfterAnotherStackedDownwards)
{
    play(layer->showBattleTechEffect(techOf(1, -1, {1001, 1002, 1003})));
    std::vector<BattleTechNode*> strips = stripsOf(layer);
    ASSERT_EQ(strips.size(), 3u);
    const float h = strips[0]->contentSize().height;
    ASSERT_GT(h, 0);
    // The stack is centred on zero: three strips stand at h, 0 and -h, while a single strip stands
    // at 0.
    const float heights[] = {h, 0, -h};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(strips[i], nullptr);
        EXPECT_FLOAT_EQ(strips[i]->positionX(), kWidth) << i;
        EXPECT_FLOAT_EQ(strips[i]->positionY(), heights[i]) << i;
        EXPECT_TRUE(strips[i]->_cardEye->isFlippedX());
        // The eyes are mirrored with the side: 320 - 90 = 230 here, against 90 for an own strip.
        EXPECT_FLOAT_EQ(strips[i]->_cardEye->positionX(), kWidth - 90);
    }
    // Strips move in turn, a tenth of a second each. At 0.15 s the first has arrived, the second
    // is halfway through its time and the third has not left; at 0.35 s all three, due by 0.3 s,
    // are in place.
    game.harness().advance(0.15);
    EXPECT_FLOAT_EQ(strips[0]->positionX(), 0);
    EXPECT_GT(strips[1]->positionX(), 0);
    EXPECT_LT(strips[1]->positionX(), kWidth);
    EXPECT_FLOAT_EQ(strips[2]->positionX(), kWidth);
    game.harness().advance(0.2);
    for (BattleTechNode* strip : strips) EXPECT_FLOAT_EQ(strip->positionX(), 0);
}

TEST_F(BattleTechLayerTest, AnOwnStripComesFromTheLeftWithItsEyesUnflipped)
{
    play(layer->showBattleTechEffect(techOf(1, 1, {1002})));
    std::vector<BattleTechNode*> strips = stripsOf(layer);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_FLOAT_EQ(strips[0]->positionX(), -kWidth);
    EXPECT_FLOAT_EQ(strips[0]->positionY(), 0);
    EXPECT_FALSE(strips[0]->_cardEye->isFlippedX());
    EXPECT_FLOAT_EQ(strips[0]->_cardEye->positionX(), 90);
    // Searching within the name accepts a prefix before the card's picture number.
    EXPECT_NE(strips[0]->_cardEye->frameName().find("1002_eye.png"), std::string::npos)
        << strips[0]->_cardEye->frameName();
    game.harness().advance(0.15);
    EXPECT_FLOAT_EQ(strips[0]->positionX(), 0);
}

// Columns: the cards of the combo.
struct LengthRow {
    std::string name;
    std::vector<int> cards;
};

class TechBannerLength : public BattleTechLayerTest, public ::testing::WithParamInterface<LengthRow> {};

TEST_P(TechBannerLength, LastsATenthPerStripAndOnePointSevenMoreThenLeavesNothing)
{
    const std::size_t n = GetParam().cards.size();
    eng::List* steps = layer->showBattleTechEffect(techOf(2, 1, GetParam().cards));
    eng::Sequence* banner = eng::Sequence::create(steps);
    // One card gives 0.1 + 1.7 = 1.8 s and three give 2.0 s. The small tolerance absorbs rounding
    // from adding up the steps.
    EXPECT_NEAR(banner->duration(), static_cast<float>(n) * 0.1f + 1.7f, 1e-4);
    scene->run(banner);
    // Stops after the strips and the growth of icon and name, at 0.75 s for one card and 0.95 s
    // for three, while the banner stands at full size.
    game.harness().advance(static_cast<double>(n) * 0.1 + 0.6 + 0.05);
    EXPECT_TRUE(layer->_techText->isVisible());
    EXPECT_FLOAT_EQ(layer->_techText->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(layer->_techIcon->scaleX(), 0.5f);
    EXPECT_EQ(layer->_techText->text(), "Pair Guard");
    // This brings the total to 0.15 s past the banner's end, for example 1.95 s against 1.8 s, so
    // the clean-up has run too.
    game.harness().advance(1.2);
    EXPECT_EQ(layer->_eyeNode->childCount(), 0u);
    EXPECT_FALSE(layer->_techIcon->isVisible());
    EXPECT_FALSE(layer->_techText->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cards, TechBannerLength,
                         ::testing::Values(LengthRow{"one", {1001}}, LengthRow{"three", {1001, 1002, 1003}}),
                         eng::test::RowName());

// Columns: the side and where icon and name stand.
struct SideRow {
    std::string name;
    int side;
    float iconX;
    float textX;
};

class TechNameSpot : public BattleTechLayerTest, public ::testing::WithParamInterface<SideRow> {};

TEST_P(TechNameSpot, StandsOnTheSidesHalfAtScaleZeroWithTheOutlinedName)
{
    // Called directly, without steps, to catch the state before the growth: both nodes are visible
    // already but have scale zero.
    layer->resetBattleTech(techOf(4, GetParam().side, {1001}));
    EXPECT_FLOAT_EQ(layer->_techIcon->positionX(), GetParam().iconX);
    EXPECT_FLOAT_EQ(layer->_techText->positionX(), GetParam().textX);
    EXPECT_FLOAT_EQ(layer->_techIcon->positionY(), layer->getIconPos().y);
    EXPECT_FLOAT_EQ(layer->_techText->scaleX(), 0.0f);
    EXPECT_FLOAT_EQ(layer->_techIcon->scaleX(), 0.0f);
    EXPECT_TRUE(layer->_techIcon->isVisible());
    EXPECT_EQ(layer->_techText->text(), "Triple Assault");
    EXPECT_NE(layer->_techText->childByTag(567), nullptr);
}

// The opponent's spots are the own ones mirrored in the width: 320 - 80 = 240 and 320 - 100 = 220.
// The height is not mirrored.
INSTANTIATE_TEST_SUITE_P(Sides, TechNameSpot,
                         ::testing::Values(SideRow{"own", 1, 80, 100}, SideRow{"opponentMirrored", -1, 240, 220}),
                         eng::test::RowName());

TEST_F(BattleTechLayerTest, AMissingIconKeepsThePreviousPictureAndStillShowsTheName)
{
    eng::SpriteFrames::shared().add(eng::Frame::create("battle_tech_strip.png"), "tech_1_1.png");
    layer->resetBattleTech(techOf(1, 1, {1001}));  // technology 1: its icon exists
    // Must hold first, or the same comparison after the second reset would prove nothing about
    // keeping the picture.
    ASSERT_EQ(layer->_techIcon->frameName(), "tech_1_1.png");
    layer->resetBattleTech(techOf(4, 1, {1001}));  // technology 2: no "tech_2_1.png"
    EXPECT_EQ(layer->_techIcon->frameName(), "tech_1_1.png");
    EXPECT_EQ(layer->_techText->text(), "Triple Assault");
    EXPECT_TRUE(layer->_techText->isVisible());
}

TEST_F(BattleTechLayerTest, ATypeWithoutARowPlaysItsStripsWithNoIconAndNoName)
{
    // Unlike type 0, an unknown type still gets its strips; just the icon and name are left out,
    // and the log records the lack.
    eng::List* steps = layer->showBattleTechEffect(techOf(99, 1, {1001, 1002}));
    EXPECT_EQ(layer->_eyeNode->childCount(), 2u);
    play(steps);
    // Two strips need 0.2 s, so both have arrived, and the time falls within the span where a
    // known type would show its name.
    game.harness().advance(0.5);
    EXPECT_FALSE(layer->_techIcon->isVisible());
    EXPECT_FALSE(layer->_techText->isVisible());
    for (BattleTechNode* strip : stripsOf(layer)) EXPECT_FLOAT_EQ(strip->positionX(), 0);
    EXPECT_TRUE(eng::Log::shared().contains("technology type 99 has no row"));
}

}  // namespace
