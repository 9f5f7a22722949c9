#include "support/game/GameTestEnv.h"

#include "engine/audio/Audio.h"
#include "engine/files/Files.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "support/game/GameSingletons.h"
#include "util/CcbLoaderUtil.h"
#include "util/UpdateServer.h"

namespace eng::test {

std::vector<std::string> GameTestEnv::resourcePaths()
{
    return {"ccbi", "HD", "textInfo"};
}

GameTestEnv::GameTestEnv() : previousPaths_(Files::shared().paths())
{
    Settings::shared().reload();
    Files::shared().setPaths(resourcePaths());
    Audio::shared().reset();
    ConfigDataModel::shareConfigDataModel()->loadText();
    CcbLoaderUtil::loadCcbLoader();
    UpdateServer::setHost("http://127.0.0.1:" + std::to_string(updateServer_.port()) + "/");
}

GameTestEnv::~GameTestEnv()
{
    resetGameSingletons();
    ConfigDataModel::shareConfigDataModel()->reset();
    Audio::shared().reset();
    UpdateServer::setHost(UpdateServer::kDefaultHost);
    Files::shared().setPaths(previousPaths_);
    Settings::shared().reload();
}

}  // namespace eng::test
