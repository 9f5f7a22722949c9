#include "models/UpgradeModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/MainGameModel.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"

namespace {
UpgradeModel* instance = nullptr;
}

UpgradeModel* UpgradeModel::sharedUpgradeModel()
{
    if (instance == nullptr) {
        instance = new UpgradeModel();
        instance->init();
        ModelRegistry::shared().enlist("UpgradeModel", ModelRegistry::Lifetime::Session,
                                       &UpgradeModel::purgeUpgradeModel);
    }
    return instance;
}

void UpgradeModel::purgeUpgradeModel()
{
    ModelRegistry::retire(instance);
}

bool UpgradeModel::init()
{
    cardList2_ = eng::List::create();
    selectList_ = eng::List::create();
    cardListSameStar_ = eng::List::create();
    refineCardList_ = eng::List::create();
    refineRewardList_ = eng::List::create();
    refineryCardList_ = eng::List::create();
    return true;
}

UpgradeModel::~UpgradeModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void UpgradeModel::reset()
{
    refineType_ = 0;
    hero_ = nullptr;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    cardList_ = role != nullptr ? role->getCardList() : nullptr;
    isGetAll_ = false;
    needMoney_ = 0;
    getExp_ = 0;
    heroLevel_ = 0;
    sameNameHero_ = nullptr;
    sameStarHero_ = nullptr;
    sameStarHero2_ = nullptr;
    sameStarHero3_ = nullptr;
    cardList2_->clear();
    selectList_->clear();
    cardListSameStar_->clear();
    refineCardList_->clear();
    refineRewardList_->clear();
    refineFMinfo_ = nullptr;
    deifyData_ = nullptr;
    deifyHeroOne_ = nullptr;
    deifyHeroTwo_ = nullptr;
    deifyHeroThree_ = nullptr;
    deify4StarHero_ = nullptr;
    deifyMaterialType_ = 0;
    refineryCardList_->clear();
}
