#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The gold big offer ("goldSystem2Layer.ccbi"): steps bought in turn before a
/// deadline fill a pot of gold the player takes out. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class GoldSystem2Layer : public SlideInLayer {
public:
    static GoldSystem2Layer* create() { return eng::make<GoldSystem2Layer>(); }
};

using GoldSystem2LayerLoader = eng::LayerLoaderFor<GoldSystem2Layer>;
