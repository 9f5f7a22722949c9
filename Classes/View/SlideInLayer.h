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

    /// Also asks the main scene for the screen's tutorial picture, if it
    /// has one.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

protected:
    /// The tutorial picture (1 to 15) the screen shows the first time it
    /// opens; 0 for none.
    virtual int guidePicture() const { return 0; }
};
