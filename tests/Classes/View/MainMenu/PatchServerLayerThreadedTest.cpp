// The patch screen on the title scene against a loopback update server:
// what each outcome shows and leaves in the settings, success with the
// config tables dropped, the re-install from the title screen's patch
// label, a second check while one runs, and the progress texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "View/AlertBoxLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/PatchServerLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/FileSystem.h"
#include "engine/http/Http.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "scenes/MainMenuController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/ZipBuilder.h"
#include "support/game/GameSession.h"
#include "util/GameConstants.h"
#include "util/MyFileUtils.h"

namespace {

using eng::test::HttpRoute;
using eng::test::ZipBuilder;

// The slash is added here because the routes and request counts of the update server are looked up
// by request path, while the constants hold the path without it.
const std::string kVersionPath = std::string("/") + kVersionFilePath;
const std::string kPackagePath = std::string("/") + kPatchPackagePath;

// Builds the version list that a package carries inside itself. It is separate from the version
// file the server offers, so a test can announce "2" and pack "1.5".
std::string declaring(const std::string& version)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>patch_version</key><string>" + version +
           "</string></dict></plist>";
}

class PatchScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        DailyModel::sharedDailyModel()->setIsAnnounce(true);
        // The loaded tables are the baseline: a test that expects them dropped after a success
        // would prove nothing if they had not been loaded before.
        ASSERT_TRUE(ConfigDataModel::shareConfigDataModel()->getIsLoadingDone());
    }
    // Sets the version file and the package together, so call it before the scene starts. With
    // chunkDelayMs above zero the package goes out in pieces of 32 bytes with that delay: 320
    // bytes make 10 pieces, about 100 ms at a delay of 10. Zero leaves the route's own sending
    // untouched.
    void offer(const std::string& version, const std::string& package, int chunkDelayMs = 0)
    {
        game.updateServer().route(kVersionPath, HttpRoute{200, version});
        HttpRoute route{200, package, "application/zip"};
        if (chunkDelayMs > 0) {
            route.chunkBytes = 32;
            route.chunkDelayMs = chunkDelayMs;
        }
        game.updateServer().route(kPackagePath, route);
    }
    /// The title scene after its list download; true once its first patch
    /// check is over.
    bool startAndSettle()
    {
        // The member is set before the scene runs because settle() and patchScreens() read it
        // without a null check.
        title = MainMenuController::create();
        eng::SceneRunner::shared().start(title);
        return settle();
    }
    // Both conditions are needed. The count of screens is also zero before the first one goes up,
    // when the list download is still pending, and a screen can still be at work when no request
    // is pending. Returns false if this state is not reached.
    bool settle()
    {
        return eng::test::stepUntil(game.harness(),
                                    [&] { return eng::Http::shared().pending() == 0 && patchScreens() == 0; });
    }
    // Counts the children by type instead of asking getPatchServerLayer(), because the title's
    // pointer can be null while an earlier screen is still attached, as the test with the second
    // check shows.
    int patchScreens() const
    {
        int n = 0;
        for (eng::Node* child : title->children()) n += dynamic_cast<PatchServerLayer*>(child) != nullptr ? 1 : 0;
        return n;
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(title->childByTag(BaseController::kAlertTag)); }
    // The default "(unset)" keeps a key that was not stored apart from one stored as empty text,
    // which is what a failed update leaves behind.
    static std::string setting(const char* key) { return eng::Settings::shared().getString(key, "(unset)"); }

    eng::test::GameSession game;
    // Not owned here; it stays null until the scene is created, so the helpers that use it must
    // not be called earlier.
    MainMenuController* title = nullptr;
};

// Columns: the version file ("404": none), the package, the alert (empty:
// none; with an alert "downloaded-version-code" is emptied).
struct OutcomeRow {
    std::string name;
    std::string version;
    // A function, so the archive is built when the row runs and not while the table is set up. A
    // null one means that the row offers an empty package.
    std::function<std::string()> package;
    std::string alertText;
};

