// The battle screen after the connection came back ("got0"): a battle the
// server still holds for the player is announced by the alert, whose OK
// logs out; otherwise an automatic ending plays on to its result; and the
// layout binds every member the screen names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "View/Battle/BattleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/BattleModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "scenes/BattleController.h"
#include "support/game/GameSession.h"

namespace {

// Takes a running battle screen through a reconnect by posting the relogin notification and
// watching what follows. SetUp starts a BattleController, steps one frame, then keeps plain
// pointers to the shared controller and its BattleLayer. The reconnect tests put the player's last
// battle id and the model's auto-end flag in place before they post, because those two decide the
// reaction. After stepping frames they judge the outcome by the alert child on the scene and by
// the posts the harness recorded.
class Reconnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The battle screen applies the saved speed, so it is set before the controller is made;
        // at 1, stepped time passes unscaled.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        eng::SceneRunner::shared().start(BattleController::create());
        game.harness().step();
        scene = BattleController::sharedBattleController();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use scene and
        // screen without checking them again.
        ASSERT_NE(scene, nullptr);
        screen = scene->getBattleLayer();
        ASSERT_NE(screen, nullptr);
    }
    std::size_t postsNamed(const std::string& name)
    {
        // Counting the recorded posts by name tells "not sent" (0) from "sent once" (1) and from a
        // repeat. The cast turns count_if's signed result into the unsigned type that the tests
        // compare with 0u and 1u.
        const auto& posts = game.harness().posts();
        return static_cast<std::size_t>(
            std::count_if(posts.begin(), posts.end(), [&name](const eng::PostRecord& p) { return p.name == name; }));
    }

    eng::test::GameSession game;
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
};

TEST_F(Reconnect, ABattleLeftOnTheServerRaisesTheAlert)
{
    // A non-null id is what selects the alert; the auto-end flag is not touched here. It has to be
    // set before the post, which starts the reaction.
    MainGameModel::sharedMainGameModel()->getPlayer()->setLastBattleId(eng::Text::create("battle-3"));
    eng::Notifications::shared().post(kPostReloginDone, nullptr);
    game.harness().step();
    EXPECT_NE(scene->childByTag(BaseController::kAlertTag), nullptr);
    // No result may be posted beside the alert: the two outcomes exclude each other.
    EXPECT_EQ(postsNamed(kPostBattleDecided), 0u);
}

TEST_F(Reconnect, AnAutomaticEndingPlaysOnToItsResult)
{
    // A null id rules out the alert, which leaves the auto-end flag to decide.
    MainGameModel::sharedMainGameModel()->getPlayer()->setLastBattleId(nullptr);
    BattleModel* model = BattleModel::shareBattleModel();
    model->setIsAutoEnd(true);
    model->setAllTurnData(eng::Text::create(""));
    eng::Notifications::shared().post(kPostReloginDone, nullptr);
    EXPECT_EQ(postsNamed(kPostBattleDecided), 0u);  // run as an action of the layer
    // The result comes from an action on the layer, so it needs frames to run. Expecting exactly 1
    // afterwards also catches an ending that is played twice.
    game.harness().step(2);
    EXPECT_EQ(postsNamed(kPostBattleDecided), 1u);
    EXPECT_EQ(scene->childByTag(BaseController::kAlertTag), nullptr);
}

TEST_F(Reconnect, AFightWithoutABattleLeftDoesNothing)
{
    // Neither the id nor the auto-end flag is set, so this relies on the state a new session
    // starts with. It steps two frames, as the automatic ending does, so that a late result would
    // still be counted.
    eng::Notifications::shared().post(kPostReloginDone, nullptr);
    game.harness().step(2);
    EXPECT_EQ(scene->childByTag(BaseController::kAlertTag), nullptr);
    EXPECT_EQ(postsNamed(kPostBattleDecided), 0u);
}

TEST_F(Reconnect, TheLayoutBindsEveryMemberAndTheTurnTipShows)
{
    // A braced list in a range-for needs one element type, so members of derived types are cast to
    // eng::Node*. EXPECT_NE does not stop the loop, so one unbound member does not hide the
    // others.
    for (eng::Node* member : {static_cast<eng::Node*>(screen->_terrain),
                              static_cast<eng::Node*>(screen->_myAvatar),
                              static_cast<eng::Node*>(screen->_oppAvatar),
                              screen->_myHpPlaceholder,
                              screen->_oppHpPlaceholder,
                              screen->_myHpLabel,
                              screen->_oppHpLabel,
                              screen->_myMaxHpLabel,
                              screen->_oppMaxHpLabel,
                              screen->_oppSlashLabel,
                              screen->_oppHideHpLabel,
                              static_cast<eng::Node*>(screen->_myNameLabel),
                              static_cast<eng::Node*>(screen->_oppNameLabel),
                              screen->_myLvLabel,
                              screen->_oppLvLabel,
                              screen->_myHpNode,
                              screen->_oppHpNode,
                              static_cast<eng::Node*>(screen->_myHpFlyLabel),
                              static_cast<eng::Node*>(screen->_oppHpFlyLabel),
                              screen->_myTechNode,
                              static_cast<eng::Node*>(screen->_myTechIcon),
                              static_cast<eng::Node*>(screen->_myTechLabel),
                              static_cast<eng::Node*>(screen->_myTechBg),
                              screen->_turnPlaceholder,
                              screen->_myHandCardNode,
                              screen->_oppHandCardNode,
                              screen->_myTableCardPlaceholder,
                              screen->_oppTableCardPlaceholder,
                              static_cast<eng::Node*>(screen->_nextTurnMenuItem),
                              static_cast<eng::Node*>(screen->_turnOverMenuItem),
                              static_cast<eng::Node*>(screen->_autoMenuItem),
                              static_cast<eng::Node*>(screen->_skipMenuItem),
                              static_cast<eng::Node*>(screen->_speedUpMenuItem),
                              screen->_lightMenuNode,
                              static_cast<eng::Node*>(screen->_nextTurnLight),
                              static_cast<eng::Node*>(screen->_turnOverLight),
                              static_cast<eng::Node*>(screen->_autoLight),
                              static_cast<eng::Node*>(screen->_skipLight),
                              screen->_reinforceHeadNode,
                              screen->_reinforceTalkNode,
                              static_cast<eng::Node*>(screen->_reinforceTalkLabel),
                              static_cast<eng::Node*>(screen->_reinforceTalkBg),
                              screen->_downTombNode,
                              screen->_upTombNode,
                              screen->_extraTipNode,
                              static_cast<eng::Node*>(screen->_extraTipLabel),
                              screen->_extraButtonTipNode,
                              static_cast<eng::Node*>(screen->_extraButtonTipLabel)}) {
        EXPECT_NE(member, nullptr);
    }
    // The starting state with no tip requested by the test: the tech and light menu nodes are
    // hidden, while the turn tip is already up.
    EXPECT_FALSE(screen->_myTechNode->isVisible());
    EXPECT_FALSE(screen->_lightMenuNode->isVisible());
    EXPECT_TRUE(screen->_extraTipNode->isVisible());
}

}  // namespace
