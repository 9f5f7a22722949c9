#pragma once
#include "scenes/BaseController.h"

/// The dungeon scene. Reference-counted; the scene runner owns it.
class DungeonController : public BaseController {
public:
    /// Z order of the battle reward on this scene.
    static constexpr int kBattleRewardZ = 4;
    /// The battle kind of this scene's battle reward.
    static constexpr int kBattleRewardKind = 6;

    static DungeonController* create() { return eng::make<DungeonController>(); }
    bool init() { return BaseController::init(); }

    /// Reads the battle reward and shows it for this scene's battles
    /// (kind 6) at z 4.
    void showBattleReward();
};
