#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The result of a normal card draw ("cardLuckydrawNormalLayer.ccbi"), a
/// content screen of the main scene that slides in. Reference-counted; owned
/// by the main scene while it is the current screen.
class CardLuckydrawNormalLayer : public SlideInLayer {
public:
    static CardLuckydrawNormalLayer* create() { return eng::make<CardLuckydrawNormalLayer>(); }
};

using CardLuckydrawNormalLayerLoader = eng::LayerLoaderFor<CardLuckydrawNormalLayer>;
