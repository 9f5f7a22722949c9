#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The tower mode's index ("musouIndexLayer.ccbi") behind the hub's tower
/// button, with the tower entry. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class MusouIndexLayer : public SlideInLayer {
public:
    static MusouIndexLayer* create() { return eng::make<MusouIndexLayer>(); }
};

using MusouIndexLayerLoader = eng::LayerLoaderFor<MusouIndexLayer>;
