#include "models/FiveMonsterModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/ModelRegistry.h"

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
