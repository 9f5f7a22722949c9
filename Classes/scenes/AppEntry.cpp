#include "scenes/AppEntry.h"

#include <memory>

#include "engine/core/Notifications.h"
#include "engine/draw/Textures.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/GameApp.h"

namespace {
void* theJavaVm = nullptr;
std::unique_ptr<GameApp>& application()
{
    static std::unique_ptr<GameApp> app;
    return app;
}
}  // namespace

int AppEntry::onLibraryLoad(void* javaVm)
{
    theJavaVm = javaVm;
    return kJniVersion;
}

void* AppEntry::javaVm()
{
    return theJavaVm;
}

void AppEntry::onRendererStart(int width, int height)
{
    std::unique_ptr<GameApp>& app = application();
    if (!app) {
        eng::SceneRunner::shared().view().setFrameSize(
            eng::Size(static_cast<float>(width), static_cast<float>(height)));
        app = std::make_unique<GameApp>();
        (void)app->run();
        return;
    }
    // The GL context was lost and made again: what held GL resources is
    // rebuilt; the application and its scenes stay as they are.
    eng::Textures::shared().reloadAll();
    eng::Notifications::shared().post("event_come_to_foreground");
}

void AppEntry::resetForTesting()
{
    application().reset();
}

int JNI_OnLoad(void* javaVm, void*)
{
    return AppEntry::onLibraryLoad(javaVm);
}
