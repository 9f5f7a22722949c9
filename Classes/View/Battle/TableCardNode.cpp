/*
 * Keeps the cards played on the table in one ordered list and builds the actions that lay them
 * down, take them back and slide the row. A card gets a view from genTableCard, then
 * processCardPosInfo stores its target and appends it to the list, and putCardOnTableActionOnly
 * later animates it to that stored target. After a removal the reorder methods derive index and
 * target again from list positions. Sliding moves the whole row node, not the cards, and
 * calcTargetPos records which slots are then in view. The list is created in onNodeLoaded, so that
 * must run before cards are handled.
 */
#include "View/Battle/TableCardNode.h"

#include "View/Battle/BattleLayer.h"
#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

bool TableCardNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // Member names are built from the slot number, "_tableCard0" to "_tableCard14", so the
    // layout's numbering decides which marker stands for which slot.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string member = "_tableCard" + std::to_string(slot);
        if (bind(member.c_str(), _tableCard[static_cast<std::size_t>(slot)])) return true;
    }
    return false;
}

void TableCardNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    tableCardList_ = eng::List::create();
    minIndex_ = 0;
    maxIndex_ = kShownSlots - 1;
}

void TableCardNode::removeTableCardFromNode(CardNode* widget)
{
    if (widget == nullptr) return;
    widget->setTableNode(nullptr);
    widget->setVisible(false);
    widget->detach();
}

// For a view that leaves for good. removeTableCardFromNode alone keeps the list entry, so the card
// would still count as a slot and be written by readyTableCardData.
void TableCardNode::removeTableCardFromAll(CardNode* widget)
{
    if (widget == nullptr) return;
    // Detaching and leaving the list can each drop a reference; this one keeps the widget alive
    // until both are done.
    eng::Ref<CardNode> keep(widget);
    removeTableCardFromNode(widget);
    tableCardList_->removeFirst(widget);
}

namespace {
// The scale a table view is made at and flies back to the hand at.
constexpr float kTableViewScale = 0.8f;
// A reinforcement drops onto its slot from this size.
constexpr float kReinforceDropScale = 8.0f;
}  // namespace

// A negative index counts as slot 0, and a missing marker gives the zero point. With last = 14,
// index 16 lies two marker steps beyond the last marker.
eng::Point TableCardNode::slotPosition(int index) const
{
    const int last = kSlotCount - 1;
    const int slot = index < 0 ? 0 : index;
    const eng::Sprite* marker = _tableCard[static_cast<std::size_t>(slot < last ? slot : last)];
    if (marker == nullptr) return eng::Point();
    if (slot <= last) return marker->position();
    // The layout marks fifteen slots, but cards stay across turns and the
    // returns add more: the row goes on at the markers' own spacing.
    const eng::Sprite* before = _tableCard[static_cast<std::size_t>(last - 1)];
    const eng::Point step = before != nullptr ? marker->position() - before->position() : eng::Point();
    const float beyond = static_cast<float>(slot - last);
    return eng::Point(marker->position().x + step.x * beyond, marker->position().y + step.y * beyond);
}

// Converts by way of world coordinates, because the hand and the row hang under different nodes.
// Without a source node or a parent the point comes back unchanged.
eng::Point TableCardNode::inParentSpace(const eng::Node* from, eng::Point local) const
{
    if (from == nullptr || parent() == nullptr) return local;
    return parent()->worldToLocal(from->localToWorld(local));
}

CardNode* TableCardNode::genTableCard(Card* card, bool next)
{
    if (card == nullptr) return nullptr;
    auto* widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    if (widget == nullptr) return nullptr;
    widget->initWithDataTable(card);
    widget->setScale(kTableViewScale);
    widget->setTableNode(this);
    // A view made as `next` leaves the current table view in place until putCardOnTableActionOnly
    // promotes it.
    if (next) {
        card->setTableCardNext(widget);
    } else {
        card->setTableCard(widget);
    }
    return widget;
}

// Reads the table index stored on the last card, not the list size, so the answer follows what the
// last registration or reorder wrote there.
eng::Point TableCardNode::getEmptyPos() const
{
    auto* last = dynamic_cast<CardNode*>(tableCardList_->back());
    return slotPosition(last != nullptr ? last->getTableIndex() + 1 : 0);
}

void TableCardNode::processCardPosInfo(Card* card)
{
    if (card == nullptr) return;
    CardNode* widget =
        cardViewOf(card->getTableCardNext() != nullptr ? card->getTableCardNext() : card->getTableCard());
    if (widget == nullptr) return;
    widget->setVisible(false);
    // Must come before the push: getEmptyPos looks at the last list entry, which would otherwise
    // be this widget itself. The stored target is what the lay-down reads later.
    widget->setTargetPos(getEmptyPos());
    tableCardList_->push(widget);
    widget->setTableIndex(static_cast<int>(tableCardList_->size()) - 1);
}

