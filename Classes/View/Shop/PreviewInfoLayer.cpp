#include "View/Shop/PreviewInfoLayer.h"

#include "models/ShopModel.h"
#include "util/TextValue.h"

void PreviewInfoLayer::initWithSuperItem()
{
    itemDesc_ = TextValue::of(ShopModel::sharedShopModel()->getSuperItemDesc());
}
