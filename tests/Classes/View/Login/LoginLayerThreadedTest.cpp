// The login screen on a live connection to the fake game server: one
// request per tap, a failed or unanswered login giving the button back,
// the channel-account form, and a client too old.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Login/LoginLayer.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "scenes/LoginController.h"
#include "support/Layouts.h"
#include "support/WaitUntil.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"
#include "util/AndroidUtils.h"
#include "util/GameConstants.h"
#include "util/LJUserDelegate.h"

namespace {

using eng::test::GameSession;

// Drives the login screen over a real connection to check when its button is blocked and when it
// comes back. The sent flag and the device button move together: a tap sets the flag and disables
// the button, and a failed answer or the end of the wait undoes both. Tests prepare the server's
// behaviour before they tap. A channel login uses the same command with another body and leaves
// the flag alone.
class LoginOnline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.startServer());
        ASSERT_TRUE(game.connect());
        login = LoginController::create();
        eng::SceneRunner::shared().start(login);
        game.harness().step(1);
        screen = login->getLoginLayer();
        ASSERT_NE(screen, nullptr);
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(login->childByTag(BaseController::kAlertTag)); }

    GameSession game;
    LoginController* login = nullptr;
    LoginLayer* screen = nullptr;
};

TEST_F(LoginOnline, ASecondTapOnTheDeviceLoginSendsNothing)
{
    // With an answer the button could come back between the two taps, and the second would then
    // rightly send a request.
    game.server().setSilent(true);
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickLogin"));
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickLogin"));
    ASSERT_TRUE(game.waitForRequests(1));
    // The wait above is already met by the first request. These extra frames give a wrong second
    // one time to arrive before the count.
    game.harness().step(5);
    EXPECT_EQ(game.requestsOf(2).size(), 1u);
    EXPECT_EQ(game.requestsOf(2).at(0).body,
              GameSession::deviceLoginRequest(GameSession::kMac, GameSession::kServerId));
    EXPECT_TRUE(screen->isLoginSent());
    EXPECT_FALSE(screen->_macMenu->isEnabled());
    // A device login saves the device's own id as the account id; a channel login saves the
    // channel's user id there.
    EXPECT_EQ(eng::Settings::shared().getString(kLoginApiUid), GameSession::kMac);
}

TEST_F(LoginOnline, AFailedLoginGivesTheButtonBack)
{
    // The leading 1 makes this a failed login; the test for an old client uses 2 there.
    game.server().answer(2, eng::test::loginAnswer(1, "u-1", 2, {}, 100));
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickLogin"));
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Login failed. Please try again.");
    EXPECT_FALSE(screen->isLoginSent());
    EXPECT_TRUE(screen->_macMenu->isEnabled());
    login->removeByTag(BaseController::kAlertTag);
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickLogin"));
    // The failed request still counts, so the new one brings the total to two.
    ASSERT_TRUE(game.waitForRequests(2));
    EXPECT_EQ(game.requestsOf(2).size(), 2u);
}

TEST_F(LoginOnline, AnUnansweredLoginGivesTheButtonBackWhenItsWaitGivesUp)
{
    game.server().setSilent(true);
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickLogin"));
    ASSERT_TRUE(game.waitForRequests(1));
    EXPECT_TRUE(screen->isLoginSent());
    game.harness().advance(29.0);
    EXPECT_TRUE(screen->isLoginSent());
    // The total is now 30.5 seconds. The button was still blocked after 29, so the wait must end
    // between those two times.
    game.harness().advance(1.5);
    EXPECT_FALSE(screen->isLoginSent());
    EXPECT_TRUE(screen->_macMenu->isEnabled());
}

TEST_F(LoginOnline, TheChannelAccountLogsInWithItsOwnForm)
{
    // The delegate is set up before the SDK reports its user, since it is what passes the account
    // on to the screen.
    LJUserDelegate::sharedLJUserDelegate()->init();
    eng::ChannelUser user;
    user.userId = "sdk-9";
    user.token = "tok-9";
    user.productCode = "pc";
    user.channelId = "ch-3";
    // Left empty on purpose: the body expected below has "none" in its place.
    user.username = "";
    eng::FakeChannelSdk::headless().fireLoginSuccess(user);
    game.server().setSilent(true);
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickIdsLogin"));
    ASSERT_TRUE(game.waitForRequests(1));
    EXPECT_EQ(game.requestsOf(2).at(0).body, LoginLayer::channelLoginBody(GameSession::kMac, "sdk-9", "tok-9", "pc",
                                                                          "ch-3", "none", GameSession::kServerId));
    // The stored type is 30 for the channel account, against 0 for a device login.
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginType), 30);
    EXPECT_EQ(eng::Settings::shared().getString(kLoginApiUid), "sdk-9");
    // The account button stays usable: a channel login is not blocked.
    EXPECT_FALSE(screen->isLoginSent());
}

TEST_F(LoginOnline, AClientTooOldOffersTheUpdatePage)
{
    game.server().answer(2, eng::test::loginAnswer(2, "u-1", 1, {}, 100));
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickLogin"));
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "A new version of the game is available. Please update.");
    // Clears the recorded calls, so that the one counted below can come from nothing but the OK
    // tap.
    eng::RecordingJavaBridge::headless().clearCalls();
    ASSERT_TRUE(eng::test::fireSelector(alert(), "onClickOK"));
    EXPECT_EQ(eng::RecordingJavaBridge::headless().count("openUpdateUrl"), 1u);
}

}  // namespace