eng::Action* TableCardNode::putCardOnTableActionOnly(Card* card, eng::Point from, bool moveTable)
{
    if (card == nullptr) return nullptr;
    // A waiting next view becomes the current one here, so processCardPosInfo must have registered
    // that same view beforehand for its target to be valid.
    if (CardWidget* next = card->getTableCardNext()) {
        card->setTableCard(next);
        card->setTableCardNext(nullptr);
    }
    CardNode* widget = cardViewOf(card->getTableCard());
    if (widget == nullptr) return nullptr;
    widget->setVisible(true);
    widget->setPosition(from);
    const eng::Point target = widget->getTargetPos();
    eng::Action* layDown = nullptr;
    // An own card flies from `from` while growing to full size. Other cards ignore `from`: they
    // start on their slot at eight times the size and shrink to 1.
    if (card->getCardType() == Card::kOwnCard) {
        layDown =
            eng::Parallel::create({eng::MoveTo::create(kMoveSeconds, target), eng::ScaleTo::create(kMoveSeconds, 1)});
    } else {
        widget->setPosition(target);
        widget->setScale(kReinforceDropScale);
        layDown = eng::ScaleTo::create(kMoveSeconds, 1);
    }
    // Aims the lay-down at the widget, since the caller may run the result on another node, as
    // putCardOnTable does with the row.
    eng::Action* aimed = eng::OnTarget::create(widget, layDown);
    if (!moveTable || battleLayer_ == nullptr) return aimed;
    return eng::Parallel::create({aimed, battleLayer_->moveTable(widget->getTableIndex())});
}

eng::Action* TableCardNode::putCardOnTableActionFromPos(Card* card, eng::Point from, bool moveTable)
{
    CardNode* widget = genTableCard(card, false);
    if (widget == nullptr) return nullptr;
    widget->setPosition(from);
    add(widget);
    // Registration has to precede the lay-down, which reads the target position set here.
    processCardPosInfo(card);
    return putCardOnTableActionOnly(card, from, moveTable);
}

eng::Action* TableCardNode::putCardOnTableAction(Card* card, bool moveTable)
{
    if (card == nullptr) return nullptr;
    // Stays at the zero point for a card that is not an own card or has no hand view.
    eng::Point from;
    CardNode* hand = cardViewOf(card->getHandCard());
    if (card->getCardType() == Card::kOwnCard && hand != nullptr)
        from = inParentSpace(hand->parent(), hand->position());
    return putCardOnTableActionFromPos(card, from, moveTable);
}

float TableCardNode::putCardOnTable(Card* card, bool moveTable)
{
    // Without an action the result is 0, so a caller that waits for the returned seconds does not
    // wait.
    eng::Action* action = putCardOnTableAction(card, moveTable);
    if (action == nullptr) return 0;
    run(action);
    return action->duration();
}

void TableCardNode::putCardOnTableNoAction(Card* card)
{
    CardNode* widget = genTableCard(card, false);
    if (widget == nullptr) return;
    add(widget);
    processCardPosInfo(card);
    // Does at once what the lay-down would reach over time. Registration hides the widget and
    // genTableCard leaves it at 0.8, so both must be undone here; clickCard accepts only scale 1.
    widget->setPosition(widget->getTargetPos());
    widget->setScale(1);
    widget->setVisible(true);
}

eng::Action* TableCardNode::putCardOffTable(Card* card)
{
    CardNode* widget = card != nullptr ? cardViewOf(card->getTableCard()) : nullptr;
    if (widget == nullptr) return nullptr;
    CardNode* hand = cardViewOf(card->getHandCard());
    // Without a hand view the target is the widget's present place, so it just shrinks where it
    // lies.
    const eng::Point target =
        hand != nullptr ? inParentSpace(hand->parent(), hand->getHandInitPos()) : widget->position();
    eng::Ref<CardNode> keep(widget);
    // Leaves the list while the action is still being built, so that the reorder and the count
    // below already leave this card out.
    tableCardList_->removeFirst(widget);
    eng::List* steps = eng::List::create();
    steps->push(eng::Parallel::create(
        {eng::MoveTo::create(kMoveSeconds, target), eng::ScaleTo::create(kMoveSeconds, kTableViewScale)}));
    // Targets and indexes of the chosen cards change now, but their moves start only after the
    // flight back has ended, as the next step of the sequence.
    eng::List* gapMoves = reorderTableCard4Choose();
    if (!gapMoves->empty()) steps->push(eng::Parallel::create(gapMoves));
    // Comes last, because hiding and detaching the widget earlier would cut the flight short.
    steps->push(eng::CallFunc::create([this, widget] { removeTableCardFromNode(widget); }));
    eng::Action* flyBack = eng::OnTarget::create(widget, eng::Sequence::create(steps));
    if (battleLayer_ == nullptr) return flyBack;
    const int left = static_cast<int>(tableCardList_->size());
    // The index of the last remaining card: 5 when six are left, -1 when the row is empty.
    return eng::Parallel::create({flyBack, battleLayer_->moveTable(left - 1)});
}

