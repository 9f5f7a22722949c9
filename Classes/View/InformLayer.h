#pragma once
#include "engine/layout/LayerLoaderFor.h"
#include "engine/scene/Layer.h"

/// The notice banner ("informLayer.ccbi", z 971, tag 993 on the main and
/// the dungeon scene) that shows the queued notices. Reference-counted;
/// owned by its scene.
class InformLayer : public eng::Layer {
public:
    static InformLayer* create() { return eng::make<InformLayer>(); }
    bool init() { return eng::Layer::init(); }
};

using InformLayerLoader = eng::LayerLoaderFor<InformLayer>;
