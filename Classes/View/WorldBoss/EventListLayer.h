#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The daily-event hub ("eventListLayer.ccbi") behind the hub's daily button:
/// the world boss and the event stages. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class EventListLayer : public SlideInLayer {
public:
    static EventListLayer* create() { return eng::make<EventListLayer>(); }
};

using EventListLayerLoader = eng::LayerLoaderFor<EventListLayer>;
