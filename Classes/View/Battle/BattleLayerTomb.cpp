// The battle screen's tombs: where a table card goes when it dies.
#include "View/Battle/BattleLayer.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "models/Card.h"

namespace {
CardNode* widgetOf(CardWidget* widget)
{
    return widget != nullptr ? dynamic_cast<CardNode*>(widget->widgetObject()) : nullptr;
}
}  // namespace

void BattleLayer::addDeadCard(Card* card)
{
    if (card == nullptr) return;
    auto* tomb = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    if (tomb == nullptr) {
        eng::log("BattleLayer: no tomb widget could be read for card %d", card->getCardId());
        return;
    }
    tomb->initWithDataDead(card);
    const bool own = card->getSide() == 1;
    eng::Node* tombNode = own ? _downTombNode : _upTombNode;
    if (tombNode != nullptr) tombNode->add(tomb);
    if (TableCardNode* row = own ? getMyTableCardNode() : getOppTableCardNode()) {
        row->removeTableCardFromAll(widgetOf(card->getTableCard()));
    }
    if (CardWidget* next = card->getTableCardNext()) {
        // Back on the table in its replacing widget: the card lives on, but
        // the tomb widget must still be known so a later return removes it.
        card->setTableCard(next);
        card->setTableCardNext(nullptr);
        // The return reset the card when the turn was built; the hit that
        // killed the old widget ran later and left it at 0 hit points.
        card->setCurHp(card->getHp());
    } else {
        card->die();
    }
    card->setDeadCard(tomb);
}
