// The title screen without a game connection: the announcement guard, the
// taps on the server chooser and near the patch label, the start tap before
// the connection, the patch label's text and a server choice.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "View/MainMenu/ServerNode.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/http/Http.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/Server.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/GameConstants.h"

namespace {

// Runs the title scene with real taps at screen positions and reads the result from the alert, the
// server list and the labels. The scene reads shared state as it starts, above all the daily flag
// that says whether the announcement was shown. A test therefore sets that state first and then
// calls start itself. start also waits out the server list download, so its failure alert cannot
// be mistaken for the result of a tap.
class TitleScreen : public ::testing::Test {
protected:
    // Not part of SetUp, because the daily flag and the installed version have to be set before
    // the scene is created.
    void start()
    {
        title = MainMenuController::create();
        ASSERT_NE(title, nullptr);
        eng::SceneRunner::shared().start(title);
        screen = title->getMainMenuLayer();
        ASSERT_NE(screen, nullptr);
        // Its list download meets a refusing port; its alert is put away.
        ASSERT_TRUE(eng::test::stepUntil(h, [&] { return eng::Http::shared().pending() == 0; }));
        // One more frame lets the finished download put up its alert, which can then be removed.
        h.step(1);
        title->removeByTag(BaseController::kAlertTag);
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(title->childByTag(BaseController::kAlertTag)); }
    // Runs as many frames as tap asks for, then eight more, so that what the tap sets off has
    // happened before the checks.
    void tapAndSettle(float x, float y)
    {
        h.step(h.tap(x, y));
        h.step(8);
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    MainMenuController* title = nullptr;
    MainMenuLayer* screen = nullptr;
};

TEST_F(TitleScreen, TheFirstStartOfTheDayOpensTheAnnouncementAndHoldsTapsForTwoAndAHalfSeconds)
{
    // Taken before start, so the frames spent on the download count towards the times below.
    const std::int64_t loaded = h.nowMicros();
    start();
    // Runs to a time measured from loaded, not for a length of time, so the steps do not add up
    // and frames spent on taps are included. It runs nothing if the time has already passed.
    auto until = [&](double seconds) {
        while (h.nowMicros() - loaded < static_cast<std::int64_t>(seconds * 1e6)) h.step(1);
    };
    // Its refused list download is over long before the guard.
    ASSERT_LT(h.nowMicros() - loaded, 1000000);
    EXPECT_FALSE(screen->getCanStart());
    // Starting the scene sets the flag itself, which is why a later title scene on the same day
    // skips the wait.
    EXPECT_TRUE(DailyModel::sharedDailyModel()->getIsAnnounce());
    eng::RecordingJavaBridge::headless().clearCalls();
    until(1.2);
    tapAndSettle(160, 150);  // the server chooser
    // The same tap opens the list once the guard is over, so here it is the guard that holds it
    // back and not a missed position.
    EXPECT_FALSE(title->getServerListLayer()->isVisible());
    until(1.45);
    EXPECT_EQ(eng::RecordingJavaBridge::headless().count("openAndroidView"), 0u);
    // With none counted at 1.45 seconds and one at 1.55, the announcement opens about a second and
    // a half in.
    until(1.55);
    EXPECT_EQ(eng::RecordingJavaBridge::headless().count("openAndroidView"), 1u);
    until(2.45);
    EXPECT_FALSE(screen->getCanStart());
    // The checks at 2.45 and 2.55 seconds enclose the end of the guard at two and a half.
    until(2.55);
    EXPECT_TRUE(screen->getCanStart());
    tapAndSettle(160, 150);
    EXPECT_TRUE(title->getServerListLayer()->isVisible());
}

TEST_F(TitleScreen, ALaterTitleSceneTheSameDayTakesTapsAtOnce)
{
    // Marks the announcement as already shown today; it has to be done before start, which reads
    // it.
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    start();
    EXPECT_TRUE(screen->getCanStart());
    eng::RecordingJavaBridge::headless().clearCalls();
    // Goes well past the second and a half at which a first start would open the announcement.
    h.advance(2.0);
    EXPECT_EQ(eng::RecordingJavaBridge::headless().count("openAndroidView"), 0u);
}

// Columns: where the tap lands, and the alert it brings (empty: none).
struct TapRow {
    std::string name;
    float x;
    float y;
    std::string alertText;
    // Looked at only in rows that expect an alert; with an empty alertText the test returns before
    // it.
    bool twoButtons;
    bool opensList;
};

class TitleTaps : public TitleScreen, public ::testing::WithParamInterface<TapRow> {};

// The daily flag is set so that no guard swallows the tap. The patch label stands at height 70,
// and a tap at 30, forty points below it, must still count as one on the label. A tap elsewhere
// reports the missing connection.
TEST_P(TitleTaps, LeadWhereTheyLand)
{
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    start();
    const TapRow& row = GetParam();
    tapAndSettle(row.x, row.y);
    EXPECT_EQ(title->getServerListLayer()->isVisible(), row.opensList);
    if (row.alertText.empty()) {
        EXPECT_EQ(alert(), nullptr);
        return;
    }
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), row.alertText);
    EXPECT_EQ(alert()->_menu2Node->isVisible(), row.twoButtons);
}

