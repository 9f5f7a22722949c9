#include "models/PkModel.h"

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
    if (instance != nullptr) instance->release();
}

bool PkModel::init()
{
    rankDic_ = eng::Map::create();
    return true;
}

PkModel::~PkModel()
{
    if (instance == this) instance = nullptr;
}
