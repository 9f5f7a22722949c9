#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The event rewards ("eventRewardLayer.ccbi"): one row per reward with its
/// progress. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class EventRewardLayer : public SlideInLayer {
public:
    static EventRewardLayer* create() { return eng::make<EventRewardLayer>(); }
};

using EventRewardLayerLoader = eng::LayerLoaderFor<EventRewardLayer>;
