/*
 * Decides between switching a screen on the live main scene and building that scene anew behind a
 * fade, by asking which scene is running.
 */
#include "View/MainScenePage.h"

#include "engine/scene/SceneRunner.h"
#include "models/SceneTarget.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"

MainGameController* MainScenePage::runningMain()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // A main scene that exists but is not the running one counts as absent.
    return main != nullptr && eng::SceneRunner::shared().runningScene() == main ? main : nullptr;
}

void MainScenePage::open(void (MainGameController::*change)(), int page)
{
    if (MainGameController* main = runningMain()) {
        (main->*change)();
        return;
    }
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMainGame, page));
}
