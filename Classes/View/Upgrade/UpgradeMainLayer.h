#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/SelectorResolver.h"

/// The card level-up workbench ("upgradeMainLayer.ccbi"), a content screen of
/// the main scene that slides in. Its title bar's right button (also the
/// tutorial's press "guide27") starts the level-up, its left button picks
/// the hero or the food; the hero button (also "guide22") picks the hero.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class UpgradeMainLayer : public SlideInLayer, public eng::SelectorResolver, public SwordMenuDelegate {
public:
    static constexpr int kHelpTopic = 2;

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
    /// The hero picker without a hero, the food picker (the bottom bar
    /// hidden) with one; nothing while the screen moves.
    void onClickLeft(eng::Object* sender);

    void onClickRight() override { onClickRight(nullptr); }
    void onClickLeft() override { onClickLeft(nullptr); }
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;

private:
    std::string rightCaption_;
    std::string leftCaption_;
};

using UpgradeMainLayerLoader = eng::LayerLoaderFor<UpgradeMainLayer>;
