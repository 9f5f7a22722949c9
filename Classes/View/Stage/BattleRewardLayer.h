#pragma once
#include "View/BaseLayer.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/layout/LayerLoaderFor.h"

/// The battle reward screen and popup ("battleRewardLayer.ccbi"): the main
/// scene, the dungeon and tower scenes fill it with one of its fill calls.
/// Reference-counted; owned by its parent.
class BattleRewardLayer : public BaseLayer {
public:
    /// Which fill call filled it.
    enum class Fill { None, Battle, Explore, FbReward, StageReward, SignReward, VipReward, Treasure, Mystery, DIYName };

    static BattleRewardLayer* create() { return eng::make<BattleRewardLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// The reward of a battle of `kind` (1 stage, 6 dungeon, 8 tower,
    /// 12 DLD, 15 Nanban).
    void show4Battle(int kind)
    {
        fill_ = Fill::Battle;
        battleKind_ = kind;
    }
    /// The rewards (reward records) of an exploration, a stage chest, the
    /// daily sign-in, a VIP level, a treasure, the mystery shop, or under a
    /// heading of the caller's.
    void show4Explore(eng::List* rewards) { fill(Fill::Explore, rewards); }
    void show4StageReward(eng::List* rewards) { fill(Fill::StageReward, rewards); }
    void show4SignReward(eng::List* rewards) { fill(Fill::SignReward, rewards); }
    void show4VipReward(eng::List* rewards) { fill(Fill::VipReward, rewards); }
    void show4Treasure(eng::List* rewards) { fill(Fill::Treasure, rewards); }
    void show4Mystery(eng::List* rewards) { fill(Fill::Mystery, rewards); }
    void show4DIYNameReward(eng::List* rewards, eng::Text* title)
    {
        fill(Fill::DIYName, rewards);
        title_ = title;
    }
    /// The reward of the nightmare stage just fought.
    void show4FbReward() { fill_ = Fill::FbReward; }

    /// The battle kind shown (0 until filled by show4Battle).
    int getBattleKind() const { return battleKind_; }
    Fill getFill() const { return fill_; }
    eng::List* getRewards() const { return rewards_.get(); }
    eng::Text* getTitle() const { return title_.get(); }

private:
    void fill(Fill how, eng::List* rewards)
    {
        fill_ = how;
        rewards_ = rewards;
    }

    Fill fill_ = Fill::None;
    int battleKind_ = 0;
    eng::Ref<eng::List> rewards_;
    eng::Ref<eng::Text> title_;
};

using BattleRewardLayerLoader = eng::LayerLoaderFor<BattleRewardLayer>;
