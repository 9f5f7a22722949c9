#include "View/Shop/ShopLayer.h"

#include "engine/core/Notifications.h"
#include "models/MainGameModel.h"

ShopLayer::~ShopLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void ShopLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &ShopLayer::guideSelect, "guide29");
}

void ShopLayer::guideSelect(eng::Object*)
{
    MainGameModel::sharedMainGameModel()->setShopId(kCardDrawShop);
    changeLayerWithAction("ShopCardLayer", "shopCardLayer.ccbi");
}
