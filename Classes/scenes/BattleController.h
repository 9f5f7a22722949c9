#pragma once
#include "scenes/BaseController.h"

class BattleLayer;

/// The battle scene: it plays the battle the battle model holds, on its
/// battle screen. Reference-counted; the scene runner owns it.
class BattleController : public BaseController {
public:
    static BattleController* create() { return eng::make<BattleController>(); }
    /// Builds the battle animations and the battle screen.
    bool init();

    /// The battle screen (a child of this scene).
    BattleLayer* getBattleLayer() const { return battleLayer_; }

private:
    BattleLayer* battleLayer_ = nullptr;
};
