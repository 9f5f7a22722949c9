#include "models/ShopModel.h"

namespace {
ShopModel* instance = nullptr;
}

ShopModel* ShopModel::sharedShopModel()
{
    if (instance == nullptr) {
        instance = new ShopModel();
        instance->init();
    }
    return instance;
}

void ShopModel::purgeShopModel()
{
    if (instance != nullptr) instance->release();
}

bool ShopModel::init()
{
    superItemDesc_ = eng::Text::create();
    return true;
}

ShopModel::~ShopModel()
{
    if (instance == this) instance = nullptr;
}

void ShopModel::resetVale()
{
    hasbuy1_ = hasbuy2_ = hasbuy3_ = hasbuy4_ = false;
    superItemId_ = 0;
    superItemDesc_ = eng::Text::create();
    superItemPrice_ = 0;
    superItemTime_ = 0;
    superItemType_ = 0;
    superGoldTime_ = 0;
    goldPlan_ = false;
    goldBigTime_ = 0;
    isGoldBig_ = false;
}
