#include "models/FiveMonsterModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"

namespace {
FiveMonsterModel* instance = nullptr;
}

FiveMonsterModel* FiveMonsterModel::sharedFiveMonsterModel()
{
    if (instance == nullptr) {
        instance = new FiveMonsterModel();
        instance->init();
    }
    return instance;
}

bool FiveMonsterModel::init()
{
    fives_ = eng::List::create();
    return true;
}

void FiveMonsterModel::purgeFiveMonsterModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing and ticking now.
    FiveMonsterModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

FiveMonsterModel::~FiveMonsterModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}
