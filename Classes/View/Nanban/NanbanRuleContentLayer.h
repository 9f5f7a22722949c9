#pragma once
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

/// The Nanban defence mode's rules page inside the rules popup
/// ("nanbanRuleContentLayer.ccbi"). Reference-counted; owned by the
/// popup's scroll view.
class NanbanRuleContentLayer : public eng::Layer, public eng::NodeLoadedListener {
public:
    static NanbanRuleContentLayer* create() { return eng::make<NanbanRuleContentLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Localises the page.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
};

using NanbanRuleContentLayerLoader = eng::LayerLoaderFor<NanbanRuleContentLayer>;
