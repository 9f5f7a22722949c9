#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The PvP battle reports ("pvpReportLayer.ccbi"), a content screen of the
/// main scene that slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class PvpReportLayer : public SlideInLayer {
public:
    static PvpReportLayer* create() { return eng::make<PvpReportLayer>(); }
};

using PvpReportLayerLoader = eng::LayerLoaderFor<PvpReportLayer>;
