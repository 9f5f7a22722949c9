#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"

/// The battle preparation screen ("battleReadyLayer.ccbi"), a content screen
/// of the main scene that slides in. Its title bar's right button (also the
/// tutorial's press "guide5") starts the fight, its left button explores the
/// level (not in a dungeon). Reference-counted; owned by the main scene while
/// it is the current screen.
class BattleReadyLayer : public SlideInLayer, public SwordMenuDelegate {
public:
    /// Action points a fight or an exploration costs.
    static constexpr int kFightCost = 2;
    static constexpr int kHelpTopic = 27;

    static BattleReadyLayer* create() { return eng::make<BattleReadyLayer>(); }
    ~BattleReadyLayer() override;

    /// The title bar: fight and (outside a dungeon) explore; a level never
    /// won can only be fought, a three-star level only explored.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Fight: a dungeon's battle goes back to the dungeon scene with the
    /// helper; a campaign level is started with the current helper when the
    /// role has the action points, else "alert_info_38" and nothing is sent.
    void onClickRight(eng::Object* sender);
    /// Explore the level with the current helper when the role has the
    /// action points, else "alert_info_40" and nothing is sent.
    void onClickLeft(eng::Object* sender);

    void onClickRight() override { onClickRight(nullptr); }
    void onClickLeft() override { onClickLeft(nullptr); }
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;

private:
    /// True (the fields written) when the role has the action points; else
    /// the alert `refusal`.
    bool levelBody(std::string& body, const char* refusal) const;

    std::string rightCaption_;
    std::string leftCaption_;
};

using BattleReadyLayerLoader = eng::LayerLoaderFor<BattleReadyLayer>;
