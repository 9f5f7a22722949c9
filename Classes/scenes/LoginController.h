#pragma once
#include "scenes/BaseController.h"

/// The login scene. Reference-counted; the scene runner owns it.
class LoginController : public BaseController {
public:
    static LoginController* create() { return eng::make<LoginController>(); }
    bool init() { return BaseController::init(); }
};
