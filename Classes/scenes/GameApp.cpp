/*
 * Ties the game to the platform's life cycle: launch sets up the view, search paths and frame
 * timing before it starts the title scene, and the two background callbacks stop and restart
 * frames and audio. Going to the background leaves the wall time in DailyModel; the return
 * subtracts it to move the server clock on, then lets resumeRule choose between reconnecting,
 * logging out and clearing the share flag.
 */
#include "scenes/GameApp.h"

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "net/SocketClient.h"
#include "scenes/MainMenuController.h"
#include "scenes/PrepareController.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/LJUserDelegate.h"
#include "util/MyFileUtils.h"

// The tests run in a fixed order: no login first, then the day, then the hour. The hour on the
// clock counts, not the time passed: a login at 10:05 and a return at 10:55 reconnect, while 10:58
// and 11:02 give Logout, or ClearShareFlag after sharing.
GameApp::Resume GameApp::resumeRule(std::time_t login, std::time_t now, bool wentToShare)
{
    if (login == 0) return Resume::Reconnect;
    const eng::Clock& clock = eng::Clock::shared();
    const std::tm then = clock.localTime(login);
    const std::tm back = clock.localTime(now);
    // The year takes part: a return exactly a year later is another day.
    if (then.tm_year != back.tm_year || then.tm_yday != back.tm_yday) return Resume::Logout;
    if (then.tm_hour == back.tm_hour) return Resume::Reconnect;
    return wentToShare ? Resume::ClearShareFlag : Resume::Logout;
}

bool GameApp::onLaunch()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    const ResolutionEntry& entry = kResolutionTable[kResolutionEntry];
    const std::string patch = MyFileUtils::getPatchPath();
    eng::log("%s", patch.c_str());

    DeviceModel* device = DeviceModel::sharedDeviceModel();
    device->setIsHDRes(false);
    device->setDeviceId(entry.deviceId);
    device->setIsScale(false);

    runner.view().setContentScale(entry.artSize.height / entry.designSize.height);
    runner.view().setDesignSize(entry.designSize);

    // A patch folder that cannot be made does not stop the launch; it is logged and the search
    // paths are set all the same.
    if (!eng::fs::isDirectory(patch) && !eng::fs::makeDir(patch)) {
        eng::log("GameApp: the patch folder %s could not be made", patch.c_str());
    }
    eng::Files::shared().setPaths(
        {patch, "HD", "defaultRes", "defaultHomeRes", "ccbi", "particle", "sound", "textInfo", "cardAsset"});

    runner.setShowsStats(false);
    runner.setFrameInterval(kFrameInterval);
    eng::random::srand48(static_cast<long>(eng::Clock::shared().wallSeconds()));

    MainMenuController* title = MainMenuController::create();
    if (title == nullptr) {
        eng::log("GameApp: the title scene could not be made");
        return false;
    }
    runner.start(title);
    LJUserDelegate::sharedLJUserDelegate()->init();
    ConfigDataModel::shareConfigDataModel()->loadTextSNS();
    return true;
}

void GameApp::onBackground()
{
    eng::SceneRunner::shared().halt();
    AudioUtil::sharedAudioUtil()->pauseBGM();
    eng::Audio::shared().pauseAllSounds();
    DailyModel::sharedDailyModel()->setLastHomeTime(static_cast<long>(eng::Clock::shared().wallSeconds()));
    if (!eng::Settings::shared().flush()) eng::log("GameApp: settings not saved on going to the background");
}

void GameApp::onForeground()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    runner.resume();
    AudioUtil::sharedAudioUtil()->resumeBGM();
    eng::Audio::shared().resumeAllSounds();
    if (BaseController::runningAs<PrepareController>() != nullptr) return;

    DailyModel* daily = DailyModel::sharedDailyModel();
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    const long now = static_cast<long>(eng::Clock::shared().wallSeconds());
    // A clock set back while away must not set the server clock back.
    const long away = now - daily->getLastHomeTime();
    // Left at 1000 and back at 1090 moves the server clock on by 90; back at 940 gives -60 and
    // leaves it alone.
    if (away > 0) session->setServerTime(session->getServerTime() + away);

    switch (resumeRule(daily->getLastLoginTime(), now, daily->getIsGotoShare())) {
        case Resume::Reconnect:
            SocketClient::shareSocketClient()->reconnect();
            break;
        case Resume::Logout:
            daily->logoutGame(false);
            break;
        // Neither a reconnect nor a logout happens in this case; the flag is cleared so that it
        // does not excuse a later return.
        case Resume::ClearShareFlag:
            daily->setIsGotoShare(false);
            break;
    }
}
