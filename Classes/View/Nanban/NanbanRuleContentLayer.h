#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace eng {
class TextLabel;
}

/// The Nanban defence mode's VIP reset rules, the page inside the rules
/// popup ("nanbanRuleContentLayer.ccbi"): the layout's text with the
/// resets and gold totals of the six VIP tiers filled in. Reference-counted;
/// owned by the popup's scroll view.
class NanbanRuleContentLayer : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static NanbanRuleContentLayer* create() { return eng::make<NanbanRuleContentLayer>(); }
    bool init() { return BaseLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Localises the page, measures it and fills in the rules.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Replaces "<n1>" … "<n6>" and "<c1>" … "<c6>" (each at its first
    /// occurrence) by the model's resets and totals of the six tiers.
    void initVIPRules();
    /// The page's width and the top of its text as laid out; zero before it loaded.
    [[nodiscard]] eng::Size getActContentSize() const { return actContentSize_; }

    // Layout member: a child of this page, owned by it.
    eng::TextLabel* _ruleTTF = nullptr;

private:
    eng::Size actContentSize_;
};

using NanbanRuleContentLayerLoader = eng::LayerLoaderFor<NanbanRuleContentLayer>;
