#pragma once
#include "scenes/BaseController.h"

/// The tower scene, with its music and, after a tower battle, the battle
/// reward over it. Reference-counted; the scene runner owns it. Main
/// thread only.
class MusouController : public BaseController {
public:
    /// Z order of the battle reward on this scene.
    static constexpr int kBattleRewardZ = 1;
    /// The battle kind of this scene's battle reward.
    static constexpr int kBattleRewardKind = 8;

    static MusouController* create() { return eng::make<MusouController>(); }
    /// The tower scene that initialised last while it lives, else null.
    static MusouController* sharedMusouController();
    /// Registers the scene and plays the tower music.
    bool init();
    ~MusouController() override;

    /// Reads the battle reward and shows it for this scene's battles
    /// (kind 8) at z 1.
    void showBattleReward();
};
