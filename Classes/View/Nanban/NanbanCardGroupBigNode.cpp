/*
 * Hands the group's battle list to the inherited card grid and gives shown widgets their Nanban
 * values.
 */
#include "View/Nanban/NanbanCardGroupBigNode.h"

#include "View/Card/CardNode.h"
#include "models/Nanban/NanbanCardGroup.h"

void NanbanCardGroupBigNode::showCardGroup(NanbanCardGroup* group)
{
    showCards(group != nullptr ? group->getCardBattleList() : nullptr);
}

void NanbanCardGroupBigNode::onCardShown(CardNode* widget)
{
    widget->initNanbanData();
}
