// The battle screen's tip bubbles: which bubble and text each kind shows,
// the turn tip's pulse, and the others gone a second later.
#include <gtest/gtest.h>

#include <string>

#include "View/Battle/BattleLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "scenes/BattleController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Columns: the kind asked for, automatic play on, whether the turn bubble
// (else the button bubble) shows, its text key, and whether it pulses
// (else it is gone after 1.0 s).
struct TipRow {
    std::string name;
    int kind;
    bool autoMode;
    bool turnBubble;
    std::string textKey;
    bool pulses;
};

class BattleLayerTipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Virtual time unscaled: the battle screen applies the saved speed.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        eng::SceneRunner::shared().start(BattleController::create());
        game.harness().step();
        ASSERT_NE(BattleController::sharedBattleController(), nullptr);
        screen = BattleController::sharedBattleController()->getBattleLayer();
        ASSERT_NE(screen, nullptr);
    }
    /// Automatic play switched on the way the button does (no turn is sent while one plays).
    void switchOnAutoPlay()
    {
        BattleModel::shareBattleModel()->setIsPlaying(true);
        screen->enableMenu();
        screen->onClickAuto(nullptr);
        ASSERT_TRUE(screen->getIsAutoMode());
    }

    eng::test::GameSession game;
    BattleLayer* screen = nullptr;
};

class BattleLayerTips : public BattleLayerTipsTest, public ::testing::WithParamInterface<TipRow> {};

TEST_P(BattleLayerTips, ShowsItsBubbleAndTextThenPulsesOrGoes)
{
    const TipRow& row = GetParam();
    if (row.autoMode) switchOnAutoPlay();
    screen->hideExtraTip();
    screen->showExtraTip(row.kind);
    eng::Node* shown = row.turnBubble ? screen->_extraTipNode : screen->_extraButtonTipNode;
    eng::Node* hidden = row.turnBubble ? screen->_extraButtonTipNode : screen->_extraTipNode;
    eng::TextLabel* label = row.turnBubble ? screen->_extraTipLabel : screen->_extraButtonTipLabel;
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FLOAT_EQ(shown->scaleX(), 1.0f);
    EXPECT_EQ(label->text(), ConfigDataModel::shareConfigDataModel()->getText(row.textKey));
    EXPECT_NE(label->text(), row.textKey);

    game.harness().advance(1.05);
    EXPECT_EQ(shown->isVisible(), row.pulses);
    if (!row.pulses) return;
    EXPECT_NEAR(shown->scaleX(), 0.9f, 0.01f);
    game.harness().advance(1.0);
    EXPECT_NEAR(shown->scaleX(), 1.0f, 0.01f);
    game.harness().advance(1.0);
    EXPECT_NEAR(shown->scaleX(), 0.9f, 0.01f);
    EXPECT_TRUE(shown->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BattleLayerTips,
                         ::testing::Values(TipRow{"turnPulses", 1, false, true, "text_info_79", true},
                                           TipRow{"noCardChosen", 2, false, true, "text_info_80", false},
                                           TipRow{"inactiveButton", 3, false, false, "text_info_81", false},
                                           TipRow{"inactiveButtonDuringAutoPlay", 3, true, false, "text_info_82",
                                                  false},
                                           TipRow{"autoAlreadyOn", 4, false, false, "text_info_82", false}),
                         eng::test::RowName());

TEST_F(BattleLayerTipsTest, ANewTipOutlivesTheHideAnEarlierOneLeftAndHideTakesBoth)
{
    screen->showExtraTip(2);
    game.harness().advance(0.6);
    screen->showExtraTip(1);
    game.harness().advance(0.6);
    EXPECT_TRUE(screen->_extraTipNode->isVisible());
    screen->hideExtraTipDelay();
    game.harness().advance(0.9);
    EXPECT_TRUE(screen->_extraTipNode->isVisible());
    game.harness().advance(0.2);
    EXPECT_FALSE(screen->_extraTipNode->isVisible());
    EXPECT_FALSE(screen->_extraButtonTipNode->isVisible());
    screen->showExtraTip(7);  // no such kind: nothing changes
    EXPECT_FALSE(screen->_extraTipNode->isVisible());
    EXPECT_FALSE(screen->_extraButtonTipNode->isVisible());
}

}  // namespace
