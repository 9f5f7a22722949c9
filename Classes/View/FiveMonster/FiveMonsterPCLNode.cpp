/*
 * Fills one member row from a Fives entry: the layout loader first binds the slots and labels,
 * then initWithFives writes the name and bonus and hands the card list to showCards. showCards is
 * static and takes its slots as an argument, so it uses nothing of the row itself.
 */
#include "View/FiveMonster/FiveMonsterPCLNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/Five/Fives.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool FiveMonsterPCLNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // Layout names count from 1 and the array from 0: "_node3" lands in _node[2].
    for (int k = 0; k < kSlots; ++k) {
        if (bind(("_node" + std::to_string(k + 1)).c_str(), _node[k])) return true;
    }
    return bind("_nameLabel", _nameLabel) || bind("_addLabel", _addLabel);
}

void FiveMonsterPCLNode::initWithFives(Fives* member)
{
    if (member == nullptr) return;
    ScreenText::setText(_nameLabel, TextValue::of(member->getName()));
    ScreenText::setText(_addLabel, eng::formatString("(+%d)", member->getEncourage()));
    showCards(member->getCardList(), _node, kHeadPriority);
}

void FiveMonsterPCLNode::showCards(eng::List* cards, const std::array<eng::Node*, kSlots>& slots, int priority)
{
    if (cards == nullptr) return;
    // The smaller count wins: eight cards fill five slots, while two cards leave the last three
    // slots untouched.
    const std::size_t shown = cards->size() < slots.size() ? cards->size() : slots.size();
    for (std::size_t k = 0; k < shown; ++k) {
        eng::Node* slot = slots[k];
        auto* card = cards->at<Card>(k);
        if (slot == nullptr || card == nullptr) continue;
        auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
        if (head == nullptr || !head->initWithCard(card, CardHeadNode::kTapCardDetail, priority)) {
            eng::log("FiveMonsterPCLNode: a card head could not be shown");
            continue;
        }
        // Emptied only once the new head is ready, so a failed head leaves the slot's old content
        // standing.
        slot->removeAll();
        slot->add(head);
    }
}
