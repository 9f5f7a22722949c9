#include "models/FriendModel.h"

#include <string>

#include "engine/core/Notifications.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/ParseUtil.h"
#include "util/RecordFields.h"
#include "util/TextValue.h"

namespace {
FriendModel* instance = nullptr;
constexpr short kMyFriendListCommand = 270;
constexpr short kBossInfoCommand = 532;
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
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing now.
    FriendModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    old->release();
}

bool FriendModel::init()
{
    pkTechDict_ = eng::Map::create();
    bossName_ = eng::Text::create();
    bossDesc_ = eng::Text::create();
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
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    SocketClient::shareSocketClient()->sendData(kMyFriendListCommand, body);
    return false;
}

void FriendModel::bossInfo()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->view() : "");
    SocketClient::shareSocketClient()->sendData(kBossInfoCommand, body);
}

void FriendModel::doBossInfo(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    RecordFields::i32(*body, bossID_);
    RecordFields::text(*body, bossName_);
    RecordFields::text(*body, bossDesc_);
    RecordFields::i32(*body, bossCurHp_);
    RecordFields::i32(*body, bossHp_);
    RecordFields::i32(*body, bossMyResetTime_);
    // The rank comes before the enhance level on the wire.
    RecordFields::i32(*body, bossRank_);
    RecordFields::i32(*body, bossMyEnhance_);
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToWorldBoss();
}
