/*
 * Draws one card as a table row and tells whether a touch fell beside its head. The layout binds
 * the sprites and labels first; after that `initWithCard` may be called again and again for
 * different cards as the cell is reused. Each fill therefore clears the slots, then refreshes the
 * name, head and lock mark and passes the worn pieces to `addEquip`. The card and pieces are kept
 * as plain pointers, valid only while their owners hold them.
 */
#include "View/Prop/PropCardUnitNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

// The children a slot gets for its piece, so that a refill finds them.
constexpr int kSlotPartTag = 77;
constexpr float kSlotPartScale = 0.5f;

}  // namespace

bool PropCardUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bg", _bg) || bind("_nameLabel", _nameLabel) || bind("_selected", _selected) ||
           bind("_prop1", _prop1) || bind("_prop2", _prop2) || bind("_prop3", _prop3) || bind("_prop4", _prop4) ||
           bind("_headPlaceholder", _headPlaceholder) || bind("_lockIcon", _lockIcon);
}

// The single place that decides which slot numbers exist; null for anything outside 1 to 4 is what
// lets `addEquip` ignore such pieces.
eng::Sprite* PropCardUnitNode::slotSprite(int slot) const
{
    switch (slot) {
        case 1:
            return _prop1;
        case 2:
            return _prop2;
        case 3:
            return _prop3;
        case 4:
            return _prop4;
        default:
            return nullptr;
    }
}

Equip* PropCardUnitNode::slotPiece(int slot) const
{
    if (slot < 1 || slot > kSlotCount) return nullptr;
    // Slots count from 1 and the array from 0, so slot 4 is read at index 3.
    return pieces_[static_cast<std::size_t>(slot - 1)];
}

void PropCardUnitNode::emptySlots()
{
    pieces_ = {};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        eng::Sprite* sprite = slotSprite(slot);
        // A slot can hold two children under the same tag, the picture and the frame, hence the
        // loop that detaches until none is found.
        if (sprite == nullptr) continue;
        while (eng::Node* old = sprite->childByTag(kSlotPartTag)) old->detach();
    }
}

void PropCardUnitNode::showHead(Card* card)
{
    if (_headPlaceholder == nullptr) return;
    // A head still in its placeholder is only refilled, which spares reading the layout again for
    // each reuse of the row.
    if (head_ != nullptr && head_->parent() == _headPlaceholder) {
        head_->initWithCard(card);
        return;
    }
    _headPlaceholder->removeAll();
    head_ = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    if (head_ == nullptr) {
        eng::log("PropCardUnitNode: cardHeadNode.ccbi could not be read; the row has no head");
        return;
    }
    head_->initWithCard(card);
    _headPlaceholder->add(head_);
}

bool PropCardUnitNode::initWithCard(Card* card)
{
    theCard_ = card;
    // The mark is cleared on every fill, so a caller that wants it must show it after this call.
    ScreenText::show(_selected, false);
    emptySlots();
    if (card == nullptr) return true;
    const CardData* data = card->getCardData();
    if (auto* label = dynamic_cast<eng::Label*>(_nameLabel))
        label->setText(data != nullptr ? TextValue::of(data->getName()) : std::string());
    showHead(card);
    ScreenText::show(_lockIcon, card->getIsLock());
    if (eng::List* worn = card->getEquipList()) {
        for (eng::Object* object : *worn) {
            auto* piece = dynamic_cast<Equip*>(object);
            // Without its data a piece has no type and so no slot. If two worn pieces share a
            // type, the later one takes the slot.
            if (piece == nullptr || piece->getEquipData() == nullptr) continue;
            addEquip(piece->getEquipData()->getEquipType(), piece);
        }
    }
    return true;
}

void PropCardUnitNode::addEquip(int slot, Equip* piece)
{
    eng::Sprite* sprite = slotSprite(slot);
    if (sprite == nullptr || piece == nullptr) return;
    while (eng::Node* old = sprite->childByTag(kSlotPartTag)) old->detach();
    // The index is in range here because `slotSprite` has already refused any slot outside 1 to 4.
    pieces_[static_cast<std::size_t>(slot - 1)] = piece;
    eng::Sprite* picture = eng::Sprite::create();
    (void)PictureUtil::showImage(picture, "equip_" + std::to_string(piece->getEquipId()) + ".png");
    eng::Sprite* frame = eng::Sprite::create();
    (void)PictureUtil::showFrame(frame, "equipUI3.png");
    // The picture goes in first and the frame second at the same depth, so the frame is drawn on
    // top. Both carry the slot tag, by which the next fill finds and removes them.
    for (eng::Sprite* part : {picture, frame}) {
        part->setPosition(0, 0);
        part->setScale(kSlotPartScale);
        sprite->add(part, 0, kSlotPartTag);
    }
}

bool PropCardUnitNode::isClickBar(eng::Point touch) const
{
    const eng::Node* head = head_;
    // Without a head there is nothing to tap beside, so the whole row counts as the bar.
    if (head == nullptr || head->parent() == nullptr) return true;
    // The head's right edge, taking its position as its centre: at x 30 with a width of 50 the
    // edge is 55. It is in the parent's space, so it is converted before being compared with the
    // world-space touch.
    const eng::Point edge(head->position().x + head->contentSize().width / 2, head->position().y);
    return touch.x > head->parent()->localToWorld(edge).x;
}
