#pragma once
#include "scenes/BaseController.h"

/// The battle scene. Reference-counted; the scene runner owns it.
class BattleController : public BaseController {
public:
    static BattleController* create() { return eng::make<BattleController>(); }
    bool init() { return BaseController::init(); }
};
