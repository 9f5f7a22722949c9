// The tutorial's progress against the fake game server: the save points
// (the settings and the bytes of command 39) and what a new login and a
// restart start from, the pictures shown once across both, the teaching
// progress requests, and the teaching choice's skip (244, then 40).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/GuideChooseLayer.h"
#include "View/GuidePicLayer.h"
#include "View/OtherSystems/TeachLayer.h"
#include "engine/audio/Audio.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Server.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::GameSession;
using eng::test::RoleRow;

/// A layer under the tutorial's screens that counts the touches it is
/// offered (it claims each, at priority -1).
struct TouchCounter : eng::Layer {
    int began = 0;
    // The comma expression counts the touch and then yields true, which claims it.
    bool ccTouchBegan(eng::Touch*) override { return ++began, true; }

    static eng::Ref<TouchCounter> addTo(eng::Node* scene)
    {
        // The counter is handed back as a counted reference, so a test can still read the count
        // whatever happens to the scene.
        eng::Ref<TouchCounter> counter(eng::make<TouchCounter>());
        counter->setTouchMode(eng::TouchMode::OneByOne);
        counter->setTouchPriority(-1);
        counter->setTouchEnabled(true);
        scene->add(counter.get());
        return counter;
    }
};

/// A role that has not begun the tutorial.
RoleRow newPlayer()
{
    // With a server step of 0, a later start above 1 can only come from the device's settings. The
    // remaining fields keep their defaults.
    RoleRow role;
    role.maxGuideId = 0;
    return role;
}

// Tests here follow one pattern: enter the game, act on the model or a screen, wait until the
// request has reached the fake server, and deliver its answer before looking at the effects.
// Requests and answers cross a connection, so checking without the wait or the delivery would
// race.
class GuideSessionTest : public ::testing::Test {
protected:
    // The instance is looked up on every call because a logout or restart drops it; a pointer
    // stored across either would dangle.
    GuideModel* guide() { return GuideModel::sharedGuideModel(); }
    MainGameController* main() { return MainGameController::sharedMainGameController(); }

    /// The frame of a request `str "p-1" | i32 value`.
    static std::string idAndInt(short command, int value)
    {
        return FakeGameServer::frame(command, Body().str("p-1").i32(value));
    }

    /// Logs in again on the same server: the title scene, the connection,
    /// the login road with `role`, and the main scene.
    [[nodiscard]] bool loginAgain(const RoleRow& role)
    {
        Server* chosen = Server::create();
        chosen->setServerId(GameSession::kServerId);
        chosen->setServerName(eng::Text::create("Luoyang"));
        chosen->setServerIp(eng::Text::create("127.0.0.1"));
        // The port is taken from the fake server that is already running, so the second login
        // reaches the same server as the first.
        chosen->setServerPort(game.server().port());
        chosen->setServerType(1);
        MainGameModel::sharedMainGameModel()->setServer(chosen);
        // A logout leaves the title scene running, while restart() resets the scene runner and
        // leaves none, so the title scene is started only in the second case.
        if (eng::SceneRunner::shared().runningScene() == nullptr) game.runTitleScene();
        // The answers scripted for the previous login are dropped before those for the new role
        // are laid down; otherwise both sets would be in the script.
        game.server().clearScript();
        game.scriptLoginRoad(role, GameSession::defaultCards());
        if (!game.connect()) return false;
        game.sendDeviceLogin();
        // The login road is walked by delivering three answers one after another, and the first
        // that fails ends the attempt.
        for (int answer = 0; answer < 3; ++answer) {
            if (!game.deliver()) return false;
        }
        // The scene change gets a second of game time, since the result below depends on the main
        // scene being the running one.
        game.harness().advance(1.0);
        return MainGameModel::sharedMainGameModel()->getIsStarted() && main() != nullptr &&
               eng::SceneRunner::shared().runningScene() == main();
    }

    /// Logout as the settings screen does, back on the title scene.
    void logout()
    {
        DailyModel::sharedDailyModel()->logoutGame(false);
        game.harness().advance(1.0);
    }

    /// A new process on the same device: every singleton goes, the settings
    /// are read back from their file.
    void restart()
    {
        eng::test::resetGameSingletons();
        // Values that were never written to the file are lost here, so whatever a test finds
        // afterwards was really persisted. The fake server belongs to the fixture and keeps
        // running.
        eng::Settings::shared().reload();
        eng::SceneRunner::shared().reset();
    }

    GameSession game;
};

// --- save points ---------------------------------------------------------------

