#pragma once
#include "scenes/BaseController.h"

class LoginLayer;

/// The login scene: it shows the login screen ("loginLayer.ccbi") with the
/// title music. At most one lives at a time; the screens of the login road
/// reach it for their alerts. Reference-counted; the scene runner owns it.
/// Main thread only.
class LoginController : public BaseController {
public:
    static LoginController* create() { return eng::make<LoginController>(); }
    /// The live login scene, or null.
    static LoginController* sharedLoginController();
    bool init();
    ~LoginController() override;

    /// The login screen (a child of this scene), or null.
    LoginLayer* getLoginLayer() const { return loginLayer_; }

private:
    LoginLayer* loginLayer_ = nullptr;
};
