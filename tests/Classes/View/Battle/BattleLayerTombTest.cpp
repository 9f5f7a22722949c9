// A table card's death on the battle screen: the last HP number shatters
// the card where it stood, and 0.4 s later a dead face lies in the tomb of
// its side while its table widget leaves the row; a card with a replacing
// table widget lives on in it, its tomb widget still known to it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Card/CardFixture.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/TableCardNode.h"
#include "engine/actions/Action.h"
#include "engine/core/List.h"
#include "models/BattleModel.h"
#include "models/MainGameModel.h"
#include "support/TableTest.h"
#include "util/ShatteredSprite.h"

namespace {

template <class T>
T* onlyChildOf(eng::Node* parent)
{
    T* found = nullptr;
    int count = 0;
    for (eng::Node* child : parent->children()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            found = typed;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

struct DeathRow {
    std::string name;
    int side;
    bool replaced;
};

class BattleTomb : public ::testing::TestWithParam<DeathRow> {
protected:
    cardtest::CardFixture fx;
};

TEST_P(BattleTomb, TheLastHitShattersTheCardAndLaysItInItsTomb)
{
    const DeathRow& r = GetParam();
    // Virtual time unscaled: the battle screen applies the saved speed.
    MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
    eng::Ref<BattleLayer> layer = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
    ASSERT_NE(layer.get(), nullptr);
    TableCardNode* row = r.side == 1 ? layer->getMyTableCardNode() : layer->getOppTableCardNode();
    eng::Node* tomb = r.side == 1 ? layer->_downTombNode : layer->_upTombNode;
    eng::Node* otherTomb = r.side == 1 ? layer->_upTombNode : layer->_downTombNode;
    eng::Ref<Card> card = fx.card(fx.row());
    card->setSide(r.side);
    eng::Ref<CardNode> table = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    table->initWithDataTable(card.get());
    table->setTableNode(row);
    table->setPosition(30, 40);
    row->add(table.get());
    row->getTableCardList()->push(table.get());
    card->setTableCard(table.get());
    card->setStatus(Card::kOnTable);
    eng::Ref<CardNode> next = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    if (r.replaced) card->setTableCardNext(next.get());

    eng::List* actions = table->playHpChange(-100, 0, false);
    ASSERT_EQ(actions->size(), 2u);
    for (eng::Object* action : *actions) fx.scene->run(static_cast<eng::Action*>(action));
    fx.h.step();

    EXPECT_FALSE(table->isVisible());
    ShatteredSprite* pieces = onlyChildOf<ShatteredSprite>(row);
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->getNumTriangles(), 70);
    EXPECT_EQ(pieces->getGravity(), eng::Point(0, -0.5f));
    EXPECT_EQ(pieces->position(), table->position());

    fx.h.advance(0.3);
    EXPECT_EQ(onlyChildOf<CardNode>(tomb), nullptr);

    fx.h.advance(0.15);
    CardNode* dead = onlyChildOf<CardNode>(tomb);
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->getCard(), card.get());
    EXPECT_FLOAT_EQ(dead->scale(), 0.7f);
    EXPECT_EQ(onlyChildOf<CardNode>(otherTomb), nullptr);
    EXPECT_EQ(table->parent(), nullptr);
    EXPECT_EQ(row->getTableCardList()->size(), 0u);
    EXPECT_EQ(card->getDeadCard(), dead);
    if (r.replaced) {
        EXPECT_EQ(card->getStatus(), Card::kOnTable);
        EXPECT_EQ(card->getTableCard(), next.get());
        EXPECT_EQ(card->getTableCardNext(), nullptr);
    } else {
        EXPECT_EQ(card->getStatus(), Card::kDead);
        EXPECT_EQ(card->getTableCard(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Deaths, BattleTomb,
                         ::testing::Values(DeathRow{"Own", 1, false}, DeathRow{"Opponent", -1, false},
                                           DeathRow{"OwnReplaced", 1, true}, DeathRow{"OpponentReplaced", -1, true}),
                         eng::test::RowName());

// A card called back from the tomb (its second table widget readied when
// the turn was built) dies on the table before the return runs: the
// return then takes the tomb widget of that death away, so the tomb is
// empty and the card stands on the row with its second widget.
TEST(BattleTombReturn, ADeathBeforeTheReturnLeavesTheTombEmpty)
{
    cardtest::CardFixture fx;
    MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
    eng::Ref<BattleLayer> layer = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
    ASSERT_NE(layer.get(), nullptr);
    fx.scene->add(layer.get());
    BattleModel::shareBattleModel()->setDownTombPos(layer->_downTombNode->position());
    TableCardNode* row = layer->getMyTableCardNode();
    eng::Ref<Card> card = fx.card(fx.row());
    card->setSide(1);
    row->putCardOnTableNoAction(card.get());
    auto* first = dynamic_cast<CardNode*>(card->getTableCard()->widgetObject());
    ASSERT_NE(first, nullptr);

    layer->readyAddTableCardFromTomb(card.get());
    eng::Ref<eng::Object> second = card->getTableCardNext()->widgetObject();
    eng::List* hit = first->playHpChange(-100, 0, false);
    ASSERT_EQ(hit->size(), 2u);
    for (eng::Object* action : *hit) fx.scene->run(static_cast<eng::Action*>(action));
    fx.h.advance(0.6);
    ASSERT_EQ(layer->_downTombNode->childCount(), 1u);
    ASSERT_NE(card->getDeadCard(), nullptr);

    layer->addTableCardFromTomb(card.get());
    fx.h.advance(0.3);

    EXPECT_EQ(layer->_downTombNode->childCount(), 0u);
    EXPECT_EQ(card->getDeadCard(), nullptr);
    EXPECT_EQ(card->getStatus(), Card::kOnTable);
    ASSERT_NE(card->getTableCard(), nullptr);
    EXPECT_EQ(card->getTableCard()->widgetObject(), second.get());
    EXPECT_EQ(row->getTableCardList()->size(), 1u);
    EXPECT_EQ(row->getTableCardList()->at(0), second.get());
}

}  // namespace
