#include "View/Nanban/NanbanRuleContentLayer.h"

#include "util/CcbLoaderUtil.h"

void NanbanRuleContentLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}
