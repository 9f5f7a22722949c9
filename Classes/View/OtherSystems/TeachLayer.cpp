#include "View/OtherSystems/TeachLayer.h"

#include "util/CcbLoaderUtil.h"

void TeachLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    loadLayerWithAction();
}
