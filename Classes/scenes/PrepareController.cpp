/*
 * Shows the logo layer and, when changeToMainMenu is called, fades to a newly built title scene.
 */
#include "scenes/PrepareController.h"

#include "View/LogoLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/ClearController.h"
#include "scenes/MainMenuController.h"

namespace {
PrepareController* live = nullptr;
}

PrepareController* PrepareController::sharedPrepareController()
{
    return live;
}

bool PrepareController::init()
{
    if (!BaseController::init()) return false;
    live = this;
    auto* logo = eng::LayoutReader().readAs<LogoLayer>("logoLayer.ccbi");
    if (logo == nullptr) {
        eng::log("PrepareController: logoLayer.ccbi could not be read");
        // The logo is this scene's whole content, so init fails without it.
        return false;
    }
    add(logo, kContentZ);
    return true;
}

PrepareController::~PrepareController()
{
    if (live == this) live = nullptr;
}

void PrepareController::changeToMainMenu()
{
    // The title scene's init has run before the fade begins; if creation gives null, the logo
    // scene stays.
    if (MainMenuController* title = MainMenuController::create()) {
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds, title);
    }
}
