#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class Action;
class Sprite;
class TextLabel;
}  // namespace eng
class SkillData;

/// The banners over the battle scene ("battleFlyNameLayer.ccbi"): a
/// skill's name, the slide that announces the next turn, and the blade
/// over a player's hit-point bar. It runs nothing itself: each show
/// operation returns an action for the playback's turn sequence, and each
/// banner resets its own nodes when it starts. Reference-counted; owned by
/// the battle scene. Main thread only.
class BattleFlyNameLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static BattleFlyNameLayer* create() { return eng::make<BattleFlyNameLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Keeps where the layout put the turn banner.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The 0.9 s banner of `skill`'s name; null (logged) without a skill.
    eng::Action* showSkillName(SkillData* skill);
    /// The turn banner aimed at `_turnOverNode`: side -1 after the own
    /// turn, 1 after the opponent's (which also brings up the battle
    /// screen's turn tip unless the server ended the battle).
    eng::Action* showTurnOver(int side);
    /// The blade over the own bar (side 1) or the opponent's (any other
    /// side), in the column of table slot `slotIndex` (5 columns).
    eng::Action* showBlade4Hero(int side, int slotIndex);

    /// First step of the skill banner: the name outlined, both nodes at scale 0.
    void resetSkillName(SkillData* skill);
    /// First step of the turn banner: its text and colour for `side`, back at its layout spot.
    void restoreTurnOver(int side);
    /// First step of the blade: shown over column min(`slotIndex`, 4).
    void resetBlade4Hero(eng::Sprite* blade, int slotIndex);
    /// Last step of the blade: hidden.
    void finishBlade4Hero(eng::Sprite* blade);

    /// Where the layout put `_turnOverNode` (zero before loading).
    eng::Point getTurnOverPos() const { return turnOverPos_; }

    eng::Node* _skillEffectNode = nullptr;
    eng::TextLabel* _skillNameLabel = nullptr;
    eng::Sprite* _skillBg = nullptr;
    eng::Node* _turnOverNode = nullptr;
    eng::TextLabel* _turnOverLabel = nullptr;
    eng::Sprite* _downHpEffect = nullptr;
    eng::Sprite* _upHpEffect = nullptr;

private:
    eng::Point turnOverPos_;
};

using BattleFlyNameLayerLoader = eng::LayerLoaderFor<BattleFlyNameLayer>;
