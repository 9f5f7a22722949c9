#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The sign-reward page of the mailbox ("rewardListSignLayer.ccbi"), shown
/// instead of the mailbox when the reward type is 1. A content screen of the main scene
/// that slides in. Reference-counted; owned by the main scene while it is
/// the current screen.
class RewardListSignLayer : public SlideInLayer {
public:
    static RewardListSignLayer* create() { return eng::make<RewardListSignLayer>(); }
};

using RewardListSignLayerLoader = eng::LayerLoaderFor<RewardListSignLayer>;
