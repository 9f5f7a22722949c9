#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The result of a premium card draw ("cardLuckydrawLayer.ccbi"), a content
/// screen of the main scene that slides in. Reference-counted; owned by the
/// main scene while it is the current screen.
class CardLuckydrawLayer : public SlideInLayer {
public:
    static CardLuckydrawLayer* create() { return eng::make<CardLuckydrawLayer>(); }
};

using CardLuckydrawLayerLoader = eng::LayerLoaderFor<CardLuckydrawLayer>;
