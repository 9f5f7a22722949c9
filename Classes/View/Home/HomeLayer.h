#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// The hub screen of the main scene ("homeLayer.ccbi"). It enters with the
/// curtain. Reference-counted; owned by the main scene while it is the
/// current screen.
class HomeLayer : public BaseLayer, public eng::NodeLoadedListener {
public:
    static HomeLayer* create() { return eng::make<HomeLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Localises the layout texts and starts the curtain entry.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
};

using HomeLayerLoader = eng::LayerLoaderFor<HomeLayer>;
