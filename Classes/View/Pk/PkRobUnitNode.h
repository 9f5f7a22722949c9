#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class Friend;

/// A row of the robbing screen ("pkRobUnitNode.ccbi", 320 x 55): the
/// target's name, level, rank and card head, with a coin and a chip mark
/// for what the target holds. Its layout's texts show as they are.
/// Reference-counted; owned by its table cell.
class PkRobUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    static PkRobUnitNode* create() { return eng::make<PkRobUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `target`: "Lv.%d", the rank text, the head picture when it
    /// exists, the coin and chip marks only for what it holds. True;
    /// nothing changes for no target.
    bool initWithFriend(Friend* target);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual void setNameLabel(eng::TextLabel* value) { _nameLabel = value; }
    virtual eng::TextLabel* getLevelLabel() const { return _levelLabel; }
    virtual void setLevelLabel(eng::TextLabel* value) { _levelLabel = value; }
    virtual eng::TextLabel* getRankLabel() const { return _rankLabel; }
    virtual void setRankLabel(eng::TextLabel* value) { _rankLabel = value; }
    virtual eng::Sprite* getCardAvatar() const { return _cardAvatar; }
    virtual void setCardAvatar(eng::Sprite* value) { _cardAvatar = value; }
    virtual eng::Sprite* getCoin() const { return _coin; }
    virtual void setCoin(eng::Sprite* value) { _coin = value; }
    virtual eng::Sprite* getChip() const { return _chip; }
    virtual void setChip(eng::Sprite* value) { _chip = value; }

    // Layout members: children of this row, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _rankLabel = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _coin = nullptr;
    eng::Sprite* _chip = nullptr;
};

using PkRobUnitNodeLoader = eng::NodeLoaderFor<PkRobUnitNode>;