// Takes the row through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base next to the one of PatchScreen.
class PatchOutcomes : public PatchScreen, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(PatchOutcomes, EndTheScreenAndSayWhatWentWrong)
{
    const OutcomeRow& row = GetParam();
    // Both settings are written before the scene starts, since its first patch check compares
    // versions. The odd value "0.1" lets the checks below tell an untouched setting from an
    // emptied one.
    eng::Settings::shared().setString("current-version-code", "1");
    eng::Settings::shared().setString("downloaded-version-code", "0.1");
    if (row.version == "404") {
        game.updateServer().route(kVersionPath, HttpRoute{404, "gone"});
    } else {
        // The function is tested first because calling an empty std::function throws.
        offer(row.version, row.package ? row.package() : std::string());
    }
    ASSERT_TRUE(startAndSettle());
    // Holds for each row, with or without an alert: nothing was installed, so the current version
    // stays and the config tables remain loaded.
    EXPECT_EQ(setting("current-version-code"), "1");
    EXPECT_TRUE(ConfigDataModel::shareConfigDataModel()->getIsLoadingDone());
    if (row.alertText.empty()) {
        EXPECT_EQ(alert(), nullptr);
        EXPECT_EQ(setting("downloaded-version-code"), "0.1");
        return;
    }
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), row.alertText);
    EXPECT_EQ(alert()->getDelegate(), nullptr);
    EXPECT_EQ(setting("downloaded-version-code"), "");
    // Reads the settings again, so the second check is about the stored value and not just the one
    // in memory.
    eng::Settings::shared().reload();
    EXPECT_EQ(setting("downloaded-version-code"), "");
}

// In the first row the server's "1" equals the current version, so there is nothing to fetch. A
// 404 for the version file gives e1. The entry "../../x" points out of the target folder and the
// unpacking is refused with e3. The last package is announced as "2" but declares "1.5" inside,
// which gives e4.
INSTANTIATE_TEST_SUITE_P(
    Codes, PatchOutcomes,
    ::testing::Values(
        OutcomeRow{"no_new_version", "1", nullptr, ""},
        OutcomeRow{"network", "404", nullptr, "The resource update failed.(e1)"},
        OutcomeRow{"unpack_refused", "2",
                   [] { return ZipBuilder().file("patch_version.plist", declaring("2")).file("../../x", "x").bytes(); },
                   "The resource update failed.(e3)"},
        OutcomeRow{"older_package", "2",
                   [] { return ZipBuilder().file("patch_version.plist", declaring("1.5")).bytes(); },
                   "The resource update failed.(e4)"}),
    eng::test::RowName());

TEST_F(PatchScreen, APackageFileThatCannotBeCreatedIsErrorZero)
{
    offer("2", ZipBuilder().file("patch_version.plist", declaring("2")).bytes());
    // A directory under the name of the download file makes opening that file for writing fail.
    // The path has no slash before the dot, so the directory lies next to the patch folder and not
    // in it.
    ASSERT_TRUE(eng::fs::makeDir(MyFileUtils::getPatchPath() + ".package.zip"));
    ASSERT_TRUE(startAndSettle());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "The resource update failed.(e0)");
}

TEST_F(PatchScreen, ASuccessDropsTheConfigTablesAndShowsTheNewVersion)
{
    offer("2", ZipBuilder().file("patch_version.plist", declaring("2")).file("a.png", "pic").bytes());
    ASSERT_TRUE(startAndSettle());
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(setting("current-version-code"), "2");
    // The tables are dropped because the new package may bring other ones; the failed outcomes
    // above leave them loaded.
    EXPECT_FALSE(ConfigDataModel::shareConfigDataModel()->getIsLoadingDone());
    EXPECT_EQ(eng::test::labelText(title->getMainMenuLayer(), "_patchVersionLabel"), "Resources v2");
    EXPECT_TRUE(eng::fs::isFile(MyFileUtils::getPatchPath() + "/a.png"));
}

TEST_F(PatchScreen, TheReinstallFromThePatchLabelDownloadsTheSameVersionAgain)
{
    offer("2", ZipBuilder().file("patch_version.plist", declaring("2")).file("b.png", "pic").bytes());
    ASSERT_TRUE(startAndSettle());
    ASSERT_EQ(game.updateServer().requestCount(kPackagePath), 1u);
    // One installed file is taken away and one foreign file is put in. The return of b.png and the
    // loss of stale.png show together that the re-install replaces the folder's content instead of
    // adding to it.
    ASSERT_TRUE(eng::fs::removeFile(MyFileUtils::getPatchPath() + "/b.png"));
    ASSERT_TRUE(eng::fs::writeFileAtomic(MyFileUtils::getPatchPath() + "/stale.png", "old"));

    // The label's tap offers the re-install; its OK starts it.
    game.harness().step(game.harness().tap(250, 70));
    game.harness().step(8);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Download the resource update again?");
    ASSERT_TRUE(eng::test::fireSelector(alert(), "onClickOK"));
    // This can only wait for the second download if the OK has already put up a screen or a
    // request; otherwise it returns at once and the request count below stays at 1.
    ASSERT_TRUE(settle());
    EXPECT_EQ(game.updateServer().requestCount(kPackagePath), 2u);
    EXPECT_EQ(setting("current-version-code"), "2");
    EXPECT_TRUE(eng::fs::isFile(MyFileUtils::getPatchPath() + "/b.png"));
    EXPECT_FALSE(eng::fs::isFile(MyFileUtils::getPatchPath() + "/stale.png"));
}

