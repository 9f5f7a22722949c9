#include "support/game/GameSingletons.h"

#include "engine/audio/Audio.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "models/ModelRegistry.h"
#include "net/SocketClient.h"
#include "scenes/AppEntry.h"
#include "util/AndroidUtils.h"
#include "util/AudioUtil.h"
#include "util/LJUserDelegate.h"

namespace eng::test {

void resetGameSingletons()
{
    AppEntry::resetForTesting();
    // First: its threads may still hand answers to the models.
    SocketClient::resetForTesting();
    ModelRegistry::shared().purgeAll();
    // Outside models/, so not enlisted: the layers below it cannot reach
    // the registry.
    AndroidUtils::purgeAndroidUtils();
    AudioUtil::purgeAudioUtil();
    LJUserDelegate::purgeLJUserDelegate();
    RecordingJavaBridge::headless().reset();
    FakeChannelSdk::headless().reset();
    Audio::shared().reset();
    AutoreleasePool::shared().drain();
}

}  // namespace eng::test
