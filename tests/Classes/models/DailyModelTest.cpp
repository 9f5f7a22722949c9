/*
 * Exercises what logging out through DailyModel does to the game's shared models, stored settings
 * and running scene, and how the same model handles the store review reward. The logout tests fill
 * the models with non-default state, call logoutGame(), and then look for released objects, reset
 * fields or unchanged instances. Calling a shared getter can build a new model, so the order of
 * the checks matters: release is tested through weak references and currentMainGameModel() before
 * a shared getter is used again. The fixture supplies a game session whose harness moves time
 * forward for timers and scene changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/DeviceModel.h"
#include "models/FiveMonsterModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/GuildModel.h"
#include "models/InformModel.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/MusouModel.h"
#include "models/PkModel.h"
#include "models/PropModel.h"
#include "models/SelectModel.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// A bare observer for the notification centre. The destructor removes its registrations, so a
// callback that captured a test's local variables by reference cannot be called after the listener
// is gone.
struct Listener : eng::Object {
    bool init() { return true; }
    ~Listener() override { eng::Notifications::shared().forgetAll(this); }
};

// The test framework builds a new fixture for each test, so the game session is set up and torn
// down around every case.
class DailyModelTest : public ::testing::Test {
protected:
    eng::test::GameSession game;
};

TEST_F(DailyModelTest, LogoutReleasesTheSessionModelsAndKeepsTheProcessOnes)
{
    eng::SceneRunner::shared().start(MainGameController::create());
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->setIsStarted(true);
    // Weak references do not keep the models alive, so a null get() after the logout proves the
    // object was really destroyed and not just replaced.
    eng::WeakRef<eng::Object> oldModels[] = {session,
                                             TechnologyModel::sharedTechnologyModel(),
                                             CardGroupModel::sharedCardGroupModel(),
                                             FriendModel::sharedFriendModel(),
                                             GuideModel::sharedGuideModel(),
                                             InformModel::sharedInformModel()};
    DailyModel* daily = DailyModel::sharedDailyModel();
    DeviceModel* device = DeviceModel::sharedDeviceModel();
    LocalPlayerModel* local = LocalPlayerModel::sharedLocalPlayerModel();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    ShopModel* shop = ShopModel::sharedShopModel();
    // The shop model outlives the logout, so its per-role fields need non-default values here;
    // otherwise the reset checks below would pass without a reset.
    shop->setHasbuy1(true);
    shop->setSuperItemId(9);
    // Confirms that the heartbeat timer is registered before the logout.
    EXPECT_TRUE(eng::Scheduler::shared().hasTimer(session, &MainGameModel::gameHeart));

    daily->logoutGame(false);
    // Objects waiting in the autorelease pool are still alive, so the pool is drained before the
    // weak references are read.
    eng::AutoreleasePool::shared().drain();
    for (const auto& old : oldModels) EXPECT_EQ(old.get(), nullptr);
    // Asks for the current session without creating one. sharedMainGameModel() would build a new
    // model here and hide whether the old one was dropped.
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    EXPECT_EQ(DailyModel::sharedDailyModel(), daily);
    EXPECT_EQ(DeviceModel::sharedDeviceModel(), device);
    EXPECT_EQ(LocalPlayerModel::sharedLocalPlayerModel(), local);
    EXPECT_EQ(ConfigDataModel::shareConfigDataModel(), config);
    EXPECT_EQ(ShopModel::sharedShopModel(), shop);
    EXPECT_FALSE(shop->getHasbuy1());
    EXPECT_EQ(shop->getSuperItemId(), 0);
    // The next use builds a fresh session.
    EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsStarted());
    EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getCurCardGroupId(), 0);
    // Through the transition scene to the title scene.
    game.harness().advance(1.0);
    // Stepping one second carries the game past the transition scene; the cast gives null unless
    // the title scene is the one running.
    EXPECT_NE(dynamic_cast<MainMenuController*>(eng::SceneRunner::shared().runningScene()), nullptr);
    EXPECT_EQ(MainGameController::sharedMainGameController(), nullptr);
}

TEST_F(DailyModelTest, LogoutReleasesEverySessionModelInOrderAndTheNextUseBuildsAFreshOne)
{
    // Every session model of every subsystem is in use when the player logs out.
    eng::WeakRef<eng::Object> oldModels[] = {MainGameModel::sharedMainGameModel(),
                                             StageModel::sharedStageModel(),
                                             UpgradeModel::sharedUpgradeModel(),
                                             TechnologyModel::sharedTechnologyModel(),
                                             CardGroupModel::sharedCardGroupModel(),
                                             FriendModel::sharedFriendModel(),
                                             GuideModel::sharedGuideModel(),
                                             GuildModel::sharedGuildModel(),
                                             PkModel::sharedPkModel(),
                                             MusouModel::sharedMusouModel(),
                                             InformModel::sharedInformModel(),
                                             PropModel::sharedPropModel(),
                                             FiveMonsterModel::sharedFiveMonsterModel(),
                                             SelectModel::sharedSelectModel()};
    // These three values differ from the starting values 0, 1 and 1 checked at the end, so a
    // surviving model would be noticed.
    PkModel::sharedPkModel()->setMyCoin(40);
    UpgradeModel::sharedUpgradeModel()->setListType(3);
    SelectModel::sharedSelectModel()->setSelectType(4);

    DailyModel::sharedDailyModel()->logoutGame(false);
    eng::AutoreleasePool::shared().drain();

    for (const auto& old : oldModels) EXPECT_EQ(old.get(), nullptr);
    // The log line names the models in the order they were released, so this one check covers both
    // the full set and its sequence. Adding a session model or moving one in the sequence means
    // changing this text.
    EXPECT_TRUE(eng::Log::shared().contains(
        "DailyModel: logout released MainGameModel, StageModel, UpgradeModel, TechnologyModel, CardGroupModel, "
        "FriendModel, GuideModel, GuildModel, PkModel, MusouModel, InformModel, PropModel, FiveMonsterModel, "
        "SelectModel"));
    EXPECT_EQ(PkModel::sharedPkModel()->getMyCoin(), 0);
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getListType(), 1);
    EXPECT_EQ(SelectModel::sharedSelectModel()->getSelectType(), 1);
    EXPECT_NE(MusouModel::sharedMusouModel(), nullptr);
    EXPECT_NE(FiveMonsterModel::sharedFiveMonsterModel(), nullptr);
    EXPECT_NE(GuildModel::sharedGuildModel(), nullptr);
    EXPECT_NE(PropModel::sharedPropModel(), nullptr);
}

TEST_F(DailyModelTest, AfterALogoutTheHeartbeatNoLongerRuns)
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    // Holds a strong reference so the session object survives the logout and its server time can
    // still be read. Without it, the raw pointer could dangle and the later checks would read
    // freed memory.
    eng::Ref<MainGameModel> keep(session);
    DailyModel::sharedDailyModel()->logoutGame(false);
    const long before = session->getServerTime();
    // Five seconds give a timer that was still registered time to fire and change the server time.
    game.harness().advance(5.0);
    EXPECT_EQ(session->getServerTime(), before);
    EXPECT_FALSE(eng::Notifications::shared().isObserving(session, commandName(kCmdGameStart)));
}

TEST_F(DailyModelTest, TheFirstLoginFlagIsSetOnlyWhenAsked)
{
    MainGameModel::sharedMainGameModel()->saveLoginData(0, "mac", "");
    // The fallback passed to getBool() is the opposite of the expected value, so a missing key
    // fails the check instead of passing by accident. The reads after each logout work the same
    // way.
    EXPECT_FALSE(eng::Settings::shared().getBool("login_first", true));
    DailyModel::sharedDailyModel()->logoutGame(false);
    eng::Settings::shared().reload();
    EXPECT_FALSE(eng::Settings::shared().getBool("login_first", true));
    DailyModel::sharedDailyModel()->logoutGame(true);
    eng::Settings::shared().reload();
    EXPECT_TRUE(eng::Settings::shared().getBool("login_first", false));
    // The new session built after the logout also reports the first-login flag, so the stored
    // setting reaches the model.
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFirst());
}

TEST_F(DailyModelTest, LoggingOutWithoutASessionBuildsNothingAndStillReturnsToTheTitle)
{
    eng::SceneRunner::shared().start(MainMenuController::create());
    DailyModel::sharedDailyModel()->logoutGame(false);
    // Logging out must not create a session just to release it, which is why this check uses the
    // getter that does not build one.
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuController*>(eng::SceneRunner::shared().runningScene()), nullptr);
}

TEST_F(DailyModelTest, TheReviewReturnAsksForItsReward)
{
    // Fetched before the post because the model has to exist to react to the notification.
    DailyModel* daily = DailyModel::sharedDailyModel();
    MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-1"));
    EXPECT_FALSE(daily->getReviewRequested());
    eng::Notifications::shared().post("storeReview");
    EXPECT_TRUE(daily->getReviewRequested());
    // The test has no connection, so the log entry for the dropped command is the evidence that
    // the reward request was attempted.
    EXPECT_TRUE(eng::Log::shared().contains("no connection, command 38 dropped"));
}

TEST_F(DailyModelTest, LaterReadersOfAnswer38GetTheWholeBody)
{
    DailyModel* daily = DailyModel::sharedDailyModel();
    eng::Notifications::shared().post("storeReview");
    ASSERT_TRUE(daily->getReviewRequested());
    eng::Ref<Listener> screen = eng::make<Listener>();
    std::size_t seen = 0;
    unsigned char first = 0;
    // Registered after the daily model exists, so this callback stands for a screen that reads the
    // same answer as the model does.
    eng::Notifications::shared().observe(screen.get(), commandName(kCmdSysReward), [&](eng::Object* o) {
        auto* body = dynamic_cast<eng::Text*>(o);
        seen = body->size();
        ParseUtil::readByte(*body, first);
    });
    eng::Notifications::shared().post(commandName(kCmdSysReward), eng::Text::create(Body().u8(1).i32(300)));
    // The body is one byte plus a four-byte integer, five bytes in total. Seeing all five, with 1
    // still in front, shows that the model's own reading did not consume the shared text.
    EXPECT_EQ(seen, 5u);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(eng::Log::shared().contains("store review reward answered 1"));
}

// Pins the starting values, which also shows that nothing from an earlier test is carried over
// into the model.
TEST_F(DailyModelTest, ANewDailyModelStartsClear)
{
    DailyModel* daily = DailyModel::sharedDailyModel();
    EXPECT_FALSE(daily->getIsAnnounce());
    EXPECT_EQ(daily->getLastLoginTime(), 0);
    EXPECT_EQ(daily->getLastHomeTime(), 0);
    EXPECT_FALSE(daily->getIsGotoShare());
}

}  // namespace
