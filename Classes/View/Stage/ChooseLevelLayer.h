#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"

/// The level list of a chapter ("chooseLevelLayer.ccbi"), a content screen of
/// the main scene that slides in. The tutorial's presses choose its first
/// level ("guide3"), claim the chapter reward ("guide20") and press its left
/// info ("guide40"), whose alert's OK moves the tutorial on. The title bar
/// shows the chapter's name and, as its left info, its stars and earnings.
/// Reference-counted; owned by the main scene while it is the current screen.
class ChooseLevelLayer : public SlideInLayer, public AlertBoxDelegate, public SwordMenuDelegate {
public:
    static ChooseLevelLayer* create() { return eng::make<ChooseLevelLayer>(); }
    ~ChooseLevelLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// As a touch on the first level: a campaign battle of that level, with
    /// the helper list when more than two strangers are known, else the
    /// helpers are asked for.
    void guideToFriend(eng::Object* sender);
    /// Claims the first claimable star reward of the current chapter.
    void guideToGetReward(eng::Object* sender);
    /// The left info's alert ("text_info_32"), answered here.
    void onClickLeftInfo(eng::Object* sender);
    /// At the tutorial's confirmation step (55) the tutorial moves on to 56
    /// and its overlay restarts.
    void onClickAlertOK() override;

    void onClickLeftInfo() override { onClickLeftInfo(nullptr); }
    /// No right button.
    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// The chapter's stars won of all and its earnings.
    const char* textLeftInfoLabel() override;

private:
    std::string leftInfo_;
};

using ChooseLevelLayerLoader = eng::LayerLoaderFor<ChooseLevelLayer>;