TEST_F(GuideSessionTest, ASavePointGoesToTheSettingsAndToTheServer)
{
    ASSERT_TRUE(game.enterGame(newPlayer()));
    EXPECT_EQ(guide()->getGuideTag(), 1);
    guide()->update(14);
    // The save is sent over the connection, so the server's list of requests is read only once
    // command 39 has arrived.
    ASSERT_TRUE(game.waitForCommand(39));
    const std::vector<eng::test::ReceivedRequest> saves = game.requestsOf(39);
    ASSERT_EQ(saves.size(), 1u);
    // The frame is little-endian: total length, command, string length, string, value. The sizes 4
    // + 2 + 2 + 3 + 4 give 15, or 0x0f, so the length counts itself; 0x27 is command 39 and 0x0e
    // is step 14. The explicit 15 is needed because the literal contains zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ(saves[0].bytes, std::string("\x0f\x00\x00\x00"
                                          "\x27\x00"
                                          "\x03\x00"
                                          "p-1"
                                          "\x0e\x00\x00\x00",
                                          15));
    // Comparing the helper with the spelled-out bytes lets the later tests rely on idAndInt().
    EXPECT_EQ(saves[0].bytes, idAndInt(39, 14));
    EXPECT_EQ(eng::Settings::shared().getString("guide_p-1"), "14");
    EXPECT_EQ(guide()->getGuideTag(), 1);

    // The server's one-byte answer is read and changes nothing.
    game.server().push(39, Body().u8(1));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(guide()->getGuideTag(), 1);
}

TEST_F(GuideSessionTest, ANewLoginStartsFromTheLastSavePoint)
{
    ASSERT_TRUE(game.enterGame(newPlayer()));
    guide()->setGuideTag(14);
    guide()->update(14);
    // Steps after the save point are not kept.
    guide()->setGuideTag(17);
    logout();
    // The role reports step 0 again, so the 14 must come from the setting.
    ASSERT_TRUE(loginAgain(newPlayer()));
    EXPECT_EQ(guide()->getGuideTag(), 14);
}

TEST_F(GuideSessionTest, ANewLoginTakesTheServersStepWhenItIsAhead)
{
    ASSERT_TRUE(game.enterGame(newPlayer()));
    guide()->update(14);
    logout();
    RoleRow ahead;
    ahead.maxGuideId = 32;
    // The device holds 14 and the server reports 32; the larger one wins, as in the model's own
    // start rule.
    ASSERT_TRUE(loginAgain(ahead));
    EXPECT_EQ(guide()->getGuideTag(), 32);
}

TEST_F(GuideSessionTest, ARestartStartsFromTheSavePointOnTheDevice)
{
    ASSERT_TRUE(game.enterGame(newPlayer()));
    guide()->update(43);
    // Step 45 exists only in memory and is gone after the restart, which falls back to the saved
    // 43.
    guide()->setGuideTag(45);
    restart();
    ASSERT_TRUE(loginAgain(newPlayer()));
    EXPECT_EQ(guide()->getGuideTag(), 43);
}

TEST_F(GuideSessionTest, ASavePointMadeWhileTheConnectionIsDownIsKeptOnTheDevice)
{
    ASSERT_TRUE(game.enterGame(newPlayer()));
    game.server().closeClient();
    // Waiting until the connection is really gone makes sure the save point below is made offline.
    ASSERT_TRUE(game.server().waitForNoConnection());
    guide()->update(36);
    EXPECT_EQ(eng::Settings::shared().getString("guide_p-1"), "36");
    restart();
    // Nothing in the new login supplies 36: the role reports 0, so the step survives through the
    // settings alone.
    ASSERT_TRUE(loginAgain(newPlayer()));
    EXPECT_EQ(guide()->getGuideTag(), 36);
}

// --- pictures ------------------------------------------------------------------

int pictureCount(eng::Node* scene)
{
    int n = 0;
    // Only direct children are counted, and by type, so other layers on the scene do not disturb
    // the number.
    for (eng::Node* child : scene->children()) n += dynamic_cast<GuidePicLayer*>(child) != nullptr ? 1 : 0;
    return n;
}

TEST_F(GuideSessionTest, APictureIsShownOnceAcrossLoginsAndRestarts)
{
    ASSERT_TRUE(game.enterGame());
    main()->showGuidePic(7);
    ASSERT_EQ(pictureCount(main()), 1);
    GuidePicLayer* picture = nullptr;
    for (eng::Node* child : main()->children()) {
        if (auto* p = dynamic_cast<GuidePicLayer*>(child)) picture = p;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->_node7->isVisible());
    // Picture 7 consists of two nodes, and both must show while its neighbour stays hidden.
    EXPECT_TRUE(picture->_node7_2->isVisible());
    EXPECT_FALSE(picture->_node8->isVisible());
    EXPECT_EQ(picture->zOrder(), 992);
    // A tap anywhere closes it.
    game.harness().step(game.harness().tap(30, 30));
    EXPECT_EQ(pictureCount(main()), 0);
    // The seventh digit stands for the picture just shown. This saved text is what suppresses it
    // in the logins that follow.
    EXPECT_EQ(eng::Settings::shared().getString("GuidePic_p-1"), "0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 ");

    main()->showGuidePic(7);
    EXPECT_EQ(pictureCount(main()), 0);

    logout();
    ASSERT_TRUE(loginAgain(RoleRow()));
    main()->showGuidePic(7);
    EXPECT_EQ(pictureCount(main()), 0);

    restart();
    ASSERT_TRUE(loginAgain(RoleRow()));
    main()->showGuidePic(7);
    EXPECT_EQ(pictureCount(main()), 0);
    // Picture 8 still opens, so the suppression holds for one number and the earlier zero counts
    // do not come from pictures failing to open at all.
    main()->showGuidePic(8);
    EXPECT_EQ(pictureCount(main()), 1);
}

