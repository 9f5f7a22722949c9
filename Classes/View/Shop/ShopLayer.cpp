#include "View/Shop/ShopLayer.h"

#include "engine/core/Notifications.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"

ShopLayer::~ShopLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void ShopLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &ShopLayer::guideSelect, guideStepName(29));
}

void ShopLayer::guideSelect(eng::Object*)
{
    MainGameModel::sharedMainGameModel()->setShopId(kCardDrawShop);
    changeLayerWithAction("ShopCardLayer", "shopCardLayer.ccbi");
}
