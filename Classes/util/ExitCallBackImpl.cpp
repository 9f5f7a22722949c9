/*
 * Turns the channel's exit answer into action: release the SDK first, then request the engine's
 * stop, or hand over to the dialog of AndroidUtils.
 */
#include "util/ExitCallBackImpl.h"

#include "engine/scene/SceneRunner.h"
#include "util/AndroidUtils.h"

ExitCallBackImpl* ExitCallBackImpl::sharedExitCallBackImpl()
{
    static ExitCallBackImpl callback;
    return &callback;
}

void ExitCallBackImpl::onGameExit()
{
    eng::ChannelSdk::shared().releaseResource();
    eng::SceneRunner::shared().requestExit();
}

void ExitCallBackImpl::onNo3rd()
{
    AndroidUtils::sharedAndroidUtils()->showExit();
}
