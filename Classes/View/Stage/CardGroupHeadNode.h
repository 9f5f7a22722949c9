#pragma once
#include <algorithm>
#include <array>
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}
class CardHeadNode;

/// The role's current card group as a row of ten heads
/// ("cardGroupHeadNode.ccbi"), on the battle-ready screen: slot i shows the
/// head of card i of the group, an empty ground where the group has no
/// card, and a lock over every slot the role's level does not open yet. It
/// fills itself when its layout is read. Reference-counted; owned by its
/// parent.
class CardGroupHeadNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kSlots = 10;

    static CardGroupHeadNode* create() { return eng::make<CardGroupHeadNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Fills the slots from the role's current card group and level.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The card head in `slot`, or null for an empty slot.
    CardHeadNode* cardHeadAt(int slot) const;
    /// True when `slot` shows the empty ground.
    bool isEmptyAt(int slot) const;
    /// True when `slot` carries the lock.
    bool isLockedAt(int slot) const;

    /// "_cardHead0" to "_cardHead9": where each slot sits.
    std::array<eng::Sprite*, kSlots> _cardHead{};

private:
    struct Slot {
        CardHeadNode* head = nullptr;
        eng::Sprite* empty = nullptr;
        eng::Sprite* lock = nullptr;
    };
    void addPicture(int slot, const char* picture, int z, eng::Sprite*& into);

    std::array<Slot, kSlots> slots_{};
};

using CardGroupHeadNodeLoader = eng::NodeLoaderFor<CardGroupHeadNode>;
