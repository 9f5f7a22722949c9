#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The rules popup ("arenaRuleLayer.ccbi", z 990, tag 960 on its scene),
/// for the arena or for the Nanban mode. Reference-counted; owned by its
/// scene.
class ArenaRuleLayer : public BaseLayer {
public:
    /// Which rules the popup shows.
    enum class Rules { None, Arena, Nanban };

    static ArenaRuleLayer* create() { return eng::make<ArenaRuleLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Fills the popup with the arena rules.
    void initArenaView() { rules_ = Rules::Arena; }
    /// Fills the popup with the Nanban rules.
    void initNanbanView() { rules_ = Rules::Nanban; }
    /// Entry animation.
    void playAction();

    Rules rules() const { return rules_; }

private:
    Rules rules_ = Rules::None;
};

using ArenaRuleLayerLoader = eng::LayerLoaderFor<ArenaRuleLayer>;
