// The battle screen's hit-point changes, reinforcement head, turn refresh,
// speed, button hint and the start of an automatic ending, on the shipped
// layout with the clock stepped.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Battle/BattleSetupFixture.h"
#include "View/Card/CardHeadNode.h"
#include "engine/actions/Action.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/SpriteItem.h"
#include "models/DeviceModel.h"
#include "support/TableTest.h"

namespace {

// Opens the battle screen from its shipped layout, calls its update methods directly and reads
// widgets and models back after stepping virtual time. Models are set up before open(), because
// the screen takes its players, cards and flags from them as it opens. Hit-point updates return
// actions that a test must run itself, while turn, speed and hint calls act at once. Timed
// behaviour is checked just before and just after its moment, so a delay that drifts either way
// fails.
class Turn : public BattleSetupFixture, public ::testing::Test {
protected:
    /// The own group holds a player reinforcement with cool-down `cd`.
    Card* givePlayerReinforcement(int cd)
    {
        // makeCard() keeps a reference in the fixture, so the raw pointer stays usable for the
        // whole test. The card goes both into the reinforcement list and into the group's player
        // slot.
        Card* head = makeCard("me-reinforce", Card::kPlayerReinforce, cd);
        local->getBattleCardGroup()->getReinforceCardList()->push(head);
        local->getBattleCardGroup()->setPlayerReinforceCard(head);
        return head;
    }

    // Reads direct children only, in child order, and skips nodes that are not sprites, so a card
    // head among them adds no name.
    static std::vector<std::string> frameNamesUnder(eng::Node* node)
    {
        std::vector<std::string> names;
        for (eng::Node* child : node->children()) {
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) names.push_back(sprite->frameName());
        }
        return names;
    }
};

// Order matters, since the vectors are compared whole: an extra, missing or swapped sprite fails
// the test.
const std::vector<std::string> kEmptyFrame = {"100100di.png", "touxiangkuang.png"};

TEST_F(Turn, AHitPointChangeFliesItsNumberShakesThenMovesTheBar)
{
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // Both resting places are noted before anything moves, so the end of the animation can be
    // compared with them.
    const eng::Point flyHome = screen->_myHpFlyLabel->position();
    const eng::Point areaHome = screen->_myHpNode->position();

    // The update only builds the two actions and starts nothing; the caller has to put them in a
    // sequence. A change of zero counts as a gain and reads "+0" in green.
    eng::List* gain = screen->updateMyHp(0);
    ASSERT_EQ(gain->size(), 2u);
    EXPECT_FLOAT_EQ(gain->at<eng::Action>(0)->duration(), 0.5f);
    screen->run(eng::Sequence::create(gain));
    h.step();
    EXPECT_TRUE(screen->_myHpFlyLabel->isVisible());
    EXPECT_EQ(screen->_myHpFlyLabel->text(), "+0");
    EXPECT_EQ(screen->_myHpFlyLabel->color(), (eng::Rgb{0, 255, 0}));
    h.advance(0.06);
    EXPECT_NE(screen->_myHpNode->position(), areaHome);  // shaking
    // About 0.76 seconds in, past the 0.5 second flight and the shake, the number is hidden and
    // both nodes are back home.
    h.advance(0.7);
    EXPECT_FALSE(screen->_myHpFlyLabel->isVisible());
    EXPECT_EQ(screen->_myHpFlyLabel->position(), flyHome);
    EXPECT_EQ(screen->_myHpNode->position(), areaHome);

    // The model drops at once, 80 - 35 = 45, before the returned actions run. Only the display
    // lags behind.
    eng::List* loss = screen->updateOppHp(-35);
    EXPECT_EQ(opponent->getCurHp(), 45);
    screen->run(eng::Sequence::create(loss));
    h.step();
    EXPECT_EQ(screen->_oppHpFlyLabel->text(), "-35");
    EXPECT_EQ(screen->_oppHpFlyLabel->color(), (eng::Rgb{255, 46, 67}));
    // 0.45 seconds is still inside the 0.5 second flight, so the bar must read full although the
    // model already holds 45.
    h.advance(0.45);
    EXPECT_NEAR(screen->getOppHp()->percent(), 100.0f, 0.01f);  // the bar waits for the number
    h.advance(0.35);
    // 45 of 80 points is 56.25 percent.
    EXPECT_NEAR(screen->getOppHp()->percent(), 100.0f * 45 / 80, 0.01f);
    EXPECT_EQ(dynamic_cast<eng::Label*>(screen->_oppHpLabel)->text(), "45");
}

TEST_F(Turn, OnTheTallScreenTheModelsTombsAre44AboveTheNodes)
{
    // Chosen before open(), as nothing after it would place the tombs again.
    DeviceModel::sharedDeviceModel()->setDeviceId(2);
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    BattleModel* model = BattleModel::shareBattleModel();
    EXPECT_EQ(model->getDownTombPos(), screen->_downTombNode->position() + eng::Point(0, 44));
    EXPECT_EQ(model->getUpTombPos(), screen->_upTombNode->position() + eng::Point(0, 44));
}

TEST_F(Turn, WithoutAPlayerReinforcementTheHeadIsAnEmptyFrame)
{
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getReinforceHead(), nullptr);
    EXPECT_EQ(frameNamesUnder(screen->_reinforceHeadNode), kEmptyFrame);
}

