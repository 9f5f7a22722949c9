// The application: the launch steps, the background and foreground with
// the reconnect-or-logout rule, and the two entry points.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Random.h"
#include "engine/draw/GlContext.h"
#include "engine/draw/Shader.h"
#include "engine/draw/Textures.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/App.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "net/SocketClient.h"
#include "scenes/AppEntry.h"
#include "scenes/GameApp.h"
#include "scenes/MainMenuController.h"
#include "scenes/PrepareController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/TempDir.h"
#include "support/game/GameTestEnv.h"
#include "util/AudioConstants.h"
#include "util/AudioUtil.h"
#include "util/LJUserDelegate.h"
#include "util/MyFileUtils.h"

namespace {

// The tests' local zone: eight hours east of UTC.
constexpr int kZone = 8 * 3600;

/// Seconds since the epoch of a local date and time in the tests' zone.
std::time_t local(int year, int month, int day, int hour, int minute, int second = 0)
{
    // tm counts years from 1900 and months from 0, hence the two subtractions. The date is
    // normalised by timegm, so tm_wday and tm_yday need no values here.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm reads the fields as UTC, whatever zone the machine is in, and taking off kZone turns
    // that into the instant of the local time: 10:59 on 1 May 2026 becomes 02:59 UTC.
    return timegm(&t) - kZone;
}

// --- the rule ----------------------------------------------------------------

// Columns: when the session started (0: none), when the player returns,
// whether the player had left to share, what happens.
struct RuleRow {
    std::string name;
    // Both times are absolute seconds; the zone set on the harness decides which local day and
    // hour they fall in.
    std::time_t login;
    std::time_t now;
    bool share;
    GameApp::Resume expected;
};

// Sets the zone that the rows were written in before each case, since the rule compares local
// calendar fields and another offset could move a row across an hour or a day.
class ResumeRule : public ::testing::TestWithParam<RuleRow> {
protected:
    void SetUp() override { h.setUtcOffset(kZone); }
    eng::test::Harness h;
};

TEST_P(ResumeRule, DecidesBySameDayAndHour)
{
    const RuleRow& row = GetParam();
    EXPECT_EQ(GameApp::resumeRule(row.login, row.now, row.share), row.expected);
}

using R = GameApp::Resume;
// Taken together, the rows show that the share flag matters only on the same day in another hour,
// where it turns Logout into ClearShareFlag. Another day or year logs out even after sharing. The
// leap year row needs the year compared: 5 March 2027 and 4 March 2028 are both the 64th day of
// their years, in the same hour. The last row shows that a return earlier than the login still
// counts as the same hour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeRule,
    ::testing::Values(
        RuleRow{"noSessionReconnects", 0, local(2026, 5, 1, 9, 0), false, R::Reconnect},
        RuleRow{"sameHourReconnects", local(2026, 5, 1, 10, 1), local(2026, 5, 1, 10, 58), false, R::Reconnect},
        RuleRow{"nextHourLogsOut", local(2026, 5, 1, 10, 59), local(2026, 5, 1, 11, 1), false, R::Logout},
        RuleRow{"nextHourAfterSharingClearsTheFlag", local(2026, 5, 1, 10, 59), local(2026, 5, 1, 11, 1), true,
                R::ClearShareFlag},
        RuleRow{"newYearLogsOutInTheSameHour", local(2026, 12, 31, 10, 5), local(2027, 1, 1, 10, 20), false, R::Logout},
        RuleRow{"newYearLogsOutAfterSharing", local(2026, 12, 31, 10, 5), local(2027, 1, 1, 10, 20), true, R::Logout},
        RuleRow{"aYearLaterToTheHourLogsOut", local(2026, 3, 5, 10, 0), local(2027, 3, 5, 10, 20), false, R::Logout},
        RuleRow{"aLeapYearLaterToTheHourLogsOut", local(2027, 3, 5, 10, 0), local(2028, 3, 4, 10, 20), false,
                R::Logout},
        RuleRow{"anotherDaySameHourLogsOut", local(2026, 5, 1, 10, 0), local(2026, 5, 2, 10, 0), true, R::Logout},
        RuleRow{"aClockSetBackInTheHourReconnects", local(2026, 5, 1, 10, 30), local(2026, 5, 1, 10, 10), false,
                R::Reconnect}),
    eng::test::RowName());

