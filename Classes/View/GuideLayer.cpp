#include "View/GuideLayer.h"

#include "models/GuideModel.h"

void GuideLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    GuideModel::sharedGuideModel()->setIsNextLayerShowGuide(true);
}

void GuideLayer::reset()
{
    GuideModel::sharedGuideModel()->setIsNextLayerShowGuide(true);
    setTouchEnabled(true);
}

bool GuideLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}
