#include "View/Shop/PreviewInfoLayer.h"

#include "models/ShopModel.h"

void PreviewInfoLayer::initWithSuperItem()
{
    eng::Text* desc = ShopModel::sharedShopModel()->getSuperItemDesc();
    itemDesc_ = desc != nullptr ? desc->str() : std::string();
}
