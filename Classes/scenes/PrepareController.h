#pragma once
#include "scenes/BaseController.h"

/// The logo scene: it shows the logo and moves on to the title scene by
/// itself. At most one lives at a time. Reference-counted; the scene runner
/// owns it.
class PrepareController : public BaseController {
public:
    static PrepareController* create() { return eng::make<PrepareController>(); }
    /// The live logo scene, or null.
    static PrepareController* sharedPrepareController();
    /// Records the live scene and adds the logo ("logoLayer.ccbi") at z 0;
    /// false when the logo cannot be read.
    bool init();
    ~PrepareController() override;

    /// Replaces the running scene with a new title scene through a 0.2 s
    /// cross-fade.
    void changeToMainMenu();
};
