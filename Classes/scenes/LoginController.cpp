/*
 * Puts the login screen and its music on stage and publishes the scene through a file-level
 * pointer; a layout that cannot be read is logged and leaves a scene without the screen.
 */
#include "scenes/LoginController.h"

#include "View/Login/LoginLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "util/AudioUtil.h"

namespace {
LoginController* live = nullptr;
}  // namespace

LoginController* LoginController::sharedLoginController()
{
    return live;
}

bool LoginController::init()
{
    if (!BaseController::init()) return false;
    live = this;
    loginLayer_ = eng::LayoutReader().readAs<LoginLayer>("loginLayer.ccbi");
    if (loginLayer_ != nullptr) {
        add(loginLayer_);
    } else {
        eng::log("LoginController: loginLayer.ccbi could not be read");
    }
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM("bgm1.m4a");
    return true;
}

LoginController::~LoginController()
{
    // A newer scene may have taken the pointer already, so only its own entry is cleared.
    if (live == this) live = nullptr;
}
