#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The event list ("eventLayer.ccbi"): one banner row per event. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class EventLayer : public SlideInLayer {
public:
    static EventLayer* create() { return eng::make<EventLayer>(); }
};

using EventLayerLoader = eng::LayerLoaderFor<EventLayer>;
