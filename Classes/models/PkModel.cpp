#include "models/PkModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "net/SocketClient.h"
#include "util/RequestBody.h"

namespace {
PkModel* instance = nullptr;
}

PkModel* PkModel::sharedPkModel()
{
    if (instance == nullptr) {
        instance = new PkModel();
        instance->init();
    }
    return instance;
}

void PkModel::purgePkModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing and ticking now.
    PkModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

bool PkModel::init()
{
    rankDic_ = eng::Map::create();
    return true;
}

PkModel::~PkModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void PkModel::myInfo()
{
    SocketClient::shareSocketClient()->sendData(kMyInfoCommand, RequestBody::withPlayerId());
}

void PkModel::soloList()
{
    SocketClient::shareSocketClient()->sendData(kSoloListCommand, RequestBody::withPlayerId());
}
