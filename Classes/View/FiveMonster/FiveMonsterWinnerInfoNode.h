#pragma once
#include <array>
#include <string>

#include "View/FiveMonster/FiveRoundParts.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class FiveTeam;

/// One winner team of the first round in a block of the round-1 popup
/// ("fiveMonsterWinnerInfoNode.ccbi"): its title and up to five members
/// with names and heads. Reference-counted; owned by the block it is added
/// to.
class FiveMonsterWinnerInfoNode : public eng::Node, public eng::MemberAssigner {
public:
    /// The first and the second winner team.
    static constexpr int kFirst = 1;
    static constexpr int kSecond = 2;
    static constexpr int kSlots = FiveRoundParts::kMemberSlots;

    static FiveMonsterWinnerInfoNode* create() { return eng::make<FiveMonsterWinnerInfoNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The title of `kind` ("text_info_172", "text_info_173"; another kind
    /// keeps the layout's) and the team's first five members.
    void initWithFiveTeam(FiveTeam* team, int kind);

    // Layout members: children of this node, owned by it.
    eng::TextLabel* _titleLabel = nullptr;
    std::array<eng::TextLabel*, kSlots> _n{};
    std::array<eng::Sprite*, kSlots> _card{};
    std::array<eng::Node*, kSlots> _node{};
};

using FiveMonsterWinnerInfoNodeLoader = eng::NodeLoaderFor<FiveMonsterWinnerInfoNode>;
