#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The silver trade screen ("tradeLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class TradeLayer : public SlideInLayer {
public:
    static TradeLayer* create() { return eng::make<TradeLayer>(); }
};

using TradeLayerLoader = eng::LayerLoaderFor<TradeLayer>;
