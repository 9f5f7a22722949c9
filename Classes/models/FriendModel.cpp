#include "models/FriendModel.h"

#include <string>

#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {
FriendModel* instance = nullptr;
constexpr short kMyFriendListCommand = 270;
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
    return true;
}

FriendModel::~FriendModel()
{
    if (instance == this) instance = nullptr;
}

bool FriendModel::lazyMyFriendList()
{
    if (myFriendList_) return true;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    SocketClient::shareSocketClient()->sendData(kMyFriendListCommand, body);
    return false;
}
