#include "models/FiveMonsterModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/RequestBody.h"

namespace {
FiveMonsterModel* instance = nullptr;
}

FiveMonsterModel* FiveMonsterModel::sharedFiveMonsterModel()
{
    if (instance == nullptr) {
        instance = new FiveMonsterModel();
        instance->init();
        ModelRegistry::shared().enlist("FiveMonsterModel", ModelRegistry::Lifetime::Session,
                                       &FiveMonsterModel::purgeFiveMonsterModel);
    }
    return instance;
}

bool FiveMonsterModel::init()
{
    fives_ = eng::List::create();
    observeCommand(this, kCmdFiveShopList, &FiveMonsterModel::doFiveShopList);
    return true;
}

void FiveMonsterModel::purgeFiveMonsterModel()
{
    ModelRegistry::retire(instance);
}

FiveMonsterModel::~FiveMonsterModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void FiveMonsterModel::FiveShopList()
{
    SocketClient::shareSocketClient()->sendData(kCmdFiveShopList, RequestBody::withPlayerId());
}

void FiveMonsterModel::doFiveShopList(eng::Object* /*object*/)
{
    eng::Notifications::shared().post(kPostFiveShopList);
}
