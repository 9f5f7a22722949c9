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

class ArenaCardGroup;
class CardNode;

/// The arena team strip of the sign-up screen ("arenaCardGroupNode.ccbi"):
/// ten slot frames and one card widget ("cardNode.ccbi", z 2) per team card
/// in slot order. A team longer than ten cards shows its first ten: there is
/// no slot for the rest. Reference-counted; owned by its screen.
class ArenaCardGroupNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kCardZ = 2;
    static constexpr const char* kLayout = "arenaCardGroupNode.ccbi";

    static ArenaCardGroupNode* create() { return eng::make<ArenaCardGroupNode>(); }
    bool init() { return eng::Node::init(); }

    /// One widget per card of the team (battle values reset), at most ten,
    /// replacing any shown before; a null team shows none.
    void showCardGroup(ArenaCardGroup* group);
    /// The slot whose frame holds the world point, or -1.
    int chooseCard(eng::Point world) const;
    /// The widget of team index `index`, or null past the widgets.
    CardNode* chooseCard(int index) const;
    /// Where slot `index` stands (strip space); the origin for no slot.
    eng::Point getTablePos(int index) const;
    /// The widgets; index = team index.
    eng::List* getCardNodeList() const { return cardNodeList_.get(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _tableCard[kSlotCount] = {};

protected:
    /// One widget per card of `cards` (battle values reset), at most ten,
    /// replacing any shown before; null shows none.
    void showCards(eng::List* cards);
    /// Called for each widget once it shows its card.
    virtual void onCardShown(CardNode*) {}

private:
    eng::Ref<eng::List> cardNodeList_ = eng::List::create();
};

using ArenaCardGroupNodeLoader = eng::NodeLoaderFor<ArenaCardGroupNode>;