// A plain TEST_F on the parameterised fixture: it runs once and has no row, so GetParam must not
// be called here.
TEST_F(ResumeRule, TheHourIsTheLocalOne)
{
    // 10:59 and 11:01 local are 02:59 and 03:01 UTC: another hour either way;
    // 10:01 and 10:58 local straddle no UTC hour either.
    h.setUtcOffset(kZone + 1800);
    // At half an hour further east, 10:20 and 10:40 read as 10:50 and 11:10, so the hour differs.
    // With the offset from SetUp, or with UTC hours (02:20 and 02:40), the same two instants would
    // give Reconnect.
    EXPECT_EQ(GameApp::resumeRule(local(2026, 5, 1, 10, 20), local(2026, 5, 1, 10, 40), false), R::Logout);
}

// --- foreground and background -----------------------------------------------

class Lifecycle : public ::testing::Test {
protected:
    // The hook replaces the connection check with a counter, so a test can tell a reconnect from a
    // logout or from nothing happening without opening a socket.
    void SetUp() override
    {
        h.setUtcOffset(kZone);
        daily = DailyModel::sharedDailyModel();
        session = MainGameModel::sharedMainGameModel();
        SocketClient::shareSocketClient()->hooks().startCheck = [this] { ++reconnects; };
    }

    /// A title scene runs; the player left at `home` and comes back `away`
    /// seconds later.
    void comeBack(std::time_t login, std::time_t home, long away, bool share = false)
    {
        // The state is written straight into the models instead of going through h.background(),
        // which would record its own home time. The server clock starts at 5000, so the seconds
        // added on return can be read off directly. A negative `away` stands for a wall clock set
        // back meanwhile.
        daily->setLastLoginTime(login);
        daily->setLastHomeTime(home);
        daily->setIsGotoShare(share);
        session->setServerTime(5000);
        h.setWallClock(home + away);
        h.foreground();
    }

    // Members are destroyed in reverse order, so the application goes before the environment and
    // the harness it was built on.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    GameApp app;
    DailyModel* daily = nullptr;
    MainGameModel* session = nullptr;
    int reconnects = 0;
};

TEST_F(Lifecycle, BackgroundHaltsPausesRecordsAndFlushes)
{
    eng::test::LayoutFolder sounds;
    // Gives the title scene's music a file to be found under, so that there is music playing for
    // the background to pause.
    sounds.writeFile("bgm1.m4a", "music");
    eng::SceneRunner::shared().start(MainMenuController::create());
    h.step();
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kSe04));
    eng::Settings::shared().setInt("probe", 7);
    // Set before h.background(), as this is the moment expected as the recorded home time.
    h.setWallClock(local(2026, 5, 1, 10, 0));
    // Drops the calls made by starting the scene and the effect; the two counted below then come
    // from the background alone.
    eng::Audio::shared().clearCalls();
    h.background();
    EXPECT_TRUE(eng::SceneRunner::shared().isHalted());
    EXPECT_EQ(eng::Audio::shared().musicState(), eng::MusicState::Paused);
    ASSERT_EQ(eng::Audio::shared().calls().size(), 2u);
    EXPECT_EQ(eng::Audio::shared().calls()[1].op, "pauseAllSounds");
    EXPECT_EQ(daily->getLastHomeTime(), local(2026, 5, 1, 10, 0));
    // Reading the settings again from storage discards what is held in memory, so the 7 is found
    // only if going to the background wrote it out.
    eng::Settings::shared().reload();
    EXPECT_EQ(eng::Settings::shared().getInt("probe"), 7);

    h.foreground();
    EXPECT_FALSE(eng::SceneRunner::shared().isHalted());
    EXPECT_EQ(eng::Audio::shared().musicState(), eng::MusicState::Playing);
}

TEST_F(Lifecycle, WithTheMusicOffTheMusicIsNeitherPausedNorResumed)
{
    // The sound effects are still paused and resumed; the exact list also fails if a music call
    // slips in between.
    eng::Settings::shared().setBool(kBgmSelected, false);
    eng::Audio::shared().clearCalls();
    h.background();
    h.foreground();
    std::vector<std::string> ops;
    for (const eng::AudioCall& c : eng::Audio::shared().calls()) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"pauseAllSounds", "resumeAllSounds"}));
}

TEST_F(Lifecycle, SameHourReconnectsAndAdvancesTheServerClock)
{
    // The return is at 10:30, in the hour of the 10:01 login, and the 600 seconds away take the
    // server clock from 5000 to 5600.
    comeBack(local(2026, 5, 1, 10, 1), local(2026, 5, 1, 10, 20), 600);
    EXPECT_EQ(session->getServerTime(), 5600);
    EXPECT_EQ(reconnects, 1);
    EXPECT_NE(MainGameModel::currentMainGameModel(), nullptr);
}

