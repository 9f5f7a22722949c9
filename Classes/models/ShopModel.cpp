#include "models/ShopModel.h"

#include "engine/core/Notifications.h"
#include "models/Fragment.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "net/ObserveCommand.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {
ShopModel* instance = nullptr;
constexpr int kAnyFourStarFragment = 10001;
constexpr int kAnyFiveStarFragment = 10002;
}  // namespace

ShopModel* ShopModel::sharedShopModel()
{
    if (instance == nullptr) {
        instance = new ShopModel();
        instance->init();
        ModelRegistry::shared().enlist("ShopModel", ModelRegistry::Lifetime::Process, &ShopModel::purgeShopModel);
    }
    return instance;
}

void ShopModel::purgeShopModel()
{
    ModelRegistry::retire(instance);
}

bool ShopModel::init()
{
    superItemDesc_ = eng::Text::create();
    fragmentList_ = eng::List::create();
    observeCommand(this, kCmdFragmentList, &ShopModel::doFragmentList);
    return true;
}

ShopModel::~ShopModel()
{
    eng::Notifications::shared().forgetAll(this);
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

void ShopModel::doFragmentList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    fragmentList_->clear();
    // The fragments read whole before a cut are listed.
    (void)readList(*body, "ShopModel fragments", [this](eng::Text& b) {
        Fragment* fragment = Fragment::create();
        if (!fragment->initWithData(&b)) return false;
        if (fragment->getId() == kAnyFourStarFragment) {
            cnt4_ = fragment->getCnt();
        } else if (fragment->getId() == kAnyFiveStarFragment) {
            cnt5_ = fragment->getCnt();
        } else {
            fragmentList_->push(fragment);
        }
        return true;
    });
    eng::Notifications::shared().post(kPostFragmentList);
}
