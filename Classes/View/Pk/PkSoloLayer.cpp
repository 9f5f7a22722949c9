#include "View/Pk/PkSoloLayer.h"

#include "engine/core/Notifications.h"
#include "models/ModelPosts.h"

PkSoloLayer::~PkSoloLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void PkSoloLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &PkSoloLayer::guideToRob, guideStepName(48));
}

void PkSoloLayer::guideToRob(eng::Object*)
{
    changeLayerWithAction("PkRobLayer", "pkRobLayer.ccbi");
}
