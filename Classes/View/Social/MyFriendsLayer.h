#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The friend list ("myFriendsLayer.ccbi"), a content screen of the main
/// scene that slides in. Reference-counted; owned by the main scene while it
/// is the current screen.
class MyFriendsLayer : public SlideInLayer {
public:
    static MyFriendsLayer* create() { return eng::make<MyFriendsLayer>(); }
};

using MyFriendsLayerLoader = eng::LayerLoaderFor<MyFriendsLayer>;