TEST_F(PatchScreen, ASecondCheckWhileOneRunsGoesAwayAndTheFirstFinishes)
{
    offer("2", ZipBuilder().file("patch_version.plist", declaring("2")).file("c.png", std::string(400, 'c')).bytes(),
          10);
    title = MainMenuController::create();
    eng::SceneRunner::shared().start(title);
    // Waits for a running download, not just for the screen, since the layer and its manager may
    // not be there yet. The condition steps the scene itself, one frame per try.
    ASSERT_TRUE(eng::test::waitUntil([&] {
        game.harness().step(1);
        PatchServerLayer* patch = title->getPatchServerLayer();
        return patch != nullptr && patch->getAssetsManager() != nullptr && patch->getAssetsManager()->isRunning();
    }));
    // Keep this pointer before the second call: afterwards the title's own pointer is null
    // although the first screen is still its child.
    PatchServerLayer* first = title->getPatchServerLayer();
    title->showPatchServerLayer(0);
    EXPECT_EQ(title->getPatchServerLayer(), nullptr);  // the second went at once
    EXPECT_EQ(patchScreens(), 1);
    EXPECT_EQ(first->parent(), title);
    ASSERT_TRUE(settle());
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(setting("current-version-code"), "2");
    // A single version request shows that the second check left without asking the server.
    EXPECT_EQ(game.updateServer().requestCount(kVersionPath), 1u);
}

TEST_F(PatchScreen, ProgressShowsPercentAndKilobytesAndTheEndText)
{
    ASSERT_TRUE(startAndSettle());
    // The screen is read from its layout and its callbacks are called by hand, so the texts can be
    // checked with exact numbers and no download.
    auto* patch = eng::LayoutReader().readAs<PatchServerLayer>("patchServerLayer.ccbi");
    ASSERT_NE(patch, nullptr);
    title->add(patch);
    EXPECT_EQ(patch->getPathToSave(), MyFileUtils::getPatchPath());
    EXPECT_FALSE(patch->_skipLabel->isVisible());
    // The arguments are the percentage, the total bytes and the bytes so far. 1536 of 10240 is 15
    // percent, and the kilobytes are cut down: 1536 / 1024 = 1.5 shows as "1k", 10240 / 1024 as
    // "10k".
    patch->onProgress(15, 10240, 1536);
    EXPECT_EQ(patch->_progressLabel->text(), "15%");
    EXPECT_EQ(patch->_progressDetailLabel->text(), "1k/10k");
    EXPECT_TRUE(patch->_textProgressLabel->isVisible());
    // At 100 the download is over but the package still has to be installed, so the progress text
    // gives way to the info label.
    patch->onProgress(100, 10240, 10240);
    EXPECT_FALSE(patch->_textProgressLabel->isVisible());
    EXPECT_TRUE(patch->_infoLabel->isVisible());
    EXPECT_EQ(patch->_infoLabel->text(), "Installing the update...");
    patch->onError(1);
    EXPECT_EQ(patch->parent(), nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "The resource update failed.(e1)");
}

TEST_F(PatchScreen, WhileUpItSwallowsTouches)
{
    offer("2", ZipBuilder().file("patch_version.plist", declaring("2")).file("d.png", std::string(400, 'd')).bytes(),
          20);
    title = MainMenuController::create();
    eng::SceneRunner::shared().start(title);
    // The tap must come while the screen is up; the 32-byte pieces with 20 ms between them keep
    // the download going long enough for that.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return title->getPatchServerLayer() != nullptr; }));
    game.harness().step(game.harness().tap(160, 150));  // the server chooser, under the screen
    game.harness().step(8);
    // The server list would be visible now if the tap had reached the chooser below.
    EXPECT_FALSE(title->getServerListLayer()->isVisible());
    // Lets the download end before the fixture is torn down.
    ASSERT_TRUE(settle());
}

}  // namespace
