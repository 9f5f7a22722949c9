#include "View/Shop/SuperBuyLayer.h"

#include "util/CcbLoaderUtil.h"

void SuperBuyLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}
