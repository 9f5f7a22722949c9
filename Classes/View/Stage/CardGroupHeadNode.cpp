/*
 * Turns the role's card group into ten placed slots once the layout is read. The slot sprites must
 * be bound through onAssignCCBMemberVariable first, because onNodeLoaded takes their positions to
 * place a head or a ground in each slot and a lock from the level's limit onward. The new nodes
 * become children of this node, while slots_ keeps plain pointers to them for the three query
 * methods.
 */
#include "View/Stage/CardGroupHeadNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/PictureUtil.h"

namespace {
constexpr const char* kSlotNames[CardGroupHeadNode::kSlots] = {"_cardHead0", "_cardHead1", "_cardHead2", "_cardHead3",
                                                               "_cardHead4", "_cardHead5", "_cardHead6", "_cardHead7",
                                                               "_cardHead8", "_cardHead9"};
constexpr const char* kEmptySlot = "100100di.png";
constexpr const char* kLock = "lock.png";
// Heads and grounds sit under the layout's slot sprites, the lock above.
constexpr int kUnderZ = -1;
constexpr int kLockZ = 1;

/// How many slots the role's level opens; all of them when the level has
/// no configuration row.
int openSlots(const Player* role)
{
    const LevelExpData* row = ConfigDataModel::shareConfigDataModel()->getLevelExpData(role->getLevel());
    if (row == nullptr) {
        eng::log("CardGroupHeadNode: level %d has no configuration row; no slot is locked", role->getLevel());
        return CardGroupHeadNode::kSlots;
    }
    // Passed on unclamped: the caller raises a negative value to 0, and with 10 or more its lock
    // loop makes no pass.
    return row->getCardInGroup();
}
}  // namespace

bool CardGroupHeadNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // Array place i takes the node named kSlotNames[i], so the order of that table decides where
    // on the screen a slot index lies.
    for (int i = 0; i < kSlots; ++i) {
        if (bind(kSlotNames[i], _cardHead[static_cast<std::size_t>(i)])) return true;
    }
    return false;
}

// Places a new sprite where the layout's slot sprite sits and stores it in `into`, a field of
// slots_. The result of loading the picture is dropped, so the slot counts as empty or locked
// whatever that call reports. Without a bound slot sprite the new one keeps its default position.
void CardGroupHeadNode::addPicture(int slot, const char* picture, int z, eng::Sprite*& into)
{
    eng::Sprite* sprite = eng::Sprite::create();
    (void)PictureUtil::showImageOrFrame(sprite, picture);
    if (eng::Sprite* place = _cardHead[static_cast<std::size_t>(slot)]) sprite->setPosition(place->position());
    add(sprite, z);
    into = sprite;
}

void CardGroupHeadNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Cleared before the role is checked, so without a role the queries answer null and false for
    // each slot.
    slots_ = {};
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (role == nullptr) {
        eng::log("CardGroupHeadNode: no role; the card group shows no slots");
        return;
    }
    CardGroup* group = role->getCardGroup();
    eng::List* cards = group != nullptr ? group->getCardList() : nullptr;
    int filled = 0;
    if (cards != nullptr) {
        for (eng::Object* o : *cards) {
            if (filled == kSlots) break;
            auto* card = dynamic_cast<Card*>(o);
            auto* head = card != nullptr ? eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi") : nullptr;
            // An entry that is no card, or whose head cannot be read, uses up no slot: `filled`
            // stays and the next card moves up, leaving no gap.
            if (head == nullptr) continue;
            head->initWithCard(card);
            if (eng::Sprite* place = _cardHead[static_cast<std::size_t>(filled)]) head->setPosition(place->position());
            add(head, kUnderZ);
            slots_[static_cast<std::size_t>(filled)].head = head;
            ++filled;
        }
    }
    for (int i = filled; i < kSlots; ++i) addPicture(i, kEmptySlot, kUnderZ, slots_[static_cast<std::size_t>(i)].empty);
    // Locks follow the level, not the cards. With 4 cards and 6 open slots, heads fill 0 to 3,
    // grounds 4 to 9, and locks lie on 6 to 9; with 8 cards, slots 6 and 7 show a head under a
    // lock.
    for (int i = std::max(0, openSlots(role)); i < kSlots; ++i)
        addPicture(i, kLock, kLockZ, slots_[static_cast<std::size_t>(i)].lock);
}

CardHeadNode* CardGroupHeadNode::cardHeadAt(int slot) const
{
    return slot >= 0 && slot < kSlots ? slots_[static_cast<std::size_t>(slot)].head : nullptr;
}

bool CardGroupHeadNode::isEmptyAt(int slot) const
{
    return slot >= 0 && slot < kSlots && slots_[static_cast<std::size_t>(slot)].empty != nullptr;
}

bool CardGroupHeadNode::isLockedAt(int slot) const
{
    return slot >= 0 && slot < kSlots && slots_[static_cast<std::size_t>(slot)].lock != nullptr;
}
