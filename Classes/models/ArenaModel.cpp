#include "models/ArenaModel.h"

#include "engine/core/Notifications.h"
#include "models/ModelRegistry.h"

namespace {
ArenaModel* instance = nullptr;
}

ArenaModel* ArenaModel::sharedArenaModel()
{
    if (instance == nullptr) {
        instance = new ArenaModel();
        instance->init();
        ModelRegistry::shared().enlist("ArenaModel", ModelRegistry::Lifetime::Process, &ArenaModel::purgeArenaModel);
    }
    return instance;
}

void ArenaModel::purgeArenaModel()
{
    ModelRegistry::retire(instance);
}

bool ArenaModel::init()
{
    for (eng::Ref<eng::Text>* reward : {&goldOneReward_, &goldTwoReward_, &goldThirdReward_, &famousOneReward_,
                                        &famousTwoReward_, &famousThirdReward_}) {
        *reward = eng::Text::create();
    }
    return true;
}

ArenaModel::~ArenaModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}
