#pragma once
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"

class Card;

/// The card-team screen of the main scene ("cardGroupLayer.ccbi"), a
/// content screen that slides in. The tutorial's presses tap its first four
/// slots ("guide10", "guide33", "guide34", "guide41"), open the sale
/// ("guide36") and press its left button ("guide21"). Reference-counted;
/// owned by the main scene while it is the current screen.
class CardGroupLayer : public SlideInLayer {
public:
    /// Highest level at which the level-up is still locked.
    static constexpr int kUpgradeLockedTo = 104;

    static CardGroupLayer* create() { return eng::make<CardGroupLayer>(); }
    ~CardGroupLayer() override;

    /// Also makes the role's current group the one the editor works on.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Taps on slots 0 to 3.
    void chooseCard1st(eng::Object* sender);
    void chooseCard2nd(eng::Object* sender);
    void chooseCard3rd(eng::Object* sender);
    void chooseCard4th(eng::Object* sender);
    /// The sale screen.
    void changeLayerToSell(eng::Object* sender);
    /// The level-up workbench, once the campaign has gone past level 104.
    void onClickLeft(eng::Object* sender);

    /// A tap on a slot: a usable slot (below the role level's group size)
    /// opens the editor to replace its card, or to fill it when it is empty;
    /// a locked slot does nothing.
    void chooseSlot(int slot);
};

using CardGroupLayerLoader = eng::LayerLoaderFor<CardGroupLayer>;
