#pragma once
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "scenes/BaseController.h"

/// Reads the popup class `T` from `layout` and adds it to the running
/// controller's scene at `z`; null, with a log line naming `T`'s own
/// `what`, when no controller runs or the layout does not read as a `T`.
/// The caller fills the popup and plays its opening. Main thread.
template <class T>
T* addPopupOnScene(const char* layout, int z, const char* what)
{
    BaseController* scene = BaseController::running();
    if (scene == nullptr) {
        eng::log("%s: no running scene; the popup stays shut", what);
        return nullptr;
    }
    T* popup = eng::LayoutReader().readAs<T>(layout);
    if (popup == nullptr) {
        eng::log("%s: %s could not be read; the popup stays shut", what, layout);
        return nullptr;
    }
    scene->add(popup, z);
    return popup;
}
