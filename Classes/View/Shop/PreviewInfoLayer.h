#pragma once
#include <string>

#include "engine/scene/Layer.h"

/// The preview popup; here the special offer. Reference-counted; owned by
/// the scene it is added to.
class PreviewInfoLayer : public eng::Layer {
public:
    static PreviewInfoLayer* create() { return eng::make<PreviewInfoLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Fills the popup with the shop model's special offer.
    void initWithSuperItem();

    /// The offer's description the popup shows.
    const std::string& itemDesc() const { return itemDesc_; }

private:
    std::string itemDesc_;
};
