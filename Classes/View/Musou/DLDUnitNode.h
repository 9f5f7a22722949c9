#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class DldInfo;

/// A row of the DLD list ("dLDUnitNode.ccbi", 320 x 55): the entry's name,
/// description, cost and level, one to five stars for its rank, and its head
/// picture with the evolve mark of its monster. Reference-counted; owned by
/// its table cell.
class DLDUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static constexpr int kStars = 5;

    static DLDUnitNode* create() { return eng::make<DLDUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `entry`; a head picture that does not exist leaves the avatar
    /// as the layout has it. Nothing changes for no entry.
    void initWithDLDInfo(DldInfo* entry);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Star `n` (1 to 5) of the layout, or null.
    eng::Sprite* star(int n) const;

    // Layout members: children of this row, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _costLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _star4 = nullptr;
    eng::Sprite* _star5 = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
};

using DLDUnitNodeLoader = eng::NodeLoaderFor<DLDUnitNode>;