TEST_F(GuideSessionTest, APictureWithoutANumberSavesTheFlagsAsTheyAre)
{
    ASSERT_TRUE(game.enterGame());
    guide()->setIsGuidePic3(true);
    auto* picture = eng::LayoutReader().readAs<GuidePicLayer>("guidePicLayer.ccbi");
    ASSERT_NE(picture, nullptr);
    // Type 0 matches none of the fifteen nodes, so no flag is added, yet the save still happens:
    // flag 3, set only in memory above, reaches the settings as the third digit.
    picture->initWithType(0);
    for (int n = 1; n <= 15; ++n) EXPECT_FALSE(picture->pictureNode(n)->isVisible()) << n;
    EXPECT_EQ(eng::Settings::shared().getString("GuidePic_p-1"), "0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 ");
}

TEST_F(GuideSessionTest, TheTapThatClosesAPictureAlsoReachesTheScreenBelow)
{
    ASSERT_TRUE(game.enterGame());
    eng::Ref<TouchCounter> below = TouchCounter::addTo(main());
    main()->showGuidePic(12);
    game.harness().step(game.harness().tap(160, 240));
    EXPECT_EQ(pictureCount(main()), 0);
    // One tap both closes the picture and is offered to the layer beneath, so the picture does not
    // swallow it. The teaching choice below behaves the opposite way.
    EXPECT_EQ(below->began, 1);
}

// --- teaching progress -------------------------------------------------------

TEST_F(GuideSessionTest, TeachingProgressAndPassGoToTheServer)
{
    ASSERT_TRUE(game.enterGame());
    guide()->setIsNextLevel(true);
    // Only this win counts as the next lesson, so it moves the step to 1 and sends 246 with that
    // value. The second win runs with the flag off and must send nothing.
    guide()->teachBattleWin();
    guide()->setIsNextLevel(false);
    guide()->teachBattleWin();
    guide()->saveTeach(1);
    ASSERT_TRUE(game.waitForCommand(40));
    // Command 40 is sent last, and the flush brings in anything still on its way, so a surplus 246
    // would be counted below.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(246).size(), 1u);
    EXPECT_EQ(game.requestsOf(246)[0].bytes, idAndInt(246, 1));
    ASSERT_EQ(game.requestsOf(40).size(), 1u);
    EXPECT_EQ(game.requestsOf(40)[0].bytes, idAndInt(40, 1));
}

// --- the teaching choice -------------------------------------------------------

class GuideChooseTest : public GuideSessionTest {
protected:
    GuideChooseLayer* openChoice()
    {
        auto* dialog = eng::LayoutReader().readAs<GuideChooseLayer>("guideChooseLayer.ccbi");
        // The tag 992 is how the tests find the dialog again or see that it has gone. A layout
        // that cannot be read gives null, which callers must check.
        if (dialog != nullptr) main()->add(dialog, 992, 992);
        return dialog;
    }

    void tapSelector(eng::Node* root, const std::string& selector)
    {
        eng::Node* button = eng::test::selectorNode(root, selector);
        // A failed assertion leaves only this helper, not the calling test, which carries on to
        // its own checks.
        ASSERT_NE(button, nullptr);
        game.harness().step(game.harness().tapNode(button));
    }
};

TEST_F(GuideChooseTest, ASkipTheServerTakesEndsTheTeachingAndSendsThePass)
{
    ASSERT_TRUE(game.enterGame());
    GuideChooseLayer* dialog = openChoice();
    ASSERT_NE(dialog, nullptr);
    // Accepting the skip takes the dialog off the scene; this reference keeps the object alive
    // until the test ends.
    eng::Ref<GuideChooseLayer> keep(dialog);
    // The answer is set up before the tap, because the request goes out as soon as the button is
    // handled.
    game.server().answer(244, Body().u8(1));
    tapSelector(dialog, "onClickCancel");
    ASSERT_TRUE(game.waitForCommand(244));
    ASSERT_EQ(game.requestsOf(244).size(), 1u);
    EXPECT_EQ(game.requestsOf(244)[0].bytes, FakeGameServer::frame(244, Body().str("p-1")));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(main()->childByTag(992), nullptr);
    EXPECT_TRUE(guide()->getTeachPassed());
    EXPECT_EQ(guide()->getSuperGuideTag(), 1);
    // The pass follows the server's consent: 244 is answered with 1 first, and then 40 is sent
    // with the value 1. After a refusal no 40 is sent.
    ASSERT_TRUE(game.waitForCommand(40));
    ASSERT_EQ(game.requestsOf(40).size(), 1u);
    EXPECT_EQ(game.requestsOf(40)[0].bytes, idAndInt(40, 1));
}

