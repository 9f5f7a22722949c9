// A battle table row on the shipped battle screen: its turn request, its
// shown window, lay-downs, take-backs, closing gaps, slides and touches,
// with the actions run through the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Battle/BattleFieldFixture.h"
#include "engine/draw/Sprite.h"
#include "support/TableTest.h"

namespace {

// A real battle layer is driven through the row that belongs to the player, and the cards' table
// views are checked for slot, place, scale and visibility. Tests seat cards without animation to
// get a known start, then call one row method. Slots, list order and target places change at once,
// while the position on screen follows over a fifth of a second, so tests check the first group
// directly and advance the clock for the second. The row comes from the layer and can be null, so
// tests assert it before use.
class TableRow : public BattleFieldFixture, public ::testing::Test {
protected:
    TableCardNode* row() const { return layer != nullptr ? layer->getMyTableCardNode() : nullptr; }

    /// `count` cards straight into their slots, as a resumed battle does.
    std::vector<Card*> seatCards(int count)
    {
        std::vector<Card*> seated;
        for (int k = 0; k < count; ++k) {
            Card* card = makeCard("c" + std::to_string(k));
            // Slots are filled in call order, so card c0 takes slot 0 and the returned list can be
            // indexed by slot.
            row()->putCardOnTableNoAction(card);
            seated.push_back(card);
        }
        return seated;
    }

