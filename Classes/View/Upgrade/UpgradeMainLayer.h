#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/SelectorResolver.h"

/// The card level-up workbench ("upgradeMainLayer.ccbi"), a content screen of
/// the main scene that slides in. The tutorial's presses choose the hero
/// ("guide22") and start the level-up ("guide27"). Reference-counted; owned
/// by the main scene while it is the current screen.
class UpgradeMainLayer : public SlideInLayer, public eng::SelectorResolver {
public:
    /// Level-up: `str playerId | str hero playerCardId | i16 n | n × str food playerCardId`.
    static constexpr short kUpgradeCommand = 102;

    static UpgradeMainLayer* create() { return eng::make<UpgradeMainLayer>(); }
    ~UpgradeMainLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The hero picker.
    void onClickHero(eng::Object* sender);
    /// Sends the level-up of the chosen hero with the chosen food, in the
    /// order chosen; nothing while the screen moves, without a hero or
    /// without food.
    void onClickRight(eng::Object* sender);
};

using UpgradeMainLayerLoader = eng::LayerLoaderFor<UpgradeMainLayer>;