TEST_F(GuideChooseTest, ARefusedSkipShowsAnAlertAndChangesNothing)
{
    ASSERT_TRUE(game.enterGame());
    GuideChooseLayer* dialog = openChoice();
    ASSERT_NE(dialog, nullptr);
    game.server().answer(244, Body().u8(0));
    tapSelector(dialog, "onClickCancel");
    ASSERT_TRUE(game.waitForCommand(244));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(main()->childByTag(992), dialog);
    EXPECT_FALSE(guide()->getTeachPassed());
    EXPECT_EQ(guide()->getSuperGuideTag(), 0);
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(1001));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_142"));
    // Flushing first gives the empty list its meaning, since a request still in transit would
    // otherwise be missed.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(40).empty());
}

TEST_F(GuideChooseTest, AnEmptyAnswerIsARefusal)
{
    ASSERT_TRUE(game.enterGame());
    GuideChooseLayer* dialog = openChoice();
    ASSERT_NE(dialog, nullptr);
    // There is no status byte to read, and that must end like a 0: the dialog stays and the
    // teaching is not passed.
    game.server().answer(244, "");
    tapSelector(dialog, "onClickCancel");
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(main()->childByTag(992), dialog);
    EXPECT_FALSE(guide()->getTeachPassed());
}

TEST_F(GuideChooseTest, OKOpensTheTeachingBattles)
{
    ASSERT_TRUE(game.enterGame());
    GuideChooseLayer* dialog = openChoice();
    ASSERT_NE(dialog, nullptr);
    bool played = false;
    // The sound belongs to opening the dialog, so it is looked for among the recorded audio calls
    // before any button is tapped.
    for (const eng::AudioCall& call : eng::Audio::shared().calls()) {
        played = played || (call.op == "playSound" && call.file == GuideChooseLayer::kSound);
    }
    EXPECT_TRUE(played);
    tapSelector(dialog, "onClickOK");
    EXPECT_EQ(main()->childByTag(992), nullptr);
    EXPECT_EQ(main()->getBottomBarState(), MainGameController::kBarHidden);
    // The dialog and the bottom bar are checked right after the tap, the teaching layer only once
    // 0.7 seconds have been advanced.
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<TeachLayer*>(main()->getCurLayer()), nullptr);
}

TEST_F(GuideChooseTest, AfterAWonLessonTheChoiceOffersToCarryOn)
{
    ASSERT_TRUE(game.enterGame());
    GuideChooseLayer* first = openChoice();
    ASSERT_NE(first, nullptr);
    // The texts are copied into strings because the first dialog is detached before the
    // comparison.
    const std::string layoutInfo = first->_infoLabel->text();
    const std::string layoutRight = first->_rightTextLabel->text();
    first->detach();
    // The step is set before the second dialog is opened, so that it is built with a lesson
    // already won.
    guide()->setTeachStep(1);
    GuideChooseLayer* again = openChoice();
    ASSERT_NE(again, nullptr);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    EXPECT_EQ(again->_infoLabel->text(), config->getText("text_info_1009"));
    EXPECT_EQ(again->_rightTextLabel->text(), config->getText("text_info_1003"));
    // These two checks guard the ones above: if the layout already held the same texts, the
    // equalities would pass without the dialog having changed anything.
    EXPECT_NE(layoutInfo, again->_infoLabel->text());
    EXPECT_NE(layoutRight, again->_rightTextLabel->text());
}

TEST_F(GuideChooseTest, ItsButtonsGetTheirTouchesAndNothingBelowDoes)
{
    ASSERT_TRUE(game.enterGame());
    eng::Ref<TouchCounter> below = TouchCounter::addTo(main());
    GuideChooseLayer* dialog = openChoice();
    ASSERT_NE(dialog, nullptr);
    // This tap is aimed at no button. The single 244 at the end shows that it triggered no skip,
    // and the zero count shows that the dialog kept both taps from the layer below.
    game.harness().step(game.harness().tap(10, 10));
    tapSelector(dialog, "onClickCancel");
    ASSERT_TRUE(game.waitForCommand(244));
    EXPECT_EQ(game.requestsOf(244).size(), 1u);
    EXPECT_EQ(below->began, 0);
}

}  // namespace
