#pragma once
#include "scenes/BaseController.h"

class TMXLayer;

/// The dungeon scene: the floor map of the explored dungeon (z 0, tag 200)
/// with its music, the notice banner on entry, the battle reward of a
/// dungeon battle and the friend box over it. At most one exists at a
/// time. Reference-counted; the scene runner owns it. Main thread only.
class DungeonController : public BaseController {
public:
    /// Z order of the battle reward and of the friend box on this scene.
    static constexpr int kBattleRewardZ = 4;
    static constexpr int kFriendBoxZ = 4;
    /// The battle kind of this scene's battle reward.
    static constexpr int kBattleRewardKind = 6;
    static constexpr int kMapTag = 200;

    static DungeonController* create() { return eng::make<DungeonController>(); }
    /// The live dungeon scene, or null while none runs.
    static DungeonController* sharedDungeonController();
    /// Registers the scene, adds the floor map, plays the dungeon music and
    /// opens the notice banner when notices wait.
    bool init();
    ~DungeonController() override;

    /// Reads the battle reward and shows it for this scene's battles
    /// (kind 6) at z 4.
    void showBattleReward();
    /// Reads the friend box, adds it at z 4 and opens it.
    void showFriendBox();
    /// When the dungeon has no enemy left (and is not starting afresh),
    /// the map tells the player it was cleared.
    void showClearInfo();

    /// The floor map (a child of this scene).
    TMXLayer* getMapLayer() const { return map_; }

private:
    TMXLayer* map_ = nullptr;
};
