#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class TextLabel;
}

/// The arena rules page inside the rules popup ("arenaRuleContentLayer.ccbi"):
/// the rules text with the current rank rewards of both arena kinds.
/// Reference-counted; owned by the popup's scroll view.
class ArenaRuleContentLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static ArenaRuleContentLayer* create() { return eng::make<ArenaRuleContentLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Localises the page and fills both reward texts from the arena model.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::TextLabel* _goldReward = nullptr;
    eng::TextLabel* _famousReward = nullptr;
};

using ArenaRuleContentLayerLoader = eng::LayerLoaderFor<ArenaRuleContentLayer>;
