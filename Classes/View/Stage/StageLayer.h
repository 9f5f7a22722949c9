#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The campaign's chapter list of the main scene ("stageLayer.ccbi"), a
/// content screen of the main scene that slides in. The tutorial's presses
/// open its first chapter ("guide2") and the nightmare dungeons ("guide45").
/// Reference-counted; owned by the main scene while it is the current screen.
class StageLayer : public SlideInLayer {
public:
    static StageLayer* create() { return eng::make<StageLayer>(); }
    ~StageLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The first chapter becomes current; its levels open at once when they
    /// are held, else they are asked for (the stage model opens the level
    /// list when they arrive).
    void guideToLevel(eng::Object* sender);
    /// The nightmare dungeons' screen.
    void guideToFb(eng::Object* sender);
};

using StageLayerLoader = eng::LayerLoaderFor<StageLayer>;
