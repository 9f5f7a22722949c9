#pragma once
#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"

/// The hub screen of the main scene ("homeLayer.ccbi"). It enters with the
/// curtain and, on the tutorial's hub steps, puts the tutorial overlay up;
/// the tutorial's presses ("guide" + step) work its technology, upgrade,
/// trade and tower buttons. Reference-counted; owned by the main scene while
/// it is the current screen.
class HomeLayer : public BaseLayer, public eng::NodeLoadedListener {
public:
    static HomeLayer* create() { return eng::make<HomeLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~HomeLayer() override;

    /// Localises the layout texts, starts the curtain entry, opens the
    /// tutorial overlay on its hub steps and observes the tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The hub's buttons the tutorial presses. A button locked at the
    /// player's highest level shows its alert and does nothing else.
    void onClickTech(eng::Object* sender);
    void onClickUpgrade(eng::Object* sender);
    void onClickTrade(eng::Object* sender);
    void onClickMusou(eng::Object* sender);

private:
    /// False (after the alert) while `maxLevelId` is at or below `lastLocked`.
    bool unlocked(int lastLocked, const char* alertKey);
};

using HomeLayerLoader = eng::LayerLoaderFor<HomeLayer>;
