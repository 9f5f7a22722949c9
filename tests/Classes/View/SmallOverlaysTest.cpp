// The light window and the logo under the stepped clock: the turning
// lights and the clipping window in world space; the logo's two seconds and
// the cross-fade to the title scene.
#include <gtest/gtest.h>

#include "View/LightLayer.h"
#include "View/LogoLayer.h"
#include "engine/draw/Scissor.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/MainMenuController.h"
#include "scenes/PrepareController.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

class OverlayTest : public ::testing::Test {
protected:
    // The shared Scissor outlives a test, so its records are dropped here and cannot be counted by
    // the next one.
    void TearDown() override { eng::Scissor::shared().reset(); }
    // Declared before env, so it is built first and destroyed last.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(OverlayTest, TheLightsTurnForEverAtTheirOwnSpeeds)
{
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    auto* light = eng::LayoutReader().readAs<LightLayer>("lightLayer.ccbi");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(light->_lightBig, nullptr);
    ASSERT_NE(light->_lightSmall, nullptr);
    scene->add(light);
    light->initWithSizePos(eng::Size(280, 140), eng::Point(140, 10));
    // The layer is shifted left by half its width, 280 / 2 = 140, while both lights take the given
    // point.
    EXPECT_EQ(light->positionX(), -140);
    EXPECT_EQ(light->_lightBig->position(), eng::Point(140, 10));
    EXPECT_EQ(light->_lightSmall->position(), eng::Point(140, 10));
    h.step();
    h.advance(1.5);
    // In 1.5 seconds the big light makes 180 degrees and the small one 90, which is 120 and 60
    // degrees a second.
    EXPECT_NEAR(light->_lightBig->rotation(), 180, 2.5);
    EXPECT_NEAR(light->_lightSmall->rotation(), 90, 1.5);
    h.advance(6.0);  // still turning after several turns
    // 7.5 seconds at 60 degrees make 450, so the angle grows past 360 and is not wrapped.
    EXPECT_NEAR(light->_lightSmall->rotation(), 90 + 360, 1.5);
}

TEST_F(OverlayTest, TheLightWindowClipsToItsRectangleInWorldSpace)
{
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    eng::Node* holder = eng::Node::create();
    // An offset and two different scales, so that a rectangle left in local space, or scaled alike
    // on both axes, would not match.
    holder->setPosition(160, 200);
    holder->setScaleX(2);
    holder->setScaleY(0.5f);
    scene->add(holder);
    auto* light = eng::LayoutReader().readAs<LightLayer>("lightLayer.ccbi");
    ASSERT_NE(light, nullptr);
    holder->add(light);
    light->initWithSizePos(eng::Size(100, 80), eng::Point(50, 0));
    h.step();  // one paint walk
    const eng::ScissorRecord* last = eng::Scissor::shared().lastBy(light);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->enabled);  // switched off after the children
    // Without this flag the loop would pass even if clipping had never been switched on.
    bool enabledSeen = false;
    for (const eng::ScissorRecord& record : eng::Scissor::shared().records()) {
        if (record.node != light || !record.enabled) continue;
        enabledSeen = true;
        // Half the width, 50, lies left of the holder and is doubled by its scale: 160 - 100 = 60.
        // The size becomes 100 * 2 by 80 * 0.5.
        EXPECT_EQ(record.rect.origin, eng::Point(160 - 100, 200));
        EXPECT_EQ(record.rect.size, eng::Size(200, 40));
    }
    EXPECT_TRUE(enabledSeen);
    EXPECT_FALSE(eng::Scissor::shared().isEnabled());
}

TEST_F(OverlayTest, TheLogoGoesAfterTwoSecondsAndTheTitleSceneFadesIn)
{
    PrepareController* logoScene = PrepareController::create();
    ASSERT_NE(logoScene, nullptr);
    eng::SceneRunner::shared().start(logoScene);
    LogoLayer* logo = nullptr;
    // The logo is found by its class among the scene's direct children.
    for (eng::Node* child : logoScene->children()) {
        if (auto* found = dynamic_cast<LogoLayer*>(child)) logo = found;
    }
    ASSERT_NE(logo, nullptr);
    h.step();
    // Stops just short of two seconds; the next 0.1 carries the clock past them.
    h.advance(1.95);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_EQ(h.runningScene(), logoScene);
    h.advance(0.1);
    EXPECT_FALSE(logo->isVisible());
    // During the fade the running scene is the transition itself; the title scene takes its place
    // once the fade is over.
    EXPECT_NE(dynamic_cast<eng::FadeTransition*>(h.runningScene()), nullptr);
    h.advance(0.25);
    EXPECT_NE(dynamic_cast<MainMenuController*>(h.runningScene()), nullptr);
}

}  // namespace
