#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The silver trade screen ("tradeLayer.ccbi"), a content screen of the main
/// scene that slides in, with tutorial picture 1 the first time.
/// Reference-counted; owned by the main scene while it is the current screen.
class TradeLayer : public SlideInLayer {
public:
    static TradeLayer* create() { return eng::make<TradeLayer>(); }

protected:
    /// Tutorial picture 1.
    int guidePicture() const override { return 1; }
};

using TradeLayerLoader = eng::LayerLoaderFor<TradeLayer>;
