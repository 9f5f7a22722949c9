#include "View/Pk/PkSoloLayer.h"

#include "engine/core/Notifications.h"

PkSoloLayer::~PkSoloLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void PkSoloLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &PkSoloLayer::guideToRob, "guide48");
}

void PkSoloLayer::guideToRob(eng::Object*)
{
    changeLayerWithAction("PkRobLayer", "pkRobLayer.ccbi");
}