eng::List* TableCardNode::reorderTableCard4Choose()
{
    eng::List* moves = eng::List::create();
    for (std::size_t index = 0; index < tableCardList_->size(); ++index) {
        auto* widget = tableCardList_->at<CardNode>(index);
        Card* card = widget != nullptr ? widget->getCard() : nullptr;
        // Only cards chosen this turn move up; cards with another status keep their place, index
        // and target.
        if (card == nullptr || card->getStatus() != Card::kChosen) continue;
        const eng::Point slot = slotPosition(static_cast<int>(index));
        widget->setTargetPos(slot);
        widget->setTableIndex(static_cast<int>(index));
        // Each move is aimed at its own card, since the sequence it joins in putCardOffTable is
        // aimed at the card flying back.
        moves->push(eng::OnTarget::create(widget, eng::MoveTo::create(kMoveSeconds, slot)));
    }
    return moves;
}

float TableCardNode::reorderTableCard()
{
    bool moved = false;
    for (std::size_t index = 0; index < tableCardList_->size(); ++index) {
        auto* widget = tableCardList_->at<CardNode>(index);
        if (widget == nullptr) continue;
        const eng::Point slot = slotPosition(static_cast<int>(index));
        // Only cards out of place get a move, and a single one makes the result 0.2. Index and
        // target are rewritten for the others too, so later registrations start from correct
        // values.
        if (!(widget->position() == slot)) {
            widget->run(eng::MoveTo::create(kMoveSeconds, slot));
            moved = true;
        }
        widget->setTableIndex(static_cast<int>(index));
        widget->setTargetPos(slot);
    }
    return moved ? kMoveSeconds : 0;
}

eng::Point TableCardNode::calcTargetPos(int index)
{
    // The window moves only as far as needed to make `index` its last slot: index 4 or less gives
    // slots 0 to 4, while index 7 gives first = 3, slots 3 to 7 and a row position of -192.
    const int first = index >= kShownSlots ? index - (kShownSlots - 1) : 0;
    minIndex_ = first;
    maxIndex_ = first + kShownSlots - 1;
    for (std::size_t slot = 0; slot < tableCardList_->size(); ++slot) {
        auto* widget = tableCardList_->at<CardNode>(slot);
        const int at = static_cast<int>(slot);
        if (widget != nullptr) widget->setIsShow(at >= minIndex_ && at <= maxIndex_);
    }
    return eng::Point(-kSlotWidth * static_cast<float>(first), 0);
}

// The shown window and the cards' isShow flags change when this action is built, before the slide
// runs.
eng::Action* TableCardNode::getMoveTargetAction(int index)
{
    return eng::OnTarget::create(this, eng::MoveTo::create(kMoveSeconds, calcTargetPos(index)));
}

float TableCardNode::posTable(int index)
{
    // Called before the comparison on purpose: the window and the flags are refreshed even when
    // the row need not slide.
    const eng::Point target = calcTargetPos(index);
    if (position() == target) return 0;
    run(eng::MoveTo::create(kMoveSeconds, target));
    return kMoveSeconds;
}

void TableCardNode::readyTableCardData(std::string& body) const
{
    ParseUtil::writeShort(body, static_cast<short>(tableCardList_->size()));
    for (eng::Object* entry : *tableCardList_) {
        Card* card = static_cast<CardNode*>(entry)->getCard();
        // A view without a card still writes an empty string, so the number of strings matches the
        // count written first.
        ParseUtil::writeString(body, card != nullptr ? TextValue::of(card->getPlayerCardId()) : std::string());
    }
}

CardNode* TableCardNode::clickCard(eng::Point world) const
{
    const eng::Point local = worldToLocal(world);
    for (eng::Object* entry : *tableCardList_) {
        auto* widget = static_cast<CardNode*>(entry);
        // The exact test for scale 1 leaves out cards still growing from 0.8 or dropping from 8.
        // Where two cards overlap, the one earlier in the list wins.
        if (widget->scale() == 1.0f && widget->rectInParent().contains(local)) return widget;
    }
    return nullptr;
}
