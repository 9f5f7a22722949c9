#pragma once
#include "View/AlertBoxDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/scene/Layer.h"

/// The battle screen of the battle scene. It answers the wait overlay's
/// time-out alert on the battle scene. Reference-counted; owned by the
/// battle scene.
class BattleLayer : public eng::Layer, public AlertBoxDelegate {
public:
    static BattleLayer* create() { return eng::make<BattleLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// OK of the time-out alert: the session ends (back to the title scene).
    void onClickAlertOK() override;
};

using BattleLayerLoader = eng::LayerLoaderFor<BattleLayer>;
