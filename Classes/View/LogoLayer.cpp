/*
 * Starts a one-shot timer on load; when it fires, the logo hides and the scene controller, if
 * present, changes scene.
 */
#include "View/LogoLayer.h"

#include "scenes/PrepareController.h"

void LogoLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    addOnce(&LogoLayer::finishLogo, kShowSeconds);
}

void LogoLayer::finishLogo(float)
{
    setVisible(false);
    if (PrepareController* logo = PrepareController::sharedPrepareController()) logo->changeToMainMenu();
}
