#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class CardGroup;
class CardNode;

/// The slot board of the card-group screen ("cardGroupNode.ccbi"): the
/// faces of a group's cards on ten slot sprites (0-4 the upper row, 5-9 the
/// lower), the slots the role's level does not yet open marked "suo2.png",
/// the first of them with the level that opens it, and the totals of the
/// group's HP and attack. Reference-counted; owned by the screen's holder.
class CardGroupNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kRowSlots = 5;
    static constexpr int kFaceZ = 2;
    static constexpr float kUpperLabelY = 105;
    static constexpr float kLowerLabelY = 15;
    static constexpr float kLabelSize = 10;
    static constexpr const char* kLockFrame = "suo2.png";

    static CardGroupNode* create() { return eng::make<CardGroupNode>(); }
    bool init() { return eng::Node::init(); }

    /// Faces of the group's cards in order (battle values reset), totals,
    /// lock marks; a null group leaves the totals 0 and the board as it was.
    void showCardGroup(CardGroup* group);
    /// The usable slot under a world point, or -1 (none, or locked).
    int chooseCard(eng::Point world) const;
    /// The face at `index` of the card list, or null.
    CardNode* chooseCard(int index) const;
    /// Where slot `index`'s face stands (board space).
    eng::Point getTablePos(int index) const;
    /// The slots the role's level opens (at most 10).
    int usableSlots() const { return usableSlots_; }

    int getTotalHp() const { return totalHp_; }
    int getTotalAttack() const { return totalAttack_; }
    /// The faces, one per card of the group, in group order.
    eng::List* getCardNodeList() const { return cardNodeList_.get(); }
    eng::List* getLockSprites() const { return lockSprites_.get(); }
    eng::List* getLockLabels() const { return lockLabels_.get(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _tableCard[kSlotCount] = {};

private:
    void clearBoard();
    void markLockedSlots();

    int totalHp_ = 0;
    int totalAttack_ = 0;
    int usableSlots_ = 0;
    eng::Ref<eng::List> cardNodeList_;
    eng::Ref<eng::List> lockSprites_;
    eng::Ref<eng::List> lockLabels_;
};

using CardGroupNodeLoader = eng::NodeLoaderFor<CardGroupNode>;
