#include "View/SlideInLayer.h"

#include "util/CcbLoaderUtil.h"

void SlideInLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(false);
    loadLayerWithAction();
}
