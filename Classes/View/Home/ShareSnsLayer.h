#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The share box ("shareSnsLayer.ccbi", z and tag 991 on its scene).
/// Reference-counted; owned by its scene.
class ShareSnsLayer : public BaseLayer {
public:
    static ShareSnsLayer* create() { return eng::make<ShareSnsLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Fills the box for the share `kind` and shows it.
    void showMe(int kind);
    /// The share kind the box is for (0 until shown).
    int getKind() const { return kind_; }

private:
    int kind_ = 0;
};

using ShareSnsLayerLoader = eng::LayerLoaderFor<ShareSnsLayer>;
