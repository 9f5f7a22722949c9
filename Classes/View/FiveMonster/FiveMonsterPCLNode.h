#pragma once
#include <array>
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class Fives;

namespace eng {
class List;
class TextLabel;
}  // namespace eng

/// One member row of the team-info popup ("fiveMonsterPCLNode.ccbi"): the
/// member's name, encourage bonus and the heads of up to five of its cards
/// (a tap opens the card's detail). Reference-counted; owned by the popup's
/// member slot.
class FiveMonsterPCLNode : public eng::Node, public eng::MemberAssigner {
public:
    static constexpr int kSlots = 5;
    /// Over the popup's own touch handler and menu.
    static constexpr int kHeadPriority = -144;

    static FiveMonsterPCLNode* create() { return eng::make<FiveMonsterPCLNode>(); }
    bool init() { return eng::Node::init(); }

    /// Name, "(+n)" of the encourage bonus, the first five cards' heads.
    void initWithFives(Fives* member);
    /// The heads of the first cards of `cards`, one per slot: each slot used
    /// is emptied first; cards past the slots are not shown.
    static void showCards(eng::List* cards, const std::array<eng::Node*, kSlots>& slots, int priority);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _addLabel = nullptr;
    std::array<eng::Node*, kSlots> _node{};
};

using FiveMonsterPCLNodeLoader = eng::NodeLoaderFor<FiveMonsterPCLNode>;