TEST_F(Lifecycle, AClockSetBackDoesNotSetTheServerClockBack)
{
    // The return reads 10:25, fifteen minutes before the player left but still in the login's
    // hour. The -900 is not added, and the reconnect happens all the same.
    comeBack(local(2026, 5, 1, 10, 1), local(2026, 5, 1, 10, 40), -900);
    EXPECT_EQ(session->getServerTime(), 5000);
    EXPECT_EQ(reconnects, 1);
}

TEST_F(Lifecycle, AnotherHourLogsOutAfterAdvancingTheClock)
{
    // Logging out lets go of the shared session, so this reference keeps the model alive for its
    // clock to be read afterwards.
    eng::Ref<MainGameModel> held(session);
    // Left at 10:59:30 and back at 11:01:00: another hour than the login's, with 90 seconds to add
    // before the session is dropped.
    comeBack(local(2026, 5, 1, 10, 59), local(2026, 5, 1, 10, 59, 30), 90);
    EXPECT_EQ(held->getServerTime(), 5090);
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    EXPECT_EQ(reconnects, 0);
    // The logout's scene change shows up as the running scene after a frame has been stepped.
    h.step();
    EXPECT_NE(dynamic_cast<eng::FadeTransition*>(h.runningScene()), nullptr);
    EXPECT_FALSE(eng::Settings::shared().getBool("login_first", false));
}

TEST_F(Lifecycle, BackFromSharingOnlyClearsTheFlagThenTheNextReturnDecidesAgain)
{
    comeBack(local(2026, 5, 1, 10, 59), local(2026, 5, 1, 10, 59, 30), 90, true);
    EXPECT_FALSE(daily->getIsGotoShare());
    EXPECT_EQ(reconnects, 0);
    EXPECT_NE(MainGameModel::currentMainGameModel(), nullptr);
    // Sharing spares the session but not the clock: the 90 seconds away are still added.
    EXPECT_EQ(session->getServerTime(), 5090);

    // This time the home time is recorded by the application itself. The return at 11:02 is still
    // outside the login's hour of 10, and with the flag already cleared the rule gives Logout.
    h.background();
    h.jumpWallClock(60);
    h.foreground();
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
}

TEST_F(Lifecycle, OnTheLogoSceneNothingChanges)
{
    eng::SceneRunner::shared().start(PrepareController::create());
    h.step();
    // Back at 11:40 after a 10:59 login would be a logout on another scene; here neither the
    // clock, the connection nor the session is touched.
    comeBack(local(2026, 5, 1, 10, 59), local(2026, 5, 1, 11, 30), 600);
    EXPECT_EQ(session->getServerTime(), 5000);
    EXPECT_EQ(reconnects, 0);
    EXPECT_NE(MainGameModel::currentMainGameModel(), nullptr);
}

// --- launch and the entry points ------------------------------------------------

class Launch : public ::testing::Test {
protected:
    // No application member here: one test makes its own and the other needs none to exist until
    // the renderer starts.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(Launch, ConfiguresTheEngineThenRunsTheTitleScene)
{
    GameApp app;
    // Nothing on the search paths yet: the title scene finds its text tables
    // only if the launch set the paths before making it.
    eng::Files::shared().setPaths({});
    // A fixed time makes the random seed predictable; the draw below is checked against it.
    h.setWallClock(1780000000);
    eng::FakeChannelSdk::headless().clearCalls();
    ASSERT_TRUE(h.launch());

    const std::string patch = MyFileUtils::getPatchPath();
    EXPECT_EQ(eng::Files::shared().paths(),
              (std::vector<std::string>{patch, "HD", "defaultRes", "defaultHomeRes", "ccbi", "particle", "sound",
                                        "textInfo", "cardAsset"}));
    EXPECT_TRUE(eng::fs::isDirectory(patch));
    // The patch folder is open to its owner only.
    EXPECT_EQ(eng::test::fileMode(patch), 0700);
    EXPECT_TRUE(eng::Log::shared().contains(patch));

    eng::SceneRunner& runner = eng::SceneRunner::shared();
    EXPECT_EQ(runner.view().designSize(), eng::Size(320, 480));
    EXPECT_FLOAT_EQ(runner.view().contentScale(), 2.0f);
    EXPECT_DOUBLE_EQ(runner.frameInterval(), 1.0 / 60);
    EXPECT_FALSE(runner.showsStats());
    EXPECT_EQ(DeviceModel::sharedDeviceModel()->getDeviceId(), 1);
    EXPECT_FALSE(DeviceModel::sharedDeviceModel()->getIsHDRes());
    EXPECT_FALSE(DeviceModel::sharedDeviceModel()->getIsScale());

    // Seeding again with the launch time must give the same first number, which shows that the
    // launch seeded from the clock. The draw has to come before h.step(), as any number drawn in
    // between would shift the sequence.
    const long drawn = eng::random::lrand48();
    eng::random::srand48(1780000000);
    EXPECT_EQ(drawn, eng::random::lrand48());

    h.step();
    EXPECT_NE(dynamic_cast<MainMenuController*>(h.runningScene()), nullptr);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    EXPECT_EQ(config->getText("text_info_54"), "Loading");
    EXPECT_NE(config->getTextSNSDict(), nullptr);
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("setUserListener"), 1u);
    EXPECT_EQ(eng::FakeChannelSdk::headless().userListener(), LJUserDelegate::sharedLJUserDelegate());
}

