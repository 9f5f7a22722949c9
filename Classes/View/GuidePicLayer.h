#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// A tutorial picture over the main scene ("guidePicLayer.ccbi", z 992):
/// one of the fifteen explanation pictures, shown the first time the player
/// opens a feature screen. It claims every touch that begins (priority
/// -146) without swallowing it, and goes when the finger lifts.
/// Reference-counted; owned by the main scene.
class GuidePicLayer : public BaseLayer, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;

    static GuidePicLayer* create() { return eng::make<GuidePicLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Shows picture `n` (1-15) and marks it seen in the guide model.
    void initWithType(int n);
    /// The picture shown (0 until initWithType).
    int getType() const { return type_; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;

private:
    int type_ = 0;
};

using GuidePicLayerLoader = eng::LayerLoaderFor<GuidePicLayer>;
