// The battle screen's card moves on the shipped layout: hand layouts, the
// returns from the tomb and the table with their cool-downs and flights,
// the opponent's placements and the rows' shown windows.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Battle/BattleFieldFixture.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/CardGroup.h"
#include "models/Player.h"
#include "support/TableTest.h"

namespace {

// Calls the battle layer's card moves directly and checks lists, parents and positions before,
// during and after the flights. The base fixture's constructor returns early with a null layer
// when the layout cannot be read, so each test asserts the layer first.
class FieldMoves : public BattleFieldFixture, public ::testing::Test {
protected:
    // An unchecked cast: it relies on the widgets in these tests being CardNode objects. A null
    // widget stays null, so callers can still test for it.
    CardNode* view(CardWidget* widget) const { return static_cast<CardNode*>(widget); }

    /// The own hand laid out from a battle group of `count` cards.
    void dealOwnHand(int count)
    {
        // The player is kept in `players`, and makeCard keeps the cards, so the hand can go on
        // using them for the rest of the test. Ids run from "h0" upwards.
        Player* player = Player::create();
        players.push_back(player);
        CardGroup* group = CardGroup::create();
        group->setCardList(eng::List::create());
        for (int k = 0; k < count; ++k) group->getCardList()->push(makeCard("h" + std::to_string(k)));
        player->setBattleCardGroup(group);
        layer->initPlayerHandCard(player);
    }

    /// A card lying dead in its side's tomb.
    CardNode* buryCard(Card* card)
    {
        // Side -1 lies in the upper tomb, any other side in the lower one. The widget, the card's
        // link to it and the status are set together, because the returns from the tomb start from
        // all three.
        eng::Node* tomb = card->getSide() == -1 ? layer->_upTombNode : layer->_downTombNode;
        CardNode* dead = widgetUnder(tomb, card);
        card->setDeadCard(dead);
        card->setStatus(Card::kDead);
        return dead;
    }

