#pragma once
#include "scenes/BaseController.h"

/// The create-player scene. Reference-counted; the scene runner owns it.
class CreatePlayerController : public BaseController {
public:
    static CreatePlayerController* create() { return eng::make<CreatePlayerController>(); }
    bool init() { return BaseController::init(); }
};