TEST_F(Turn, TheReinforcementCountsDownEachTurnAndGoesOnceItIsPlayed)
{
    // The fixture's own player has no cards, so one with two replaces it. Both the battle and the
    // main model must point to the new player, as the fixture set them for the old one.
    local = participant("me", "Liu", 12, 100, 2);
    battle()->setDownPlayer(local);
    MainGameModel::sharedMainGameModel()->setPlayer(local);
    // Card 1 starts at 2 and card 0 stays at 0, so one turn shows both a count going down and a
    // count that must stop at zero.
    local->getBattleCardGroup()->getCardList()->at<Card>(1)->getCardData()->setCdTurn(2);
    // Must follow the new assignment of local, whose group receives the card.
    Card* reinforcement = givePlayerReinforcement(2);
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getReinforceHead(), nullptr);
    EXPECT_EQ(screen->getReinforceHead()->parent(), screen->_reinforceHeadNode);
    EXPECT_EQ(reinforcement->getCurCdTurn(), 2);

    screen->updateTurnInfo(1);
    EXPECT_EQ(screen->getTurnLabel()->text(), "1");
    EXPECT_EQ(screen->getCurTurn(), 1);
    EXPECT_EQ(reinforcement->getCurCdTurn(), 1);
    EXPECT_EQ(local->getBattleCardGroup()->getCardList()->at<Card>(1)->getCurCdTurn(), 1);
    EXPECT_EQ(local->getBattleCardGroup()->getCardList()->at<Card>(0)->getCurCdTurn(), 0);
    ASSERT_NE(screen->getReinforceHead(), nullptr);

    // The head is expected to go at the next turn refresh, which finds the reinforcement played.
    reinforcement->playMe();
    screen->updateTurnInfo(2);
    EXPECT_EQ(screen->getReinforceHead(), nullptr);
    EXPECT_EQ(frameNamesUnder(screen->_reinforceHeadNode), kEmptyFrame);
    EXPECT_EQ(screen->getTurnLabel()->text(), "2");
}

struct SpeedRow {
    std::string name;
    int saved;
    float timeScale;
    int kept;
};

class Speeds : public BattleSetupFixture, public ::testing::TestWithParam<SpeedRow> {};

TEST_P(Speeds, TheSavedSpeedScalesTheClockAndShowsOnItsButton)
{
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The fixture saved speed 1, so any other scale comes from this call. A value outside the
    // known speeds falls back: 7 gives scale 1.0, is stored as 1 and shows speed_up_1.png.
    screen->processBattleSpeed(GetParam().saved);
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), GetParam().timeScale);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getBattleSpeed(), GetParam().kept);
    auto* button = dynamic_cast<eng::SpriteItem*>(screen->_speedUpMenuItem);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->normalSprite(), nullptr);
    EXPECT_EQ(button->normalSprite()->frameName(), "speed_up_" + std::to_string(GetParam().kept) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Saved, Speeds,
                         ::testing::Values(SpeedRow{"one", 1, 1.0f, 1}, SpeedRow{"two", 2, 1.4f, 2},
                                           SpeedRow{"three", 3, 1.8f, 3}, SpeedRow{"seven", 7, 1.0f, 1}),
                         eng::test::RowName());

TEST_F(Turn, TheButtonHintLightsOnceAfterFiveSecondsUntilUnlit)
{
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // 4.9 and then 5.1 seconds bracket the five-second delay.
    h.advance(4.9);
    EXPECT_FALSE(screen->_lightMenuNode->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(screen->_lightMenuNode->isVisible());
    // The light follows its button, so the check holds whether or not the button is showing at
    // this point.
    EXPECT_EQ(screen->_nextTurnLight->isVisible(), screen->_nextTurnMenuItem->isVisible());
    h.advance(0.5);
    EXPECT_GT(screen->_autoLight->opacity(), 0);  // pulsing up

    screen->unlightMenu();
    EXPECT_TRUE(screen->getIsMenuUnlit());
    EXPECT_FALSE(screen->_lightMenuNode->isVisible());
    // Six more seconds would be enough both for a pulse still running to change the opacity and
    // for a restarted delay to light the hint again.
    const auto stopped = screen->_autoLight->opacity();
    h.advance(6);
    EXPECT_FALSE(screen->_lightMenuNode->isVisible());
    EXPECT_EQ(screen->_autoLight->opacity(), stopped);
}

TEST_F(Turn, AnUnlitHintBeforeFiveSecondsNeverLights)
{
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    h.advance(1);
    // Unlighting at one second has to cancel the pending delay, not merely hide a node that is
    // hidden already.
    screen->unlightMenu();
    h.advance(6);
    EXPECT_FALSE(screen->_lightMenuNode->isVisible());
}

TEST_F(Turn, AnAutomaticEndingPlaysItselfAfterHalfASecond)
{
    BattleModel::shareBattleModel()->setIsAutoEnd(true);
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_extraTipNode->isVisible());
    // 0.4 and then 0.6 seconds bracket the half-second wait before the battle plays itself.
    h.advance(0.4);
    EXPECT_FALSE(screen->getIsAutoMode());
    h.advance(0.2);
    EXPECT_TRUE(screen->getIsAutoMode());
    h.advance(6);
    EXPECT_FALSE(screen->_lightMenuNode->isVisible());  // no hint in an automatic ending
}

}  // namespace
