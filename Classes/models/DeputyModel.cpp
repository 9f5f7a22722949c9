#include "models/DeputyModel.h"

#include "models/ModelRegistry.h"

namespace {
DeputyModel* instance = nullptr;
}

DeputyModel* DeputyModel::sharedDeputyModel()
{
    if (instance == nullptr) {
        instance = new DeputyModel();
        instance->init();
        ModelRegistry::shared().enlist("DeputyModel", ModelRegistry::Lifetime::Process, &DeputyModel::purgeDeputyModel);
    }
    return instance;
}

void DeputyModel::purgeDeputyModel()
{
    ModelRegistry::retire(instance);
}

bool DeputyModel::init()
{
    deputyCardToCardList_ = eng::Map::create();
    cardGroupFettersList_ = eng::List::create();
    return true;
}

DeputyModel::~DeputyModel()
{
    if (instance == this) instance = nullptr;
}
