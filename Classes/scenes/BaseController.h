#pragma once
#include "engine/scene/Scene.h"

class AlertBoxDelegate;
class LoadingLayer;

/// The base of every scene of the game, with the helpers that put the
/// shared dialogs and overlays on top of it. Code that needs a scene able to
/// show dialogs tests the running scene for this type. Reference-counted;
/// the scene runner owns the running scene.
class BaseController : public eng::Scene {
public:
    /// Z order and tag of the alert box (and the previews shown like it).
    static constexpr int kAlertTag = 1001;
    /// Z order and tag of the wait overlay.
    static constexpr int kLoadingTag = 1000;

    /// Also fills the game connection's wait-overlay seam.
    bool init();

    /// Adds an alert box with `text` (an alert key or a ready text); type 2
    /// has OK and Cancel, type 1 one OK button. A second alert stacks above.
    void showAlertBox(const char* text, int type, AlertBoxDelegate* delegate);
    void showAlertBox(const char* text, AlertBoxDelegate* delegate) { showAlertBox(text, 1, delegate); }
    /// Adds the wait `event` to this scene's wait overlay, creating the
    /// overlay when there is none. Returns the overlay.
    LoadingLayer* showLoading(const char* event);
    /// Adds the special-offer preview.
    void showSuperItemAlert();
};
