#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class ArenaRank;

/// One row of the arena charts ("arenaChartsUnitNode.ccbi", 320 x 55): the
/// player's head, name, level, rank and score. Reference-counted; owned by
/// its table cell.
class ArenaChartsUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static constexpr const char* kLayout = "arenaChartsUnitNode.ccbi";

    static ArenaChartsUnitNode* create() { return eng::make<ArenaChartsUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `rank`; the head keeps its picture when the rank's is missing.
    /// Nothing changes for no rank.
    void initWithRank(ArenaRank* rank);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _cardAvatar = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _rankValueLabel = nullptr;
    eng::TextLabel* _scoreValueLabel = nullptr;
};

using ArenaChartsUnitNodeLoader = eng::NodeLoaderFor<ArenaChartsUnitNode>;
