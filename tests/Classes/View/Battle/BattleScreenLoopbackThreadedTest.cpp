// A campaign battle pushed by the game server over the loopback connection
// opens the battle scene from the shipped layouts and sample tables: the
// before-battle talk first, then the set-up screen underneath, and the
// opponent's view over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleOppCardLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/ColorLayer.h"
#include "models/BattleModel.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "support/StepUntil.h"
#include "support/game/BattleRecords.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Runs one campaign battle from the server's push to the set-up screen, with the real session,
// network path and scene. The order is fixed: enter the game, prepare the current level, push the
// battle, wait for the scene, tap the talk away, then read the screen and try the opponent's view.
// The helper casts generic layout nodes to labels and returns a telltale text when the cast fails,
// so a wrong node gives a readable mismatch and no crash.
std::string labelText(eng::Node* node)
{
    auto* label = dynamic_cast<eng::Label*>(node);
    return label != nullptr ? label->text() : std::string("(no label)");
}

TEST(BattleScreenLoopback, APushedCampaignBattleTalksThenShowsTheSetUpScreen)
{
    eng::test::GameSession game;
    ASSERT_TRUE(game.enterGame());
    eng::test::Harness& h = game.harness();
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    ASSERT_NE(level, nullptr);
    // Level and battle type are set before the push, since the talk is chosen from them as the
    // scene opens.
    level->setLevelId(101);
    level->setLevelStatus(0);
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);

    game.server().push(kCmdBattleStart, eng::test::campaignBattleStart());
    ASSERT_TRUE(game.deliver());
    // Two waits are needed: the controller can exist before it has become the running scene, and
    // taps should go to the running one.
    ASSERT_TRUE(eng::test::stepUntil(h, [] { return BattleController::sharedBattleController() != nullptr; }));
    BattleController* scene = BattleController::sharedBattleController();
    ASSERT_TRUE(eng::test::stepUntil(h, [&h, scene] { return h.runningScene() == scene; }));

    BattleTalkLayer* talk = scene->getTalkLayer();
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(talk->isVisible());
    EXPECT_EQ(talk->getTalkNodeList()->size(), 1u);
    // The talk has two lines. The first tap adds the second line, and the next tap closes the
    // talk.
    h.step(h.tap(160, 240));
    EXPECT_EQ(talk->getTalkNodeList()->size(), 2u);
    h.step(h.tap(160, 240));
    h.advance(0.5);
    EXPECT_FALSE(talk->isVisible());

    BattleLayer* screen = scene->getBattleLayer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMyHandCardList()->size(), 3u);
    EXPECT_EQ(screen->getOppHandCardList()->size(), 2u);
    ASSERT_NE(screen->getMyTableCardNode(), nullptr);
    EXPECT_EQ(screen->getMyTableCardNode()->parent(), screen->_myTableCardPlaceholder);
    EXPECT_EQ(screen->getOppTableCardNode()->parent(), screen->_oppTableCardPlaceholder);
    EXPECT_EQ(screen->_myNameLabel->text(), "Liu Bei");
    EXPECT_EQ(screen->_oppNameLabel->text(), "Zhang Jiao");
    EXPECT_EQ(labelText(screen->_myHpLabel), "1250");
    EXPECT_EQ(labelText(screen->_oppMaxHpLabel), "900");
    EXPECT_EQ(labelText(screen->_myLvLabel), "12");
    ASSERT_NE(screen->getTurnLabel(), nullptr);
    // No turn has been played yet, so the counter stands at 0.
    EXPECT_EQ(screen->getTurnLabel()->text(), "0");
    ASSERT_NE(screen->getMyHp(), nullptr);
    EXPECT_EQ(screen->getMyHp()->parent(), screen->_myHpPlaceholder);

    BattleOppCardLayer* view = scene->getOppCardLayer();
    ASSERT_NE(view, nullptr);
    // Pausing comes before showing, as the closing touch is what resumes the scene.
    scene->pauseTimersAndActions();
    view->showContent();
    h.advance(0.3);
    EXPECT_TRUE(view->isVisible());
    // The same spot as the talk's taps; with the talk closed, the touch now reaches the opponent's
    // view.
    h.step(h.tap(160, 240));
    h.advance(0.3);
    EXPECT_FALSE(view->isVisible());
}

}  // namespace
