#pragma once
#include "scenes/BaseController.h"

/// The tower scene. Reference-counted; the scene runner owns it.
class MusouController : public BaseController {
public:
    /// Z order of the battle reward on this scene.
    static constexpr int kBattleRewardZ = 1;
    /// The battle kind of this scene's battle reward.
    static constexpr int kBattleRewardKind = 8;

    static MusouController* create() { return eng::make<MusouController>(); }
    bool init() { return BaseController::init(); }

    /// Reads the battle reward and shows it for this scene's battles
    /// (kind 8) at z 1.
    void showBattleReward();
};