    std::vector<eng::Ref<Player>> players;
};

TEST_F(FieldMoves, SevenOwnHandWidgetsFillALineOfFiveAndTwoBelow)
{
    ASSERT_NE(layer.get(), nullptr);
    // Eight cards are dealt and one is taken out, so the reorder has to close a gap as well as lay
    // out seven.
    dealOwnHand(8);
    // The reference keeps the widget alive after the layer lets go of it, so its parent and card
    // can still be read.
    eng::Ref<CardNode> second = static_cast<CardNode*>(layer->getMyHandCardList()->at(1));
    layer->removeHandCard(second.get());
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(second->getCard()->getStatus(), Card::kOnTable);
    layer->reorderMyHandCard();
    eng::List* hand = layer->getMyHandCardList();
    ASSERT_EQ(hand->size(), 7u);
    // Five columns 50 apart, from -100 to 100, with the first line at y = 70. The sixth widget,
    // index 5, starts the second line at (-100, 0).
    const eng::Point places[] = {{-100, 70}, {-50, 70}, {0, 70}, {50, 70}, {100, 70}, {-100, 0}, {-50, 0}};
    for (std::size_t k = 0; k < hand->size(); ++k) {
        auto* widget = hand->at<CardNode>(k);
        EXPECT_EQ(widget->position(), places[k]) << "widget " << k;
        // The stored starting place must move along with the widget, or the two would disagree
        // after a reorder.
        EXPECT_EQ(widget->getHandInitPos(), places[k]) << "widget " << k;
        EXPECT_EQ(widget->parent(), layer->_myHandCardNode);
    }
}

TEST_F(FieldMoves, TheOpponentsThirdHandWidgetSitsAtMinus38)
{
    ASSERT_NE(layer.get(), nullptr);
    for (int k = 0; k < 3; ++k) {
        CardNode* back = widgetUnder(layer->_oppHandCardNode, makeCard("o" + std::to_string(k), 1, -1));
        layer->getOppHandCardList()->push(back);
    }
    // The backs overlap in one line, 15 apart from -68: the third stands at -68 + 2 * 15 = -38.
    layer->reorderOppHandCard();
    EXPECT_EQ(layer->getOppHandCardList()->at<CardNode>(0)->position(), eng::Point(-68, 0));
    EXPECT_EQ(layer->getOppHandCardList()->at<CardNode>(2)->position(), eng::Point(-38, 0));
}

// Columns: the card's side, whether it returns from the tomb or the table, the cool-down in its
// data, and the cool-down it must have back in the hand.
struct CoolDownRow {
    std::string name;
    int side;
    bool fromTomb;
    int baseCd;
    int expected;
};

// Runs both ways back into a hand, for either side, through the same checks.
class FieldReturns : public FieldMoves, public ::testing::WithParamInterface<CoolDownRow> {};

TEST_P(FieldReturns, GiveTheCardItsNewCoolDownAndAHandWidget)
{
    const CoolDownRow& param = GetParam();
    ASSERT_NE(layer.get(), nullptr);
    Card* card = makeCard("back", Card::kOwnCard, param.side, param.baseCd);
    eng::Node* tomb = param.side == -1 ? layer->_upTombNode : layer->_downTombNode;
    TableCardNode* row = param.side == -1 ? layer->getOppTableCardNode() : layer->getMyTableCardNode();
    eng::List* hand = param.side == -1 ? layer->getOppHandCardList() : layer->getMyHandCardList();
    // The tomb way needs a buried card and must clear the tomb and the dead-card link. The table
    // way needs a card that was laid down and played first.
    if (param.fromTomb) {
        buryCard(card);
        layer->addHandCardFromTomb(card);
        EXPECT_EQ(tomb->childCount(), 0u);
        EXPECT_EQ(card->getDeadCard(), nullptr);
    } else {
        row->putCardOnTableNoAction(card);
        card->playMe();
        layer->addHandCardFromTable(card);
    }
    // In these rows an own card from the tomb gets one less than its base but at least 1, so 3
    // gives 2 and 1 stays 1. The opponent's gets two less but at least 0, so 3 gives 1 and 1 gives
    // 0. From the table, 2 becomes 3.
    EXPECT_EQ(card->getCurCdTurn(), param.expected);
    EXPECT_EQ(card->getStatus(), Card::kInHand);
    ASSERT_EQ(hand->size(), 1u);
    EXPECT_EQ(card->getHandCard(), hand->at<CardNode>(0));
    // The status, the list and the hand link are right at once; the place, the visibility and the
    // emptied row are checked after 0.25 s, when the flight is over.
    h.advance(0.25);
    // The hand was empty, so the card takes the first slot of its side.
    const eng::Point place = param.side == -1 ? eng::Point(-68, 0) : eng::Point(-100, 70);
    EXPECT_EQ(view(card->getHandCard())->position(), place);
    EXPECT_TRUE(view(card->getHandCard())->isVisible());
    EXPECT_TRUE(row->getTableCardList()->empty());
}

INSTANTIATE_TEST_SUITE_P(CoolDowns, FieldReturns,
                         ::testing::Values(CoolDownRow{"tombToOwnHandFrom3", 1, true, 3, 2},
                                           CoolDownRow{"tombToOwnHandFrom1", 1, true, 1, 1},
                                           CoolDownRow{"tombToOpponentsHandFrom3", -1, true, 3, 1},
                                           CoolDownRow{"tombToOpponentsHandFrom1", -1, true, 1, 0},
                                           CoolDownRow{"tableToOwnHandFrom2", 1, false, 2, 3}),
                         eng::test::RowName());

TEST_F(FieldMoves, ASixthOwnWidgetFromTheTableGoesUnderTheFirstLine)
{
    ASSERT_NE(layer.get(), nullptr);
    // Five cards fill the first line exactly, so the returning one has to open the second.
    dealOwnHand(5);
    TableCardNode* row = layer->getMyTableCardNode();
    Card* card = makeCard("played");
    row->putCardOnTableNoAction(card);
    card->playMe();
    // Held by reference because the row drops this widget when the flight ends, and its last
    // position is still read after that.
    eng::Ref<CardNode> table = view(card->getTableCard());

    layer->addHandCardFromTable(card);

    ASSERT_EQ(layer->getMyHandCardList()->size(), 6u);
    CardNode* widget = layer->getMyHandCardList()->at<CardNode>(5);
    // The hand widget is given its slot at once, while the old table widget is still on its way
    // there.
    EXPECT_EQ(widget->position(), eng::Point(-100, 0));
    EXPECT_EQ(widget->getHandInitPos(), eng::Point(-100, 0));
    // Checked twice, at 0.1 s and 0.25 s: the table widget must stay under the row during the
    // flight and be removed only at its end.
    h.advance(0.1);
    EXPECT_EQ(table->parent(), row);  // still flying
    h.advance(0.15);
    EXPECT_EQ(table->parent(), nullptr);
    // The flight aims at the hand slot expressed in the row's space, since the widget remains a
    // child of the row while it moves.
    EXPECT_EQ(table->position(), convert(layer->_myHandCardNode, eng::Point(-100, 0), row));
    EXPECT_TRUE(row->getTableCardList()->empty());
    EXPECT_TRUE(widget->isVisible());
}

TEST_F(FieldMoves, AReinforcementBackFromTheTableFliesToTheHandsCornerAndRefreshes)
{
    ASSERT_NE(layer.get(), nullptr);
    // The own side holds a player reinforcement whose head is not drawn yet.
    Player* own = Player::create();
    players.push_back(own);
    CardGroup* group = CardGroup::create();
    group->setCardList(eng::List::create());
    group->setReinforceCardList(eng::List::create());
    Card* head = makeCard("player-reinforce", Card::kPlayerReinforce, 1, 3);
    group->getReinforceCardList()->push(head);
    group->setPlayerReinforceCard(head);
    own->setBattleCardGroup(group);
    // The battle must exist here, as the layer finds the player reinforcement through the battle's
    // lower player.
    ASSERT_NE(BattleModel::shareBattleModel()->getBattle(), nullptr);
    BattleModel::shareBattleModel()->getBattle()->setDownPlayer(own);
    // No head is shown yet, so the one found after the call must come from the refresh that the
    // return triggers.
    ASSERT_EQ(layer->getReinforceHead(), nullptr);
    TableCardNode* row = layer->getMyTableCardNode();
    Card* card = makeCard("reinforce", Card::kGameReinforce, 1, 2);
    row->putCardOnTableNoAction(card);
    eng::Ref<CardNode> table = view(card->getTableCard());

    layer->addHandCardFromTable(card);

    // The reinforcement display was refreshed at once: the head shows.
    ASSERT_NE(layer->getReinforceHead(), nullptr);
    EXPECT_EQ(layer->getReinforceHead()->parent(), layer->_reinforceHeadNode);
    // A game reinforcement does not join the hand list: it flies to the fixed point (150, 0) of
    // the hand node. Its cool-down still goes from 2 to 3.
    EXPECT_TRUE(layer->getMyHandCardList()->empty());
    EXPECT_EQ(card->getCurCdTurn(), 3);
    h.advance(0.25);
    EXPECT_EQ(table->parent(), nullptr);
    EXPECT_EQ(table->position(), convert(layer->_myHandCardNode, eng::Point(150, 0), row));
    EXPECT_TRUE(row->getTableCardList()->empty());
}

TEST_F(FieldMoves, TheOpponentPutsItsHandCardsFromTheirBacks)
{
    ASSERT_NE(layer.get(), nullptr);
    Player* opponent = Player::create();
    players.push_back(opponent);
    CardGroup* group = CardGroup::create();
    group->setCardList(eng::List::create());
    group->setReinforceCardList(eng::List::create());
    opponent->setBattleCardGroup(group);
    Card* played = makeCard("o-1", Card::kOwnCard, -1);
    Card* onTable = makeCard("o-2", Card::kOwnCard, -1);
    // This card is already on the table, so naming it in the turn must not lay it down again.
    onTable->setStatus(Card::kOnTable);
    opponent->addCard(played);
    opponent->addCard(onTable);
    ASSERT_NE(BattleModel::shareBattleModel()->getBattle(), nullptr);
    BattleModel::shareBattleModel()->getBattle()->setUpPlayer(opponent);
    eng::Ref<CardNode> back = widgetUnder(layer->_oppHandCardNode, played);
    // Placed at slot 2, away from the first slot, so that a lay-down starting from a default place
    // would show up.
    back->setPosition(BattleLayer::oppHandSlot(2));
    played->setHandCard(back.get());
    layer->getOppHandCardList()->push(back.get());
    BattleTurn* turn = BattleTurn::create();
    turn->setPutCardList(eng::List::create());
    // Three ids but one playable card: "o-2" is already down and "unknown" matches no card, so one
    // lay-down is expected.
    for (const char* id : {"o-1", "o-2", "unknown"}) turn->getPutCardList()->push(eng::Text::create(id));

    eng::List* layDowns = layer->oppPutCard(turn);

    ASSERT_EQ(layDowns->size(), 1u);
    // The status changes while the actions are being built. The back leaves the hand only when the
    // returned action runs.
    EXPECT_EQ(played->getStatus(), Card::kOnTable);
    TableCardNode* row = layer->getOppTableCardNode();
    CardNode* table = view(played->getTableCard());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->position(), convert(layer->_oppHandCardNode, BattleLayer::oppHandSlot(2), row->parent()));
    layer->run(layDowns->at<eng::Action>(0));
    // The back is still in the opponent's hand at 0.1 s and gone by 0.25 s, when the table widget
    // has reached the row's first slot.
    h.advance(0.1);
    EXPECT_EQ(back->parent(), layer->_oppHandCardNode);
    h.advance(0.15);
    EXPECT_EQ(back->parent(), nullptr);
    EXPECT_TRUE(layer->getOppHandCardList()->empty());
    EXPECT_EQ(table->position(), row->_tableCard[0]->position());
    EXPECT_EQ(row->getTableCardList()->size(), 1u);
}

