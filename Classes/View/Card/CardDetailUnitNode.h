#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng
class CardSkillData;

/// One row of the card detail popup's skill list ("cardDetailUnitNode.ccbi"):
/// the skill's name, with its opening level when the card has not reached
/// it, and its description on a background alternating by row.
/// Reference-counted; owned by its table cell.
class CardDetailUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static CardDetailUnitNode* create() { return eng::make<CardDetailUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Fills row `row` for `link` on a card of `cardLevel`; a null link or
    /// a link without its skill row leaves the labels empty.
    void showSkill(CardSkillData* link, int cardLevel, int row);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _bg = nullptr;
    eng::TextLabel* _skillNameLabel = nullptr;
    eng::TextLabel* _skillDescLabel = nullptr;
};

using CardDetailUnitNodeLoader = eng::NodeLoaderFor<CardDetailUnitNode>;
