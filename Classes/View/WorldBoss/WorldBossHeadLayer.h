#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// A screen the layout reader knows ("worldBossHeadLayer.ccbi") that no
/// flow opens: loaded, it shows the guild-search title with Return to the
/// guild list and slides in. Reference-counted; owned by the main scene
/// while it is the current screen.
class WorldBossHeadLayer : public BaseLayer, public eng::NodeLoadedListener {
public:
    static WorldBossHeadLayer* create() { return eng::make<WorldBossHeadLayer>(); }
    bool init() { return BaseLayer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
};

using WorldBossHeadLayerLoader = eng::LayerLoaderFor<WorldBossHeadLayer>;