struct TombToTableRow {
    std::string name;
    bool readiedAtBuildTime;
};

// The same return in two orders: with the table widget prepared earlier by
// readyAddTableCardFromTomb(), or with everything left to addTableCardFromTomb(). Both must end
// alike.
class FieldTombToTable : public FieldMoves, public ::testing::WithParamInterface<TombToTableRow> {};

TEST_P(FieldTombToTable, EmptiesTheTombAndFliesToTheNextSlot)
{
    ASSERT_NE(layer.get(), nullptr);
    // The flight starts from the tomb position held in the battle model, so that must be set
    // before the card rises.
    BattleModel::shareBattleModel()->setDownTombPos(layer->_downTombNode->position());
    TableCardNode* row = layer->getMyTableCardNode();
    // This card takes the first seat, which makes the second the next free one for the risen card.
    row->putCardOnTableNoAction(makeCard("stays"));
    Card* card = makeCard("risen", Card::kOwnCard, 1, 4);
    buryCard(card);
    if (GetParam().readiedAtBuildTime) {
        layer->readyAddTableCardFromTomb(card);
        // Preparing reserves the seat: a hidden widget is in the row's list, the status is on the
        // table and the cool-down is 0 in spite of a base of 4. The tomb keeps its widget until
        // the real move.
        ASSERT_NE(card->getTableCardNext(), nullptr);
        EXPECT_FALSE(view(card->getTableCardNext())->isVisible());
        EXPECT_EQ(row->getTableCardList()->size(), 2u);
        EXPECT_EQ(card->getStatus(), Card::kOnTable);
        EXPECT_EQ(card->getCurCdTurn(), 0);
        EXPECT_EQ(layer->_downTombNode->childCount(), 1u);  // still dead until the sequence gets there
    }

    layer->addTableCardFromTomb(card);

    EXPECT_EQ(layer->_downTombNode->childCount(), 0u);
    EXPECT_EQ(card->getDeadCard(), nullptr);
    // The prepared widget becomes the table card and its link is cleared, so a later return does
    // not find a used one.
    EXPECT_EQ(card->getTableCardNext(), nullptr);
    CardNode* table = view(card->getTableCard());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->position(), row->worldToLocal(BattleModel::shareBattleModel()->getDownTombPos()));
    // Still two in either case: a seat reserved beforehand is used and not added a second time.
    EXPECT_EQ(row->getTableCardList()->size(), 2u);
    h.advance(0.25);
    EXPECT_EQ(table->position(), row->_tableCard[1]->position());
    EXPECT_FLOAT_EQ(table->scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Returns, FieldTombToTable,
                         ::testing::Values(TombToTableRow{"readiedAtBuildTime", true},
                                           TombToTableRow{"readiedWhenItRuns", false}),
                         eng::test::RowName());

