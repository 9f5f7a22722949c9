/*
 * Swaps process-wide engine state for a test's lifetime: the constructor redirects files, settings
 * and the update host, and the destructor undoes this after dropping the game singletons.
 */
#include "support/game/GameTestEnv.h"

#include "engine/audio/Audio.h"
#include "engine/files/Files.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/DeviceModel.h"
#include "models/FiveMonsterModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/GuildModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/MusouModel.h"
#include "models/PkModel.h"
#include "models/PropModel.h"
#include "models/SelectModel.h"
#include "models/ShopModel.h"
#include "models/SocketModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "net/SocketClient.h"
#include "scenes/AppEntry.h"
#include "scenes/BaseController.h"
#include "support/game/GameSingletons.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/UpdateServer.h"

namespace eng::test {

std::vector<std::string> GameTestEnv::resourcePaths()
{
    return {"ccbi", "HD", "textInfo"};
}

// The old search paths are copied here because the body replaces the whole list.
GameTestEnv::GameTestEnv() : previousPaths_(Files::shared().paths())
{
    // The folder member is already constructed, so this reload reads from the private folder.
    Settings::shared().reload();
    Files::shared().setPaths(resourcePaths());
    Audio::shared().reset();
    // Must follow setPaths, since the text tables are found through the search paths.
    ConfigDataModel::shareConfigDataModel()->loadText();
    BaseController::installHooks();
    CcbLoaderUtil::loadCcbLoader();
    UpdateServer::setHost("http://127.0.0.1:" + std::to_string(updateServer_.port()) + "/");
}

GameTestEnv::~GameTestEnv()
{
    // Runs first, so the connection's threads are joined before the state below changes.
    resetGameSingletons();
    ConfigDataModel::shareConfigDataModel()->reset();
    Audio::shared().reset();
    // Restores the default host, not whichever host was set before construction.
    UpdateServer::setHost(UpdateServer::kDefaultHost);
    Files::shared().setPaths(previousPaths_);
    Settings::shared().reload();
}

}  // namespace eng::test
