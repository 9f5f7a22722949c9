#include "models/ArenaModel.h"

#include "engine/core/Notifications.h"

namespace {
ArenaModel* instance = nullptr;
}

ArenaModel* ArenaModel::sharedArenaModel()
{
    if (instance == nullptr) {
        instance = new ArenaModel();
        instance->init();
    }
    return instance;
}

void ArenaModel::purgeArenaModel()
{
    if (instance == nullptr) return;
    ArenaModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    old->release();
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
