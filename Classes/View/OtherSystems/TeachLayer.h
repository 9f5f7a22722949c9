#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// The teaching screen of the main scene ("teachLayer.ccbi", page 21): a
/// content screen that slides in when its layout is loaded.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class TeachLayer : public BaseLayer, public eng::NodeLoadedListener {
public:
    static TeachLayer* create() { return eng::make<TeachLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Localises the layout texts and starts the slide entry.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
};

using TeachLayerLoader = eng::LayerLoaderFor<TeachLayer>;
