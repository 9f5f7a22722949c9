#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The battle reward screen and popup ("battleRewardLayer.ccbi").
/// Reference-counted; owned by its parent.
class BattleRewardLayer : public BaseLayer {
public:
    static BattleRewardLayer* create() { return eng::make<BattleRewardLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Fills the reward of a battle of `kind` (1 stage, 6 dungeon, 8 tower,
    /// 12 DLD, 15 Nanban).
    void show4Battle(int kind) { battleKind_ = kind; }
    /// The battle kind shown (0 until filled).
    int getBattleKind() const { return battleKind_; }

private:
    int battleKind_ = 0;
};

using BattleRewardLayerLoader = eng::LayerLoaderFor<BattleRewardLayer>;
