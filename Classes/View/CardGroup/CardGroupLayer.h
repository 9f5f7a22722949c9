#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"

class Card;

/// The card-team screen of the main scene ("cardGroupLayer.ccbi"), a
/// content screen that slides in. The tutorial's presses tap its first four
/// slots ("guide10", "guide33", "guide34", "guide41"), open the sale
/// ("guide36") and press its left button ("guide21"). Its title bar's left
/// button leads to the level-up, its right one adds members, its top button
/// to the sale. Reference-counted; owned by the main scene while it is the
/// current screen.
class CardGroupLayer : public SlideInLayer, public SwordMenuDelegate {
public:
    /// Highest level at which the level-up is still locked.
    static constexpr int kUpgradeLockedTo = 104;
    static constexpr int kHelpTopic = 1;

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
    /// The editor adding members to the group.
    void onClickRight(eng::Object* sender);

    void onClickLeft() override { onClickLeft(nullptr); }
    void onClickRight() override { onClickRight(nullptr); }
    int onClickHelp() override { return kHelpTopic; }
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;

    /// A tap on a slot: a usable slot (below the role level's group size)
    /// opens the editor to replace its card, or to fill it when it is empty;
    /// a locked slot does nothing.
    void chooseSlot(int slot);

private:
    std::string leftCaption_;
    std::string rightCaption_;
};

using CardGroupLayerLoader = eng::LayerLoaderFor<CardGroupLayer>;
