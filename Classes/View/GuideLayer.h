#pragma once
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

/// The tutorial overlay, as far as the scenes and the screen switch need
/// it: read from "guideLayer.ccbi" onto the running scene (z and tag 992),
/// it swallows every touch (priority -146) and keeps the tutorial going
/// across screen switches (the guide model's isNextLayerShowGuide) until a
/// step closes it. Reference-counted; owned by its scene.
class GuideLayer : public eng::Layer, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;

    static GuideLayer* create() { return eng::make<GuideLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Opening: touch on; the overlay stays up across the next switch.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// Restarts the overlay for the current guide tag: it stays up across
    /// the next switch and takes touches again.
    void reset();
    /// Claims every touch: nothing underneath receives touches.
    bool ccTouchBegan(eng::Touch* touch) override;
};

using GuideLayerLoader = eng::LayerLoaderFor<GuideLayer>;
