#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class Action;
class List;
class Sprite;
class TextLabel;
}  // namespace eng
class BattleTech;

/// The technology (face combo) banner of the battle scene
/// ("battleTechLayer.ccbi"): a strip with the eyes of each card of the
/// combo slides in from the side's edge, one after another, then the
/// technology's icon and name pop up and everything fades. It runs
/// nothing itself: the playback plays its steps as one sequence. Between
/// two banners it shows nothing. Reference-counted; owned by the battle
/// scene. Main thread only.
class BattleTechLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static BattleTechLayer* create() { return eng::make<BattleTechLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Keeps where the layout put icon and name, then hides both.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The banner's steps (actions, autoreleased list), empty for
    /// technology type 0. The strips are made and placed off screen now.
    eng::List* showBattleTechEffect(BattleTech* tech);
    /// First step: icon and outlined name of the technology's type, at
    /// scale 0 on the side's half; both hidden when the type has no row.
    void resetBattleTech(BattleTech* tech);
    /// Icon, name and every strip fade out together in 0.1 s.
    eng::Action* fadeOutMe();
    /// Last step: icon and name hidden, the strips removed.
    void clearTech();

    /// Layout spots of icon and name (zero before loading).
    eng::Point getIconPos() const { return iconPos_; }
    eng::Point getTextPos() const { return textPos_; }

    eng::Node* _eyeNode = nullptr;
    eng::Sprite* _techIcon = nullptr;
    eng::TextLabel* _techText = nullptr;

private:
    eng::Point iconPos_;
    eng::Point textPos_;
};

using BattleTechLayerLoader = eng::LayerLoaderFor<BattleTechLayer>;
