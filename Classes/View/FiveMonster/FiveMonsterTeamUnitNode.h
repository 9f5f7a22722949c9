#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class FiveTeam;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// A row of the tournament's team lists ("fiveMonsterTeamUnitNode.ccbi",
/// 320 x 55): the team's head picture with its evolve mark, its level, name,
/// description and members of five. The team's join key is never shown.
/// Reference-counted; owned by its table cell.
class FiveMonsterTeamUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kTeamSize = 5;

    static FiveMonsterTeamUnitNode* create() { return eng::make<FiveMonsterTeamUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `team`; a head picture that does not exist leaves the avatar as
    /// the layout has it. Nothing changes for no team.
    void initWithTeam(FiveTeam* team);

    /// Localises the layout's texts.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    // Layout members: children of this row, owned by it.
    eng::Sprite* _cardAvatar = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _cntLabel = nullptr;
};

using FiveMonsterTeamUnitNodeLoader = eng::NodeLoaderFor<FiveMonsterTeamUnitNode>;
