// The natives and the channel SDK's callbacks arrive on other threads and
// run on the main thread at the next frame.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "models/MainGameModel.h"
#include "scenes/MainMenuController.h"
#include "support/game/GameSession.h"
#include "util/AndroidUtils.h"
#include "util/JavaNatives.h"
#include "util/LJUserDelegate.h"

namespace {

class JavaNativesTest : public ::testing::Test {
protected:
    eng::test::GameSession game{false};
};

TEST_F(JavaNativesTest, NativesFromAJavaThreadRunOnTheMainThreadNextFrame)
{
    std::thread java([] {
        JavaNatives::finishReqProductList("1 gold_60 Sixty Gold NT$30");
        JavaNatives::finishConsume(1, "gold_60", "{\"o\":1}");
        JavaNatives::finishFbShare(1);
    });
    java.join();
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("as1"));
    EXPECT_TRUE(AndroidUtils::sharedAndroidUtils()->getProductList()->empty());
    game.harness().step(1);
    EXPECT_EQ(AndroidUtils::sharedAndroidUtils()->getProductList()->size(), 1u);
    EXPECT_TRUE(eng::Notifications::shared().postedBefore("las1", "as2"));
    EXPECT_TRUE(eng::Notifications::shared().postedBefore("las3", "sns3"));
    EXPECT_EQ(eng::SecretStore::shared().get("store_recepit").value_or(""), "gold_60");
}

TEST_F(JavaNativesTest, AChannelLogoutFromAnSdkThreadEndsTheSessionOnTheMainThread)
{
    LJUserDelegate::sharedLJUserDelegate()->init();
    // A plain scene: a title scene would start connecting, and its
    // connect check may create a session again in the frame under test.
    eng::SceneRunner::shared().start(eng::Scene::create());
    game.harness().step(1);
    eng::WeakRef<eng::Scene> before(eng::SceneRunner::shared().runningScene());
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    eng::WeakRef<MainGameModel> old(session);
    eng::FakeChannelSdk::headless().fireLogout({}, eng::FakeChannelSdk::From::WorkerThread);
    EXPECT_NE(old.get(), nullptr);
    game.harness().step(1);
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    game.harness().advance(1.0);
    EXPECT_EQ(before.get(), nullptr);
    EXPECT_NE(dynamic_cast<MainMenuController*>(eng::SceneRunner::shared().runningScene()), nullptr);
}

}  // namespace
