#pragma once
#include "scenes/BaseController.h"

class MusouLayer;
class MusouTopLayer;
class TowerPassData;

/// The tower scene: its content (the gates, MusouLayer) under its top bar
/// (MusouTopLayer), with its music and, after a tower battle, the battle
/// reward over both. Seen in perspective like the main scene.
/// Reference-counted; the scene runner owns it. Main thread only.
class MusouController : public BaseController {
public:
    /// Z order of the battle reward on this scene.
    static constexpr int kBattleRewardZ = 1;
    /// The battle kind of this scene's battle reward.
    static constexpr int kBattleRewardKind = 8;

    static MusouController* create() { return eng::make<MusouController>(); }
    /// The tower scene that initialised last while it lives, else null.
    static MusouController* sharedMusouController();
    /// Registers the scene, plays the tower music and reads the top bar,
    /// then the content (which fills the bar while it loads).
    bool init();
    ~MusouController() override;

    /// Reads the battle reward and shows it for this scene's battles
    /// (kind 8) at z 1.
    void showBattleReward();
    /// Shows `pass` (or the attacked holder) on the top bar.
    void updateTopInfo(TowerPassData* pass);

    /// The content and the top bar (children of this scene), or null when
    /// their layout could not be read.
    MusouLayer* getMusouLayer() const { return musouLayer; }
    MusouTopLayer* getMusouTopLayer() const { return musouTopLayer; }

private:
    MusouLayer* musouLayer = nullptr;
    MusouTopLayer* musouTopLayer = nullptr;
};
