#pragma once
#include "scenes/BaseController.h"

/// The create-player scene: it plays the opening movie ("movieLayer.ccbi"),
/// which hands over to the create-player screen, with the title music
/// paused. Without the movie it shows the create-player screen at once, and
/// without either it goes back to the title scene. Reference-counted; the
/// scene runner owns it. Main thread only.
class CreatePlayerController : public BaseController {
public:
    static CreatePlayerController* create() { return eng::make<CreatePlayerController>(); }
    bool init();

private:
    void backToTitle(float dt);
};