    CardNode* tableView(Card* card) const { return static_cast<CardNode*>(card->getTableCard()); }
};

TEST_F(TableRow, TheTurnRequestListsTheRowsIdsLengthPrefixed)
{
    ASSERT_NE(row(), nullptr);
    row()->putCardOnTableNoAction(makeCard("a1"));
    row()->putCardOnTableNoAction(makeCard("b22"));
    std::string body;
    row()->readyTableCardData(body);
    // A count of 2, then a length and the characters for each id, with numbers as two bytes, low
    // byte first: 2 + (2 + 2) + (2 + 3) = 11 bytes. The length is given because the text contains
    // zero bytes. The literal is split before a1 and b22 because a and b are hex digits and would
    // be read as part of the escape.
    EXPECT_EQ(body, std::string("\x02\x00\x02\x00"
                                "a1\x03\x00"
                                "b22",
                                11));
}

struct WindowRow {
    std::string name;
    int index;
    int minIndex;
    // Expected place of the whole row: 64 to the left for each slot scrolled off, so a first slot
    // of 5 gives -320.
    float rowX;
};

class TableRowWindow : public TableRow, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(TableRowWindow, ShowsFiveSlotsEndingAtTheSlotAsked)
{
    const WindowRow& param = GetParam();
    ASSERT_NE(row(), nullptr);
    // One card more than the fifteen marked slots, so that the last row of the table can ask for
    // slot 15.
    std::vector<Card*> seated = seatCards(16);
    // This call does more than compute a place: it also sets the window limits and the shown flags
    // that the checks below read.
    EXPECT_EQ(row()->calcTargetPos(param.index), eng::Point(param.rowX, 0));
    EXPECT_EQ(row()->getMinIndex(), param.minIndex);
    EXPECT_EQ(row()->getMaxIndex(), param.minIndex + 4);
    for (int k = 0; k < 16; ++k) {
        // Both ends belong to the window. Asking for slot 9 shows slots 5 to 9, while slots 0 to 4
        // share one window because the first slot cannot go below 0.
        const bool inWindow = k >= param.minIndex && k <= param.minIndex + 4;
        EXPECT_EQ(tableView(seated[static_cast<std::size_t>(k)])->getIsShow(), inWindow) << "slot " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, TableRowWindow,
                         ::testing::Values(WindowRow{"first", 0, 0, 0}, WindowRow{"fifth", 4, 0, 0},
                                           WindowRow{"sixth", 5, 1, -64}, WindowRow{"tenth", 9, 5, -320},
                                           WindowRow{"fifteenth", 14, 10, -640}, WindowRow{"sixteenth", 15, 11, -704}),
                         eng::test::RowName());

// The layout marks fifteen slots; a sixteenth card still gets a place on
// the row, one marker spacing on, and can be slid into view.
TEST_F(TableRow, ASixteenthCardSitsOneSpacingPastTheLastMarker)
{
    ASSERT_NE(row(), nullptr);
    std::vector<Card*> seated = seatCards(16);
    const eng::Point last = row()->_tableCard[14]->position();
    // The spacing is measured from the last two markers rather than written as a number, so the
    // test follows the layout if it changes.
    const eng::Point spacing = last - row()->_tableCard[13]->position();
    CardNode* sixteenth = tableView(seated[15]);
    EXPECT_EQ(sixteenth->getTableIndex(), 15);
    EXPECT_EQ(sixteenth->getTargetPos(), last + spacing);
    EXPECT_EQ(sixteenth->position(), last + spacing);
    EXPECT_TRUE(sixteenth->isVisible());
    EXPECT_EQ(tableView(seated[14])->getTargetPos(), last);
}

struct LayDownRow {
    std::string name;
    int cardType;
    // Whether the table view starts at the hand card's place; otherwise it starts on its slot and
    // only its scale changes.
    bool fromHand;
    float startScale;
};

class TableRowLayDown : public TableRow, public ::testing::WithParamInterface<LayDownRow> {};

TEST_P(TableRowLayDown, GrowsOrShrinksIntoItsSlotInAFifthOfASecond)
{
    const LayDownRow& param = GetParam();
    ASSERT_NE(row(), nullptr);
    // One card already on the row makes slot 1 the expected target, so a card wrongly sent to the
    // first slot is noticed.
    seatCards(1);
    Card* card = makeCard("new", param.cardType);
    CardNode* hand = widgetUnder(layer->_myHandCardNode, card);
    ASSERT_NE(hand, nullptr);
    hand->setPosition(50, 70);
    // The card must know its hand node before it is laid down, because the flight starts from that
    // node's position.
    card->setHandCard(hand);

    // The return value is the length of the animation in seconds.
    EXPECT_FLOAT_EQ(row()->putCardOnTable(card, false), 0.2f);

    CardNode* view = tableView(card);
    ASSERT_NE(view, nullptr);
    const eng::Point slot = row()->_tableCard[1]->position();
    // The hand and the row are under different parents, so the hand position has to be converted
    // before it can be compared.
    const eng::Point handPoint = convert(layer->_myHandCardNode, hand->position(), row()->parent());
    EXPECT_EQ(view->getTargetPos(), slot);
    EXPECT_EQ(view->position(), param.fromHand ? handPoint : slot);
    EXPECT_FLOAT_EQ(view->scale(), param.startScale);
    EXPECT_TRUE(view->isVisible());
    h.advance(0.1);
    // Halfway through, the scale lies strictly between its start and 1. Taking the smaller and
    // larger of the two lets one check serve growth from 0.8 and shrinking from 8.
    EXPECT_GT(view->scale(), std::min(param.startScale, 1.0f));
    EXPECT_LT(view->scale(), std::max(param.startScale, 1.0f));
    h.advance(0.15);
    EXPECT_EQ(view->position(), slot);
    EXPECT_FLOAT_EQ(view->scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cards, TableRowLayDown,
                         ::testing::Values(LayDownRow{"fightingCardFliesFromTheHand", Card::kOwnCard, true, 0.8f},
                                           LayDownRow{"reinforcementShrinksOntoItsSlot", Card::kGameReinforce, false,
                                                      8.0f}),
                         eng::test::RowName());

TEST_F(TableRow, TakingBackTheSecondOfThreeClosesTheGapAndLeavesAfterTheFlight)
{
    ASSERT_NE(row(), nullptr);
    std::vector<Card*> chosen = seatCards(3);
    for (Card* card : chosen) {
        CardNode* hand = widgetUnder(layer->_myHandCardNode, card);
        ASSERT_NE(hand, nullptr);
        // The flight back aims at this stored hand place, which the check at a quarter of a second
        // converts and compares.
        hand->setHandInitPos(eng::Point(-50, 70));
        card->setHandCard(hand);
        card->setStatus(Card::kChosen);
    }
    // Held by reference so the view can still be examined after the row has let go of it.
    eng::Ref<CardNode> taken = tableView(chosen[1]);
    CardNode* third = tableView(chosen[2]);
    const eng::Point secondSlot = row()->_tableCard[1]->position();

    // The card leaves the list and the gap is closed in the bookkeeping right away, but the
    // movement is only returned as an action. It has to be run by the caller, as happens below.
    eng::Action* takeBack = row()->putCardOffTable(chosen[1]);
    ASSERT_NE(takeBack, nullptr);
    ASSERT_EQ(row()->getTableCardList()->size(), 2u);
    EXPECT_EQ(row()->getTableCardList()->at(1), third);
    EXPECT_EQ(third->getTableIndex(), 1);
    EXPECT_EQ(third->getTargetPos(), secondSlot);
    row()->run(takeBack);

    h.advance(0.25);  // flown back; the third is moving up
    // Having arrived, the view is still a child of the row; it is detached only later in the same
    // action.
    EXPECT_EQ(taken->parent(), row());
    EXPECT_EQ(taken->position(), convert(layer->_myHandCardNode, eng::Point(-50, 70), row()->parent()));
    EXPECT_FLOAT_EQ(taken->scale(), 0.8f);
    h.advance(0.25);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(taken->getTableNode(), nullptr);
    EXPECT_EQ(third->position(), secondSlot);
}

TEST_F(TableRow, ClosingGapsTakesAFifthOfASecondOnlyWhenACardMoves)
{
    ASSERT_NE(row(), nullptr);
    std::vector<Card*> seated = seatCards(2);
    // With no gap there is nothing to move, so the time is zero and no action is started.
    EXPECT_EQ(row()->reorderTableCard(), 0);
    for (Card* card : seated) EXPECT_TRUE(h.runningActions(tableView(card)).empty());

    // Removing a card leaves the other where it was; the gap stays until the row is reordered.
    row()->removeTableCardFromAll(tableView(seated[0]));
    CardNode* left = tableView(seated[1]);
    EXPECT_FLOAT_EQ(row()->reorderTableCard(), 0.2f);
    EXPECT_EQ(left->getTableIndex(), 0);
    EXPECT_EQ(left->getTargetPos(), row()->_tableCard[0]->position());
    h.advance(0.25);
    EXPECT_EQ(left->position(), row()->_tableCard[0]->position());
}

TEST_F(TableRow, SlidingToWhereTheRowIsDoesNothing)
{
    ASSERT_NE(row(), nullptr);
    seatCards(7);
    EXPECT_EQ(row()->posTable(0), 0);
    EXPECT_TRUE(h.runningActions(row()).empty());
    // Slot 6 is the last of the window 2 to 6, so the row slides two slots, to -128. Asking again
    // afterwards costs no time because the row is already there.
    EXPECT_FLOAT_EQ(row()->posTable(6), 0.2f);
    h.advance(0.25);
    EXPECT_EQ(row()->position(), eng::Point(-128, 0));
    EXPECT_EQ(row()->posTable(6), 0);
}

TEST_F(TableRow, ATouchPassesOverACardStillShrinking)
{
    ASSERT_NE(row(), nullptr);
    Card* dropping = makeCard("r", Card::kGameReinforce);
    // A reinforcement card starts at eight times its size on its slot, so for a fifth of a second
    // it covers far more than its own place.
    row()->putCardOnTable(dropping, false);
    CardNode* view = tableView(dropping);
    // Just inside the card's corner at its anchor, whatever its scale.
    const eng::Point onCard = row()->localToWorld(view->position() + eng::Point(1, 1));
    h.advance(0.1);
    ASSERT_GT(view->scale(), 1);
    // The point is on the card, yet it is not returned while the scale is still above 1.
    EXPECT_EQ(row()->clickCard(onCard), nullptr);
    h.advance(0.15);
    EXPECT_EQ(row()->clickCard(onCard), view);
    // The box is read after the shrinking has ended, so it is the card at normal size, and a point
    // one unit past its far corner must miss.
    const eng::Rect box = view->rectInParent();
    EXPECT_EQ(row()->clickCard(row()->localToWorld(eng::Point(box.maxX() + 1, box.maxY() + 1))), nullptr);
}

}  // namespace
