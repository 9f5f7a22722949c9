#include "models/StageModel.h"

namespace {
StageModel* instance = nullptr;
}

StageModel* StageModel::sharedStageModel()
{
    if (instance == nullptr) {
        instance = new StageModel();
        instance->init();
    }
    return instance;
}

void StageModel::purgeStageModel()
{
    if (instance != nullptr) instance->release();
}

bool StageModel::init()
{
    homeNewBtnList_ = eng::List::create();
    return true;
}

StageModel::~StageModel()
{
    if (instance == this) instance = nullptr;
}
