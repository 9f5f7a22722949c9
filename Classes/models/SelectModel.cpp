/*
 * Builds the shared card filter on first use and hands its purge function to the model registry.
 */
#include "models/SelectModel.h"

#include "models/ModelRegistry.h"

namespace {
SelectModel* instance = nullptr;
}

SelectModel* SelectModel::sharedSelectModel()
{
    if (instance == nullptr) {
        instance = new SelectModel();
        instance->init();
        ModelRegistry::shared().enlist("SelectModel", ModelRegistry::Lifetime::Session, &SelectModel::purgeSelectModel);
    }
    return instance;
}

void SelectModel::purgeSelectModel()
{
    ModelRegistry::retire(instance);
}

bool SelectModel::init()
{
    resetValue();
    return true;
}

SelectModel::~SelectModel()
{
    // Only the shared object clears the pointer, so the next sharedSelectModel() builds a new
    // filter instead of returning a deleted one.
    if (instance == this) instance = nullptr;
}

void SelectModel::resetValue()
{
    star1_ = star2_ = star3_ = star4_ = star5_ = true;
    suit1_ = suit2_ = suit3_ = suit4_ = true;
    foodOnly_ = cardOnly_ = true;
    selectType_ = 1;
}
