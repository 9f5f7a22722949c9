#pragma once
#include "engine/input/AllAtOnceTouchHandler.h"
#include "engine/input/TargetedTouchHandler.h"
#include "engine/scene/Node.h"

namespace eng {

/// How a layer takes touches: every touch at once, or one by one with
/// claiming and swallowing.
enum class TouchMode { AllAtOnce, OneByOne };

/// Base of screens and dialogs: a node of the window's size whose position
/// places its bottom-left corner (the anchor is ignored for position). It
/// keeps its touch settings and registers with the touch dispatcher while
/// it is running and touch-enabled: as a targeted handler in one-by-one
/// mode, else as an all-at-once handler; screens override the touch
/// callbacks of the mode they use. Reference-counted; owned by its parent.
class Layer : public Node, public TargetedTouchHandler, public AllAtOnceTouchHandler {
public:
    static Layer* create() { return make<Layer>(); }
    /// Content size = the window's design size.
    bool init();

    bool isTouchEnabled() const { return touchEnabled_; }
    /// Registers or unregisters at once when the layer is running.
    void setTouchEnabled(bool enabled);
    /// Lower takes the touch first. Default 0. A change while registered
    /// counts as a new registration at the new priority.
    int touchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority);
    /// One-by-one handlers only: a claimed touch goes to no later handler.
    bool swallowsTouches() const { return swallowTouches_; }
    void setSwallowsTouches(bool swallow) { swallowTouches_ = swallow; }
    TouchMode touchMode() const { return touchMode_; }
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    /// True while the layer is registered with the touch dispatcher.
    bool isTouchRegistered() const { return touchRegistered_; }

    /// Registers this layer with the installed touch dispatcher by its
    /// touch mode, priority and swallow flag. Screens override it to pick
    /// their own settings; an override calls the base to register.
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    /// One-by-one mode: claims nothing unless a screen overrides it.
    bool ccTouchBegan(Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowTouches_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    bool touchRegistered_ = false;
};

}  // namespace eng
