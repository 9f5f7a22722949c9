#include "models/PropModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"

namespace {
PropModel* instance = nullptr;
}

PropModel* PropModel::sharedPropModel()
{
    if (instance == nullptr) {
        instance = new PropModel();
        instance->init();
    }
    return instance;
}

void PropModel::purgePropModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing and ticking now.
    PropModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

PropModel::~PropModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}
