#include "models/FriendModel.h"

#include <string>

#include "engine/core/Notifications.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {
FriendModel* instance = nullptr;
constexpr short kMyFriendListCommand = 270;
constexpr short kBossInfoCommand = 532;

std::string playerIdBody()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    return body;
}
}  // namespace

FriendModel* FriendModel::sharedFriendModel()
{
    if (instance == nullptr) {
        instance = new FriendModel();
        instance->init();
    }
    return instance;
}

void FriendModel::purgeFriendModel()
{
    if (instance != nullptr) instance->release();
}

bool FriendModel::init()
{
    pkTechDict_ = eng::Map::create();
    bossName_ = eng::Text::create();
    eng::Notifications::shared().observe(this, &FriendModel::doBossInfo, "cmd532");
    return true;
}

FriendModel::~FriendModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

bool FriendModel::lazyMyFriendList()
{
    if (myFriendList_) return true;
    SocketClient::shareSocketClient()->sendData(kMyFriendListCommand, playerIdBody());
    return false;
}

void FriendModel::bossInfo() { SocketClient::shareSocketClient()->sendData(kBossInfoCommand, playerIdBody()); }

void FriendModel::doBossInfo(eng::Object* object)
{
    if (auto* body = dynamic_cast<eng::Text*>(object)) {
        ParseUtil::readInt(*body, bossID_);
        std::string name;
        if (ParseUtil::readString(*body, name)) bossName_ = eng::Text::create(name);
    }
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToWorldBoss();
}
