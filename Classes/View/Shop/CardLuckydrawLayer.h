#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/SelectorResolver.h"

/// The result of a premium card draw ("cardLuckydrawLayer.ccbi"), a content
/// screen of the main scene that slides in. Leaving it (also the tutorial's
/// press "guide31") brings the bars back. Reference-counted; owned by the
/// main scene while it is the current screen.
class CardLuckydrawLayer : public SlideInLayer, public eng::SelectorResolver {
public:
    static CardLuckydrawLayer* create() { return eng::make<CardLuckydrawLayer>(); }
    ~CardLuckydrawLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Once the cards are shown: the tutorial's overlay, left blank by the
    /// purchase, comes up again at the step after the draw.
    void showGuide(float dt);
    /// Back to the card-draw shop with both bars; the hub at step 14 of the
    /// second tutorial.
    void onClickReturn(eng::Object* sender);
};

using CardLuckydrawLayerLoader = eng::LayerLoaderFor<CardLuckydrawLayer>;