TEST_F(FieldMoves, BuildingASlideChangesTheShownWindowAtOnce)
{
    ASSERT_NE(layer.get(), nullptr);
    TableCardNode* row = layer->getMyTableCardNode();
    std::vector<Card*> seated;
    // Seven cards are more than the row shows at once: the first is inside the window and the
    // seventh outside it.
    for (int k = 0; k < 7; ++k) {
        seated.push_back(makeCard("t" + std::to_string(k)));
        row->putCardOnTableNoAction(seated.back());
    }
    CardNode* first = view(seated[0]->getTableCard());
    CardNode* seventh = view(seated[6]->getTableCard());
    EXPECT_TRUE(layer->checkCardIsShow(first));
    EXPECT_FALSE(layer->checkCardIsShow(seventh));
    // Only built here, not yet run. The window answers for the end of the slide already, so steps
    // built after it can ask what will be visible.
    eng::Ref<eng::Action> slide = layer->moveTable(6);
    EXPECT_FALSE(layer->checkCardIsShow(first));
    EXPECT_TRUE(layer->checkCardIsShow(seventh));
    layer->run(slide.get());
    h.advance(0.25);
    // Bringing index 6 into the fifth column takes two columns of 64, hence -128. The opponent's
    // row slides by the same amount, which keeps the two rows facing each other.
    EXPECT_EQ(row->position(), eng::Point(-128, 0));
    EXPECT_EQ(layer->getOppTableCardNode()->position(), eng::Point(-128, 0));
    layer->run(layer->moveBackTable());
    h.advance(0.25);
    EXPECT_EQ(row->position(), eng::Point(0, 0));
    EXPECT_TRUE(layer->checkCardIsShow(first));
}

}  // namespace
