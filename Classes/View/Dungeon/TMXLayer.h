#pragma once
#include "View/AlertBoxDelegate.h"
#include "engine/scene/Layer.h"

/// The floor map of the dungeon scene (z 0, tag 200), as far as the
/// scene's clear information needs it: the alert that the dungeon was
/// cleared and what its confirmation opens. Reference-counted; owned by the
/// dungeon scene.
class TMXLayer : public eng::Layer, public AlertBoxDelegate {
public:
    /// `alertState`: what the confirm button of the open alert does.
    static constexpr int kAlertCleared = 1;
    static constexpr int kAlertNoHelper = 2;

    static TMXLayer* create() { return eng::make<TMXLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// The dungeon is cleared: its status becomes 3 and the alert
    /// "alert_info_20" is shown on the dungeon scene.
    void showClearInfo();
    /// Confirm: cleared → the main scene's dungeon reward (page 9); no
    /// helper chosen → the hub (page 0); any other state: nothing.
    void onClickAlertOK() override;

    virtual int getAlertState() const { return alertState_; }
    virtual void setAlertState(int value) { alertState_ = value; }

private:
    int alertState_ = 0;
};
