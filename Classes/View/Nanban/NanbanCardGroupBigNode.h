#pragma once
#include "View/Arena/ArenaCardGroupNode.h"
#include "engine/layout/NodeLoaderFor.h"

class NanbanCardGroup;

/// The Nanban battle cards on the defence screen
/// ("nanbanCardGroupBigNode.ccbi"): ten places and one card widget per
/// battle card showing its Nanban HP and attack. Reference-counted; owned
/// by its screen.
class NanbanCardGroupBigNode : public ArenaCardGroupNode {
public:
    static NanbanCardGroupBigNode* create() { return eng::make<NanbanCardGroupBigNode>(); }

    /// One widget per battle card of the group, in battle order; a null
    /// group shows none.
    void showCardGroup(NanbanCardGroup* group);

protected:
    void onCardShown(CardNode* widget) override;
};

using NanbanCardGroupBigNodeLoader = eng::NodeLoaderFor<NanbanCardGroupBigNode>;
