#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"

namespace eng {
class TextLabel;
}  // namespace eng

/// The tower about to be climbed ("musouReadyLayer.ccbi"): its name, boss
/// and description, the next pass in the left info; the right button opens
/// the tower scene in pass mode, or refuses a tower that is the last. A
/// content screen of the main scene that slides in; Return leads to the
/// tower list. Reference-counted; owned by the main scene while it is the
/// current screen.
class MusouReadyLayer : public SlideInLayer, public eng::MemberAssigner, public SwordMenuDelegate {
public:
    static MusouReadyLayer* create() { return eng::make<MusouReadyLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~MusouReadyLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The tower scene (a 0.2 s cross-fade), or the "is last" alert.
    void onClickRight() override;
    /// "menu_29".
    const char* textRightMenuItemLabel() override;
    /// "text_info_43" with the number of the next pass.
    const char* textLeftInfoLabel() override;

    // Layout members: children of this screen.
    eng::TextLabel* _towerNameLabel = nullptr;
    eng::TextLabel* _bossNameLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;

private:
    std::string rightCaption_;
    std::string leftCaption_;
};

using MusouReadyLayerLoader = eng::LayerLoaderFor<MusouReadyLayer>;
