#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// The super-item offer popup ("superBuyLayer.ccbi"), put on the main scene
/// at z-order kZOrder by the hub's offer button. Reference-counted; owned
/// by its scene.
class SuperBuyLayer : public BaseLayer, public eng::NodeLoadedListener {
public:
    static constexpr int kZOrder = 991;

    static SuperBuyLayer* create() { return eng::make<SuperBuyLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Localises the layout texts.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
};

using SuperBuyLayerLoader = eng::LayerLoaderFor<SuperBuyLayer>;