// The patch label stands at (250, 70); the server chooser at (160, 150).
INSTANTIATE_TEST_SUITE_P(
    Places, TitleTaps,
    ::testing::Values(TapRow{"server_chooser_while_disconnected", 160, 150, "", false, true},
                      TapRow{"patch_label", 250, 70, "Download the resource update again?", true, false},
                      TapRow{"forty_points_below_the_patch_label", 250, 30, "Download the resource update again?", true,
                             false},
                      TapRow{"elsewhere_before_the_connection", 160, 300,
                             "Not connected to the server yet. Please wait a moment.", false, false}),
    eng::test::RowName());

TEST_F(TitleScreen, TapsWaitWhileTheServerListMoves)
{
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    start();
    // From here the screen ignores taps. The tap below, at (160, 300), brings the "Not connected"
    // alert in the table above, so finding no alert shows that it was held back.
    screen->hideOpNode();
    h.step(2);
    tapAndSettle(160, 300);
    EXPECT_EQ(alert(), nullptr);
}

// Columns: the installed version, the label text's table entry (empty:
// the shipped one), the label.
struct PatchLabelRow {
    std::string name;
    std::string installed;
    std::string text;
    std::string label;
};

class PatchLabel : public TitleScreen, public ::testing::WithParamInterface<PatchLabelRow> {};

TEST_P(PatchLabel, ShowsTheInstalledVersion)
{
    const PatchLabelRow& row = GetParam();
    // Saved before start, because the label is first filled in while the scene is being built.
    eng::Settings::shared().setString("current-version-code", row.installed);
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    start();
    if (!row.text.empty()) {
        // Changes the text table after the scene has started, so updatePatchVer has to be called
        // to build the label again.
        ConfigDataModel::shareConfigDataModel()->getTextDict()->set(kTextInfo107, eng::Text::create(row.text));
        screen->updatePatchVer();
    }
    EXPECT_EQ(eng::test::labelText(screen, "_patchVersionLabel"), row.label);
}

// The version replaces the first mark and no more: with version 3, "<ver>/<ver>" becomes
// "3/<ver>". A text without the mark is shown as it is, and with nothing installed the version
// reads 0.
INSTANTIATE_TEST_SUITE_P(Versions, PatchLabel,
                         ::testing::Values(PatchLabelRow{"none_installed", "", "", "Resources v0"},
                                           PatchLabelRow{"installed", "1.5", "", "Resources v1.5"},
                                           PatchLabelRow{"text_without_the_mark", "1.5", "Patched", "Patched"},
                                           PatchLabelRow{"first_mark_only", "3", "<ver>/<ver>", "3/<ver>"}),
                         eng::test::RowName());

TEST_F(TitleScreen, AChoiceBecomesTheSessionsSavedServerInItsColour)
{
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    start();
    EXPECT_EQ(eng::test::labelText(screen, "_versionLabel"), "v1.0.0");
    Server* server = Server::create();
    server->setServerId(12);
    server->setServerName(eng::Text::create("Xuchang"));
    server->setServerIp(eng::Text::create("127.0.0.1"));
    server->setServerPort(1);
    server->setServerType(0);
    // One call does it all: it puts the server into the model, saves its id and name, redraws the
    // label and starts connecting.
    screen->changeServer(server);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getServer(), server);
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginServerId), 12);
    EXPECT_EQ(eng::Settings::shared().getString(kLoginServerName), "Xuchang");
    EXPECT_EQ(screen->_serverNameLabel->text(), "Xuchang");
    EXPECT_EQ(screen->_serverNameLabel->color(), ServerNode::kOtherTypeColor);
    // The choice alone accounts for this one attempt; starting the scene made none that counts.
    EXPECT_EQ(title->getConnectCount(), 1);
    server->setServerType(1);
    // Changing the type does not recolour the label by itself; it takes its colour when this runs.
    screen->changeServerLabel(server);
    EXPECT_EQ(screen->_serverNameLabel->color(), ServerNode::kDefaultTypeColor);
}

TEST_F(TitleScreen, TheLowVersionNoticeIsAnAlertWithThisScreenAsDelegate)
{
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    start();
    // Posted without running a frame afterwards, so the alert has to be added during the post.
    eng::Notifications::shared().post("lowversion");
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "A new version of the game is available. Please update.");
    EXPECT_EQ(alert()->getDelegate(), screen);
    // Its OK re-installs nothing: the alert's purpose is still none.
    ASSERT_TRUE(eng::test::fireSelector(alert(), "onClickOK"));
    // An OK on this notice goes to the same delegate as the patch question, so the screen has to
    // tell them apart by the purpose it keeps. No patch layer means that it did.
    EXPECT_EQ(title->getPatchServerLayer(), nullptr);
}

}  // namespace
