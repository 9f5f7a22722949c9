#include "View/Home/HomeLayer.h"

#include "util/CcbLoaderUtil.h"

void HomeLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    loadLayerWithShow();
}
