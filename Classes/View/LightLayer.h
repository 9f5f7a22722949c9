#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
}

/// The window of light rays behind a reward display ("lightLayer.ccbi"):
/// two light sprites placed by whoever shows it. Reference-counted; owned
/// by its parent.
class LightLayer : public eng::Layer, public eng::MemberAssigner {
public:
    static LightLayer* create() { return eng::make<LightLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Takes `size`, centres itself horizontally on its parent's origin
    /// (x = -width / 2) and puts both light sprites at `point`.
    void initWithSizePos(eng::Size size, eng::Point point);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _lightBig = nullptr;
    eng::Sprite* _lightSmall = nullptr;
};

using LightLayerLoader = eng::LayerLoaderFor<LightLayer>;
