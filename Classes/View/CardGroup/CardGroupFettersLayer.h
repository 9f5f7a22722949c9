#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The card-group bonds popup ("cardGroupFettersLayer.ccbi", z 990, tag 960
/// on its scene). Reference-counted; owned by its scene.
class CardGroupFettersLayer : public BaseLayer {
public:
    static CardGroupFettersLayer* create() { return eng::make<CardGroupFettersLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Entry animation.
    void playAction();
};

using CardGroupFettersLayerLoader = eng::LayerLoaderFor<CardGroupFettersLayer>;
