#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The level fund ("goldSystem1Layer.ccbi"): bought once, it pays gold at
/// each listed player level. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class GoldSystem1Layer : public SlideInLayer {
public:
    static GoldSystem1Layer* create() { return eng::make<GoldSystem1Layer>(); }
};

using GoldSystem1LayerLoader = eng::LayerLoaderFor<GoldSystem1Layer>;
