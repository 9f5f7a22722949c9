#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The shop hub ("shopLayer.ccbi"), a content screen of the main scene that
/// slides in. The tutorial's press ("guide29") opens the card-draw shop.
/// Reference-counted; owned by the main scene while it is the current screen.
class ShopLayer : public SlideInLayer {
public:
    /// The card-draw shop's id.
    static constexpr int kCardDrawShop = 2;

    static ShopLayer* create() { return eng::make<ShopLayer>(); }
    ~ShopLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The card-draw shop.
    void guideSelect(eng::Object* sender);
};

using ShopLayerLoader = eng::LayerLoaderFor<ShopLayer>;
