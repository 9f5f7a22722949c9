#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The reward mailbox ("rewardListLayer.ccbi"): the rewards waiting for the role. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class RewardListLayer : public SlideInLayer {
public:
    static RewardListLayer* create() { return eng::make<RewardListLayer>(); }
};

using RewardListLayerLoader = eng::LayerLoaderFor<RewardListLayer>;
