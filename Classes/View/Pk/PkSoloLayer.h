#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The solo PK screen ("pkSoloLayer.ccbi"), a content screen of the main scene
/// that slides in, with tutorial picture 3 the first time. The tutorial's
/// press ("guide48") works its rob button. Reference-counted; owned by the
/// main scene while it is the current screen.
class PkSoloLayer : public SlideInLayer {
public:
    static PkSoloLayer* create() { return eng::make<PkSoloLayer>(); }
    ~PkSoloLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The robbing screen.
    void guideToRob(eng::Object* sender);

protected:
    /// Tutorial picture 3.
    int guidePicture() const override { return 3; }
};

using PkSoloLayerLoader = eng::LayerLoaderFor<PkSoloLayer>;
