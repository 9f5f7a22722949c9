/*
 * Localises a loaded layout, turns touch off before starting the slide, and lastly requests the
 * tutorial picture unless guidePicture() is 0.
 */
#include "View/SlideInLayer.h"

#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"

void SlideInLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(false);
    loadLayerWithAction();
    if (guidePicture() == 0) return;
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showGuidePic(guidePicture());
}
