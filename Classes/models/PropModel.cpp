#include "models/PropModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/ModelRegistry.h"

namespace {
PropModel* instance = nullptr;
}

PropModel* PropModel::sharedPropModel()
{
    if (instance == nullptr) {
        instance = new PropModel();
        instance->init();
        ModelRegistry::shared().enlist("PropModel", ModelRegistry::Lifetime::Session, &PropModel::purgePropModel);
    }
    return instance;
}

void PropModel::purgePropModel()
{
    ModelRegistry::retire(instance);
}

PropModel::~PropModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}
