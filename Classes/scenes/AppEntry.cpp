#include "scenes/AppEntry.h"

#include <memory>

#include "engine/core/Notifications.h"
#include "engine/draw/GlContext.h"
#include "engine/draw/Textures.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/SceneRunner.h"
#include "models/ModelPosts.h"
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
        // The touch input is connected before the first scene's layers
        // register for touches; a registration made before it would be lost.
        (void)eng::TouchDispatcher::shared();
        app = std::make_unique<GameApp>();
        (void)app->run();
        return;
    }
    // The GL context was lost and made again: what held GL resources is
    // rebuilt; the application and its scenes stay as they are.
    eng::GlContext& gl = eng::GlContext::shared();
    gl.invalidateStateCache();
    gl.reloadDefaultShaders();
    gl.initPrimitives();
    eng::Textures::shared().reloadAll();
    // The engine's own holders of GL resources rebuild on this.
    eng::Notifications::shared().post(kPostCameToForeground);
    gl.resetDefaults();
}

bool AppEntry::onRendererFrame()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    if (!runner.exitRequested()) runner.step();
    if (!runner.exitRequested()) return true;
    // The engine ends: its scenes go now, while everything they touch on
    // their way out still exists, not among the process's exit handlers.
    if (runner.runningScene() != nullptr) {
        runner.end();
        for (int i = 0; i < kEndingFrames && runner.runningScene() != nullptr; ++i) runner.frame();
    }
    return false;
}

void AppEntry::onPause()
{
    if (application()) application()->onBackground();
}

void AppEntry::onResume()
{
    if (application()) application()->onForeground();
}

void AppEntry::resetForTesting()
{
    application().reset();
}
