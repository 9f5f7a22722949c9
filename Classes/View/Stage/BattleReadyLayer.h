#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The battle preparation screen ("battleReadyLayer.ccbi"), a content screen
/// of the main scene that slides in. Its right button (also the tutorial's
/// press "guide5") starts the fight. Reference-counted; owned by the main
/// scene while it is the current screen.
class BattleReadyLayer : public SlideInLayer {
public:
    /// Start a level battle: `str playerId | i32 levelId | str friendId`.
    static constexpr short kStartBattleCommand = 232;
    /// Action points a fight costs.
    static constexpr int kFightCost = 2;

    static BattleReadyLayer* create() { return eng::make<BattleReadyLayer>(); }
    ~BattleReadyLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Fight: a dungeon's battle goes back to the dungeon scene with the
    /// helper; a campaign level is started with the current helper when the
    /// role has the action points, else "alert_info_38" and nothing is sent.
    void onClickRight(eng::Object* sender);
};

using BattleReadyLayerLoader = eng::LayerLoaderFor<BattleReadyLayer>;
