#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
}

/// The window of light rays behind a reward display ("lightLayer.ccbi"):
/// two light sprites turning slowly for ever (the big one a turn in 3 s,
/// the small one in 6 s), drawn clipped to the layer's own rectangle.
/// Placed by whoever shows it. Reference-counted; owned by its parent.
class LightLayer : public eng::Layer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener {
public:
    static constexpr float kBigTurnSeconds = 3;
    static constexpr float kSmallTurnSeconds = 6;

    static LightLayer* create() { return eng::make<LightLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Takes `size`, centres itself horizontally on its parent's origin
    /// (x = -width / 2) and puts both light sprites at `point`.
    void initWithSizePos(eng::Size size, eng::Point point);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Starts both lights turning.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// Draws itself and its children inside the scissor window of its
    /// rectangle in world space (its origin, its size scaled by its own and
    /// every ancestor's scale).
    void visit() override;
    /// That rectangle.
    eng::Rect clipRect() const;

    eng::Sprite* _lightBig = nullptr;
    eng::Sprite* _lightSmall = nullptr;
};

using LightLayerLoader = eng::LayerLoaderFor<LightLayer>;
