/*
 * Fires the channel SDK's login, logout and payment callbacks from a fake SDK and checks what
 * becomes of the account and the game session. Every test begins with a login scene running and
 * login data saved. Two flags on the delegate decide what a logout callback does: one reopens the
 * channel login, the other ends the session. The callback uses them up, leaving relogin off and
 * logout-to-title on for the next one. Scene changes need frames, so the clock is advanced before
 * the scene is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "scenes/MainMenuController.h"
#include "support/game/GameSession.h"
#include "util/LJPayCallBackImpl.h"
#include "util/LJUserDelegate.h"

namespace {

class LJUserDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        delegate = LJUserDelegate::sharedLJUserDelegate();
        delegate->init();
        // The login scene stands in for "the player is logged in somewhere".
        eng::SceneRunner::shared().start(MainMenuController::create());
        // A frame has to pass before runningScene() is read, so that the reference below is to the
        // scene just started.
        game.harness().step(1);
        login = eng::SceneRunner::shared().runningScene();
        MainGameModel::sharedMainGameModel()->saveLoginData(30, "u", "t");
    }
    eng::FakeChannelSdk& sdk() { return eng::FakeChannelSdk::headless(); }
    eng::ChannelUser user()
    {
        eng::ChannelUser u;
        u.userId = "sdk-42";
        u.token = "tok-xyz";
        return u;
    }
    // The logout road ran since the start of the test: the login scene
    // was replaced (and is gone).
    bool loggedOut() const { return login.get() == nullptr; }

    eng::test::GameSession game{false};
    LJUserDelegate* delegate = nullptr;
    // Weak, so the fixture does not keep the scene alive; loggedOut() relies on it turning null.
    eng::WeakRef<eng::Scene> login;
};

TEST_F(LJUserDelegateTest, ALoginKeepsTheChannelAccount)
{
    EXPECT_EQ(sdk().userListener(), delegate);
    EXPECT_EQ(delegate->getUser(), nullptr);
    sdk().fireLoginSuccess(user());
    ASSERT_NE(delegate->getUser(), nullptr);
    EXPECT_EQ(delegate->getUser()->userId, "sdk-42");
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("ljLogin"));
    // The token is a credential and must not appear in the log.
    EXPECT_FALSE(eng::Log::shared().contains("tok-xyz"));
    // A failed login after a good one leaves the kept account in place.
    sdk().fireLoginFailed("cancelled");
    EXPECT_NE(delegate->getUser(), nullptr);
}

TEST_F(LJUserDelegateTest, AChannelLogoutEndsTheSession)
{
    sdk().fireLoginSuccess(user());
    sdk().fireLogout();
    EXPECT_EQ(delegate->getUser(), nullptr);
    EXPECT_EQ(sdk().count("login"), 0u);
    game.harness().advance(1.0);
    EXPECT_TRUE(loggedOut());
    EXPECT_TRUE(eng::Settings::shared().getBool("login_first", false));
    EXPECT_TRUE(delegate->getLogoutToTitle());
}

TEST_F(LJUserDelegateTest, AnAccountSwitchReopensTheLoginAndTheNextLogoutEndsTheSession)
{
    delegate->setReloginOnLogout(true);
    delegate->setLogoutToTitle(false);
    // The game asks for the logout here; the next line is the SDK's answer to it.
    sdk().logout("");
    sdk().fireLogout();
    EXPECT_EQ(sdk().count("login"), 1u);
    game.harness().advance(1.0);
    EXPECT_FALSE(loggedOut());
    EXPECT_FALSE(eng::Settings::shared().getBool("login_first", false));
    EXPECT_FALSE(delegate->getReloginOnLogout());
    EXPECT_TRUE(delegate->getLogoutToTitle());

    // The flags are back at their defaults, so this second logout takes the other road: the login
    // count stays at 1 and the scene goes.
    sdk().fireLogout();
    EXPECT_EQ(sdk().count("login"), 1u);
    game.harness().advance(1.0);
    EXPECT_TRUE(loggedOut());
}

TEST_F(LJUserDelegateTest, TheSettingsLogoutIsNotFollowedByASecondOne)
{
    // The settings screen clears both flags, logs out of the channel and
    // ends the session itself.
    delegate->setReloginOnLogout(false);
    delegate->setLogoutToTitle(false);
    sdk().logout("");
    DailyModel::sharedDailyModel()->logoutGame(true);
    // A fresh session made after the logout. The late callback must leave it current; ending it
    // would log the player out twice.
    MainGameModel* next = MainGameModel::sharedMainGameModel();
    sdk().fireLogout();
    EXPECT_EQ(MainGameModel::currentMainGameModel(), next);
    EXPECT_EQ(sdk().count("login"), 0u);
    EXPECT_TRUE(delegate->getLogoutToTitle());
}

TEST_F(LJUserDelegateTest, PaymentResultsAreOnlyLogged)
{
    LJPayCallBackImpl* pay = LJPayCallBackImpl::sharedLJPayCallBackImpl();
    // pay() hands over the callback object, which is how the two results fired next reach it.
    sdk().pay(eng::ChannelPayment{600, "gold", 1, "", ""}, pay);
    sdk().firePaySuccess("order 1 ok");
    sdk().firePayFail("order 2 declined");
    EXPECT_TRUE(eng::Log::shared().contains("pay success: order 1 ok"));
    EXPECT_TRUE(eng::Log::shared().contains("pay failed: order 2 declined"));
}

}  // namespace
