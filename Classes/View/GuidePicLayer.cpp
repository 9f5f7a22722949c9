#include "View/GuidePicLayer.h"

#include "models/GuideModel.h"
#include "util/CcbLoaderUtil.h"

void GuidePicLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void GuidePicLayer::initWithType(int n)
{
    type_ = n;
    GuideModel::sharedGuideModel()->setIsGuidePic(n, true);
}

bool GuidePicLayer::ccTouchBegan(eng::Touch*) { return true; }

void GuidePicLayer::ccTouchEnded(eng::Touch*) { detach(); }
