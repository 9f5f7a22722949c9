/*
 * Chooses the first screen that can be read, movie before create-player screen, and adds it as a
 * child. If neither loads, a timer sends the player through the transition scene to the title.
 */
#include "scenes/CreatePlayerController.h"

#include "View/Login/CreatePlayerLayer.h"
#include "View/OtherSystems/MovieLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/ClearController.h"
#include "util/AudioUtil.h"

bool CreatePlayerController::init()
{
    if (!BaseController::init()) return false;
    if (auto* movie = eng::LayoutReader().readAs<MovieLayer>("movieLayer.ccbi")) {
        add(movie);
    } else if (auto* screen = eng::LayoutReader().readAs<CreatePlayerLayer>("createPlayerLayer.ccbi")) {
        eng::log("CreatePlayerController: movieLayer.ccbi could not be read; the create-player screen comes at once");
        add(screen);
    } else {
        // An empty scene would leave the player nowhere to go.
        eng::log("CreatePlayerController: no create-player screen could be read; back to the title scene");
        // The change of scene is left to a timer because init runs while this scene is still being
        // made, before the runner can show it.
        addOnce(&CreatePlayerController::backToTitle, 0);
    }
    AudioUtil::sharedAudioUtil()->pauseBGM();
    return true;
}

void CreatePlayerController::backToTitle(float)
{
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                               ClearController::createWithTargetController(SceneTarget::kTitle));
}
