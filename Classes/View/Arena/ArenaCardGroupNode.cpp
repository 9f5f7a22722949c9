/*
 * Lays out a team of cards as widgets over the frames that the layout supplies. showCards removes
 * the earlier widgets, then reads, fills and places a new one per card, taking both its index and
 * its frame from the current length of cardNodeList_. The frames therefore have to be bound before
 * cards are shown. A touch is resolved in two steps, from world point to slot and from slot to
 * widget.
 */
#include "View/Arena/ArenaCardGroupNode.h"

#include <algorithm>

#include "View/Card/CardNode.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/Card.h"

namespace {
constexpr const char* kCardLayout = "cardNode.ccbi";
}  // namespace

bool ArenaCardGroupNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    for (int k = 0; k < kSlotCount; ++k) {
        // Slot names run from "_tableCard0" to "_tableCard9".
        const std::string member = "_tableCard" + std::to_string(k);
        if (bind(member.c_str(), _tableCard[k])) return true;
    }
    return false;
}

void ArenaCardGroupNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    cardNodeList_->clear();
}

void ArenaCardGroupNode::showCardGroup(ArenaCardGroup* group)
{
    showCards(group != nullptr ? group->getCardList() : nullptr);
}

void ArenaCardGroupNode::showCards(eng::List* cards)
{
    // The widgets are detached first, since clearing the list alone would leave them standing in
    // the strip.
    for (eng::Object* entry : *cardNodeList_) static_cast<CardNode*>(entry)->detach(true);
    cardNodeList_->clear();
    if (cards == nullptr) return;
    // A server answer may name more cards than the strip has slots; the
    // cards past the tenth have nowhere to stand and stay off the strip.
    const std::size_t shown = std::min<std::size_t>(cards->size(), kSlotCount);
    for (std::size_t k = 0; k < shown; ++k) {
        auto* card = cards->at<Card>(k);
        // A null entry takes up no frame: for A, null, B the widget of B gets index 1 and stands
        // on the second frame.
        if (card == nullptr) continue;
        auto* widget = eng::LayoutReader().readAs<CardNode>(kCardLayout);
        if (widget == nullptr) {
            eng::log("ArenaCardGroupNode: %s could not be read; the strip shows no cards", kCardLayout);
            return;
        }
        card->resetBattleData();
        (void)widget->initWithDataTable(card);
        widget->setTableIndex(static_cast<int>(cardNodeList_->size()));
        onCardShown(widget);
        widget->setPosition(getTablePos(static_cast<int>(cardNodeList_->size())));
        add(widget, kCardZ);
        cardNodeList_->push(widget);
    }
}

int ArenaCardGroupNode::chooseCard(eng::Point world) const
{
    // The frames' rectangles are in strip space, so the point is converted before the test.
    const eng::Point local = worldToLocal(world);
    for (int k = 0; k < kSlotCount; ++k) {
        if (_tableCard[k] != nullptr && _tableCard[k]->rectInParent().contains(local)) return k;
    }
    return -1;
}

CardNode* ArenaCardGroupNode::chooseCard(int index) const
{
    // The -1 of the other overload can be passed straight in; cast to an unsigned index it would
    // become a huge number.
    if (index < 0) return nullptr;
    return cardNodeList_->at<CardNode>(static_cast<std::size_t>(index));
}

eng::Point ArenaCardGroupNode::getTablePos(int index) const
{
    if (index < 0 || index >= kSlotCount || _tableCard[index] == nullptr) return eng::Point();
    return _tableCard[index]->position();
}
