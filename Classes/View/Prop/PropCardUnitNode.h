#pragma once
#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class Card;
class CardHeadNode;
class Equip;
namespace eng {
class Sprite;
}

/// The card row of the equipment card list ("propCardUnitNode.ccbi",
/// 320 x 55): the card's head, name and lock mark and its four equipment
/// slots, one per equipment type (weapon, armour, treasure, mount). The
/// card is a plain reference: the list that fills the row keeps it alive.
/// Reference-counted; owned by its table cell.
class PropCardUnitNode : public eng::Node, public eng::MemberAssigner {
public:
    /// Equipment slots, one for each of the types 1 to 4.
    static constexpr int kSlotCount = 4;

    static PropCardUnitNode* create() { return eng::make<PropCardUnitNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Fills the row from the card: name, head, lock mark, and each worn
    /// piece of type 1 to 4 in its slot (others are not shown); hides the
    /// selection mark. Always true.
    bool initWithCard(Card* card);
    /// Shows `piece` in slot `slot` (1 to 4; any other slot is ignored).
    void addEquip(int slot, Equip* piece);
    /// The touch began right of the card head (in world space).
    bool isClickBar(eng::Point touch) const;

    Card* getTheCard() const { return theCard_; }
    eng::Sprite* getSelected() const { return _selected; }
    eng::Sprite* getIockIcon() const { return _lockIcon; }
    /// The pieces the slots show, by type from 1 (null for an empty slot).
    Equip* slotPiece(int slot) const;

    eng::Sprite* _bg = nullptr;
    eng::Node* _nameLabel = nullptr;
    eng::Sprite* _selected = nullptr;
    eng::Sprite* _prop1 = nullptr;
    eng::Sprite* _prop2 = nullptr;
    eng::Sprite* _prop3 = nullptr;
    eng::Sprite* _prop4 = nullptr;
    eng::Node* _headPlaceholder = nullptr;
    eng::Sprite* _lockIcon = nullptr;

private:
    eng::Sprite* slotSprite(int slot) const;
    void emptySlots();
    void showHead(Card* card);

    Card* theCard_ = nullptr;
    CardHeadNode* head_ = nullptr;
    std::array<Equip*, kSlotCount> pieces_{};
};

using PropCardUnitNodeLoader = eng::NodeLoaderFor<PropCardUnitNode>;
