#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/NodeLoadedListener.h"

/// The base of the content screens that, once their layout has loaded,
/// localise its texts and slide in (touch off until the slide ends).
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class SlideInLayer : public BaseLayer, public eng::NodeLoadedListener {
public:
    bool init() { return BaseLayer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
};
