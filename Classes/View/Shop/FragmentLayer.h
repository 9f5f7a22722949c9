#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The role's card fragments ("fragmentLayer.ccbi"), the list the shop
/// model holds after answer 110. A content screen of the main scene that
/// slides in. Reference-counted; owned by the main scene while it is the
/// current screen.
class FragmentLayer : public SlideInLayer {
public:
    static FragmentLayer* create() { return eng::make<FragmentLayer>(); }
};

using FragmentLayerLoader = eng::LayerLoaderFor<FragmentLayer>;