TEST_F(Launch, TheFirstRendererStartMakesTheApplicationLaterOnesRestoreGlState)
{
    // The renderer start makes an application only when there is none, so one left over would send
    // the first call down the restore path.
    ASSERT_EQ(eng::App::shared(), nullptr);
    AppEntry::onRendererStart(720, 1280);
    eng::App* app = eng::App::shared();
    ASSERT_NE(dynamic_cast<GameApp*>(app), nullptr);
    EXPECT_EQ(eng::SceneRunner::shared().view().frameSize(), eng::Size(720, 1280));
    h.step();
    eng::Scene* title = h.runningScene();
    EXPECT_NE(dynamic_cast<MainMenuController*>(title), nullptr);

    // A loaded texture whose reload count shows whether the second start uploaded it again.
    eng::Texture* curtain = eng::Textures::shared().load("di.png");
    ASSERT_NE(curtain, nullptr);
    const unsigned reloads = curtain->reloadCount();
    EXPECT_TRUE(eng::GlContext::shared().steps().empty()) << "the first start restores nothing";
    // Forgets what was posted so far, so that wasPosted below speaks for the second start alone.
    eng::Notifications::shared().clearRecords();
    // What the renderer had done when the engine's own GL holders hear of it.
    std::vector<std::string> stepsAtPost;
    unsigned reloadsAtPost = 0;
    eng::Object listener;
    eng::Notifications::shared().observe(&listener, "event_come_to_foreground", [&](eng::Object*) {
        stepsAtPost = eng::GlContext::shared().steps();
        reloadsAtPost = curtain->reloadCount();
    });
    AppEntry::onRendererStart(720, 1280);
    // The listener and the captured variables are locals, so the observer is removed before they
    // go out of scope.
    eng::Notifications::shared().forgetAll(&listener);
    EXPECT_EQ(eng::App::shared(), app);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("event_come_to_foreground"));
    EXPECT_EQ(curtain->reloadCount(), reloads + 1);
    EXPECT_EQ(reloadsAtPost, reloads + 1);
    // Textures, state cache, shaders and primitives are ready when the notification goes out, so
    // listeners can rebuild their own GL objects; the reset of the defaults follows it, as the
    // full list below shows.
    EXPECT_EQ(stepsAtPost, (std::vector<std::string>{"state cache invalidated", "default shaders reloaded",
                                                     "primitives initialised"}));
    EXPECT_EQ(eng::GlContext::shared().steps(),
              (std::vector<std::string>{"state cache invalidated", "default shaders reloaded", "primitives initialised",
                                        "defaults reset"}));
    EXPECT_TRUE(eng::Shader::positionTextureColor()->isLinked());
    h.step();
    // The same scene object runs on: a lost GL context does not restart the game.
    EXPECT_EQ(h.runningScene(), title);
}

// JNI_OnLoad itself needs a real Java VM: the jni tests load the library
// into one. Here the plain entry it ends in.
TEST_F(Launch, TheLibraryLoadKeepsTheVmAndAsksForJni14)
{
    // Only the address is kept and compared, so a plain int can stand in for the VM.
    int vm = 0;
    // JNI versions hold the major number in the upper 16 bits and the minor in the lower, so
    // 0x10004 is 1.4.
    EXPECT_EQ(AppEntry::onLibraryLoad(&vm), 0x10004);
    EXPECT_EQ(AppEntry::javaVm(), &vm);
}

}  // namespace
