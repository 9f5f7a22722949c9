#include "models/DeputyModel.h"

namespace {
DeputyModel* instance = nullptr;
}

DeputyModel* DeputyModel::sharedDeputyModel()
{
    if (instance == nullptr) {
        instance = new DeputyModel();
        instance->init();
    }
    return instance;
}

void DeputyModel::purgeDeputyModel()
{
    if (instance != nullptr) instance->release();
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
