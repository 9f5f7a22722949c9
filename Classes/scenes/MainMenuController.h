#pragma once
#include "scenes/BaseController.h"

/// The title scene. Reference-counted; the scene runner owns it.
class MainMenuController : public BaseController {
public:
    static MainMenuController* create() { return eng::make<MainMenuController>(); }
    bool init() { return BaseController::init(); }
};
