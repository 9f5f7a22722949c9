#pragma once
#include "scenes/BaseController.h"

/// The dungeon scene. At most one exists at a time. Reference-counted; the
/// scene runner owns it.
class DungeonController : public BaseController {
public:
    /// Z order of the battle reward and of the friend box on this scene.
    static constexpr int kBattleRewardZ = 4;
    static constexpr int kFriendBoxZ = 4;
    /// The battle kind of this scene's battle reward.
    static constexpr int kBattleRewardKind = 6;
    /// The nightmare stage's status once its last floor is cleared.
    static constexpr int kClearedStatus = 3;

    static DungeonController* create() { return eng::make<DungeonController>(); }
    /// The live dungeon scene, or null while none exists.
    static DungeonController* sharedDungeonController();
    bool init();
    ~DungeonController() override;

    /// Reads the battle reward and shows it for this scene's battles
    /// (kind 6) at z 4.
    void showBattleReward();
    /// Reads the friend box and shows it at z 4 with its opening.
    void showFriendBox();
    /// When no monster is left on the dungeon and no new dungeon opened:
    /// the current nightmare stage is cleared and the player is told
    /// ("alert_info_20").
    void showClearInfo();
};
