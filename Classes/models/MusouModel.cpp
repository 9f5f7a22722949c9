#include "models/MusouModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/ModelRegistry.h"

namespace {
MusouModel* instance = nullptr;
}

MusouModel* MusouModel::sharedMusouModel()
{
    if (instance == nullptr) {
        instance = new MusouModel();
        instance->init();
        ModelRegistry::shared().enlist("MusouModel", ModelRegistry::Lifetime::Session, &MusouModel::purgeMusouModel);
    }
    return instance;
}

void MusouModel::purgeMusouModel()
{
    ModelRegistry::retire(instance);
}

MusouModel::~MusouModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}
