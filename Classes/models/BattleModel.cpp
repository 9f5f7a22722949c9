#include "models/BattleModel.h"

namespace {
BattleModel* instance = nullptr;
}

BattleModel* BattleModel::shareBattleModel()
{
    if (instance == nullptr) {
        instance = new BattleModel();
        instance->init();
    }
    return instance;
}

void BattleModel::purgeBattleModel()
{
    if (instance != nullptr) instance->release();
}

BattleModel::~BattleModel()
{
    if (instance == this) instance = nullptr;
}
