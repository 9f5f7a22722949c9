// The battle screen makes its two table rows from their own layout, in
// their holder nodes, each knowing the screen; a row's widget leaves the
// node and the list together.
#include <gtest/gtest.h>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

// Reads the battle layer, table rows and card widgets from their layouts and checks the links
// between them. A card on a row is tied to it in three ways: as a child node, as an entry in the
// row's list, and by its own pointer back to the row. The tests check that removal undoes all
// three and that the back pointer does not outlive the row.
class BattleLayerRows : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(BattleLayerRows, EachRowSitsInItsHolderAndKnowsTheScreen)
{
    eng::Ref<BattleLayer> layer = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
    ASSERT_NE(layer.get(), nullptr);
    TableCardNode* mine = layer->getMyTableCardNode();
    TableCardNode* theirs = layer->getOppTableCardNode();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->parent(), layer->_myTableCardPlaceholder);
    EXPECT_EQ(theirs->parent(), layer->_oppTableCardPlaceholder);
    EXPECT_EQ(mine->getBattleLayer(), layer.get());
    EXPECT_EQ(theirs->getBattleLayer(), layer.get());
    // Both bounds are inclusive slot indexes, so 0 to 4 gives five places.
    EXPECT_EQ(mine->getMinIndex(), 0);
    EXPECT_EQ(mine->getMaxIndex(), 4);
    for (eng::Sprite* marker : mine->_tableCard) EXPECT_NE(marker, nullptr);
}

TEST_F(BattleLayerRows, AWidgetTakenOffTheRowLeavesNodeAndList)
{
    eng::Ref<TableCardNode> row = eng::LayoutReader().readAs<TableCardNode>("tableCardNode.ccbi");
    ASSERT_NE(row.get(), nullptr);
    eng::Ref<CardNode> kept = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    eng::Ref<CardNode> taken = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    // The three links are made separately, so the removal below has to undo each of them.
    for (CardNode* widget : {kept.get(), taken.get()}) {
        widget->setTableNode(row.get());
        row->add(widget);
        row->getTableCardList()->push(widget);
    }

    row->removeTableCardFromAll(taken.get());
    // A null widget must be accepted and leave the row as it is; the size of 1 checked below
    // covers this call too.
    row->removeTableCardFromAll(nullptr);

    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(taken->getTableNode(), nullptr);
    EXPECT_FALSE(taken->isVisible());
    ASSERT_EQ(row->getTableCardList()->size(), 1u);
    EXPECT_EQ(row->getTableCardList()->at(0), kept.get());
    EXPECT_EQ(kept->getTableNode(), row.get());
}

TEST_F(BattleLayerRows, AWidgetOutlivingItsRowReadsNoRow)
{
    eng::Ref<CardNode> widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    {
        eng::Ref<TableCardNode> row = eng::LayoutReader().readAs<TableCardNode>("tableCardNode.ccbi");
        widget->setTableNode(row.get());
    }
    // Leaving the scope drops only the test's reference, so the row lives until this step. The
    // widget must then read null rather than a stale pointer.
    h.step();  // the read's own hold ends with the frame
    EXPECT_EQ(widget->getTableNode(), nullptr);
}

}  // namespace
