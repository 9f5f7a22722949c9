#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card-team screen of the main scene ("cardGroupLayer.ccbi"), a
/// content screen that slides in. Reference-counted; owned by the main
/// scene while it is the current screen.
class CardGroupLayer : public SlideInLayer {
public:
    static CardGroupLayer* create() { return eng::make<CardGroupLayer>(); }
};

using CardGroupLayerLoader = eng::LayerLoaderFor<CardGroupLayer>;
