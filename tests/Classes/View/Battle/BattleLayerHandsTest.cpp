// The battle screen's hands, rows and tombs as its set-up lays them out:
// a fresh battle's two hands, and a resumed battle's saved hands, table
// cards (numbers recoloured, buffs shown) and tombs.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Battle/BattleSetupFixture.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "engine/core/Int.h"
#include "engine/core/Map.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/TextLabel.h"
#include "models/Battle/BattleResumeCard.h"

namespace {

class Hands : public BattleSetupFixture, public ::testing::Test {
protected:
    // The card back is written before a test can open the screen; the fresh-battle test expects
    // every opponent widget to have one.
    Hands() { folder.writeFile("card_back_s.png", eng::test::pngBytes(20, 28)); }

    // Reads the k-th widget of a hand list as a CardNode; the element type is fixed here, so the
    // helper suits hand lists only.
    static CardNode* widget(eng::List* hand, std::size_t k) { return hand->at<CardNode>(k); }

    /// Card `index` of `player`'s battle group is in the saved hand.
    static void saveInHand(Player* player, int index, int cd)
    {
        // The index counts within the participant's battle group, so participant() must have dealt
        // the cards before this is called.
        Card* card = player->getBattleCardGroup()->getCardList()->at<Card>(index);
        BattleResumeCard* entry = BattleResumeCard::create();
        entry->setPlayerCardId(card->getPlayerCardId());
        entry->setCurCd(cd);
        entry->setStatus(BattleResumeCard::kInHand);
        // One entry goes into both the list and, under the player card id, the dictionary, so a
        // saved hand card can be found either way with the same values.
        player->getResumeHandCardList()->push(entry);
        player->getResumeHandCardDict()->set(card->getPlayerCardId()->str(), entry);
    }

    /// `id` is saved on the table with its numbers and buffs.
    static BattleResumeCard* saveOnTable(Player* player, const std::string& id, int attack, int hp,
                                         std::initializer_list<int> buffs)
    {
        // The entry is built from the id text alone and no card is looked up. That lets a test
        // save an id that no card of the player has, such as "lost".
        BattleResumeCard* entry = BattleResumeCard::create();
        entry->setPlayerCardId(eng::Text::create(id));
        entry->setCurAttack(attack);
        entry->setCurHp(hp);
        entry->setStatus(BattleResumeCard::kOnTable);
        for (int buff : buffs) entry->getBuffList()->push(eng::Int::create(buff));
        player->getResumeTableCardList()->push(entry);
        return entry;
    }

    static void saveInTomb(Player* player, const std::string& id)
    {
        // As with the table entries, the id need not belong to a card, and no numbers are set
        // because only the place in the tomb is checked.
        BattleResumeCard* entry = BattleResumeCard::create();
        entry->setPlayerCardId(eng::Text::create(id));
        entry->setStatus(BattleResumeCard::kInTomb);
        player->getResumeDeadCardList()->push(entry);
    }
};

TEST_F(Hands, AFreshBattleLaysTenOfElevenCardsAndTheOpponentsBacks)
{
    // Eleven cards are dealt, with ids running from "me-0" to "me-10", one more than the hand has
    // room for.
    local = participant("me", "Liu", 12, 100, 11);
    opponent = participant("them", "Dong", 15, 80, 4, -1);
    MainGameModel::sharedMainGameModel()->setPlayer(local);
    battle()->setDownPlayer(local);
    battle()->setUpPlayer(opponent);
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);

    eng::List* hand = screen->getMyHandCardList();
    ASSERT_EQ(hand->size(), 10u);
    // Ten cards stand in two rows of five, 50 apart: card k is at x = -100 + 50 * (k % 5), with y
    // 70 for the first five and 0 after. Card 7 gives 7 % 5 = 2, so (0, 0).
    const eng::Point places[] = {{-100, 70}, {-50, 70}, {0, 70}, {50, 70}, {100, 70},
                                 {-100, 0},  {-50, 0},  {0, 0},  {50, 0},  {100, 0}};
    eng::List* group = local->getBattleCardGroup()->getCardList();
    for (std::size_t k = 0; k < hand->size(); ++k) {
        EXPECT_EQ(widget(hand, k)->position(), places[k]) << k;
        EXPECT_EQ(widget(hand, k)->getHandInitPos(), places[k]) << k;
        EXPECT_EQ(widget(hand, k)->parent(), screen->_myHandCardNode);
        // Card and widget must point at each other, since other code reaches the widget through
        // getHandCard and the card through getCard.
        EXPECT_EQ(widget(hand, k)->getCard(), group->at<Card>(k));
        EXPECT_EQ(group->at<Card>(k)->getHandCard(), widget(hand, k));
    }
    // The eleventh card gets no widget and is also left out of the battle dictionary, while
    // "me-9", the tenth, is in it.
    EXPECT_EQ(group->at<Card>(10)->getHandCard(), nullptr);
    EXPECT_EQ(battle()->getBattleCardDict()->get("me-9"), group->at<Card>(9));
    EXPECT_EQ(battle()->getBattleCardDict()->get("me-10"), nullptr);

    eng::List* backs = screen->getOppHandCardList();
    ASSERT_EQ(backs->size(), 4u);
    for (std::size_t k = 0; k < backs->size(); ++k) {
        // The backs overlap in one row, 15 apart from -68: the four stand at x = -68, -53, -38 and
        // -23.
        EXPECT_EQ(widget(backs, k)->position(), eng::Point(15.0f * static_cast<float>(k) - 68, 0)) << k;
        EXPECT_EQ(widget(backs, k)->parent(), screen->_oppHandCardNode);
        EXPECT_NE(widget(backs, k)->getCardBack(), nullptr);
        // The side is the -1 given to participant() above.
        EXPECT_EQ(widget(backs, k)->getCard()->getSide(), -1);
    }
    // A fresh battle starts both participants at their full hit points.
    EXPECT_EQ(local->getHpBar(), screen->getMyHp());
    // The participant and the screen must share one bar object, not two bars showing equal values.
    EXPECT_EQ(opponent->getHpBar(), screen->getOppHp());
    ASSERT_NE(screen->getMyHp(), nullptr);
    EXPECT_NEAR(screen->getMyHp()->percent(), 100.0f, 0.01f);
    EXPECT_EQ(screen->_myNameLabel->text(), "Liu");
    EXPECT_EQ(screen->_oppNameLabel->text(), "Dong");
    ASSERT_NE(screen->getTurnLabel(), nullptr);
    EXPECT_EQ(screen->getTurnLabel()->parent(), screen->_turnPlaceholder);
    EXPECT_EQ(screen->getTurnLabel()->text(), "0");
}

TEST_F(Hands, AResumedBattleRestoresTheSavedHandsTablesAndTombs)
{
    local = participant("me", "Liu", 12, 100, 9);
    opponent = participant("them", "Dong", 15, 80, 5, -1);
    // The saved hit points are set before the screen opens: 45 of 100 must show as the text "45"
    // and as a bar at 45 percent.
    local->setCurHp(45);
    MainGameModel::sharedMainGameModel()->setPlayer(local);
    battle()->setDownPlayer(local);
    battle()->setUpPlayer(opponent);
    // The flag has to be set before open(), because the set-up chooses there between dealing a
    // fresh hand and reading the saved entries.
    BattleModel::shareBattleModel()->setIsResume(true);
    // Cards 1 and 2 are saved with a cooldown of -1 and card 6 with 2, to check both the lower
    // bound and an ordinary value.
    for (int index : {1, 2, 6}) saveInHand(local, index, index == 6 ? 2 : -1);
    for (int index : {0, 3}) saveInHand(opponent, index, 1);
    saveOnTable(local, "me-4", 30, 20, {1, 2});
    // No card of the local player has this id, so the entry must be passed over: the row is
    // expected to hold one card, not two.
    saveOnTable(local, "lost", 1, 1, {});
    saveOnTable(opponent, "them-2", 20, 40, {});
    saveInTomb(local, "me-7");
    // Also an id without a card; the lower tomb must end up with the one child that belongs to
    // "me-7".
    saveInTomb(local, "gone");
    saveInTomb(opponent, "them-4");
    BattleLayer* screen = open();
    ASSERT_NE(screen, nullptr);

    eng::List* hand = screen->getMyHandCardList();
    ASSERT_EQ(hand->size(), 3u);
    // Places follow the order in the saved hand, not the index in the group. Three cards split
    // into two above and one below, and the lower row starts again at x = -100, so card 6 stands
    // at (-100, 0).
    const eng::Point places[] = {{-100, 70}, {-50, 70}, {-100, 0}};
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(widget(hand, k)->position(), places[k]) << k;
    EXPECT_EQ(widget(hand, 0)->getCard()->getCurCdTurn(), 0);  // never below 0
    EXPECT_EQ(widget(hand, 2)->getCard()->getCurCdTurn(), 2);
    EXPECT_EQ(screen->getOppHandCardList()->size(), 2u);

    TableCardNode* row = screen->getMyTableCardNode();
    ASSERT_EQ(row->getTableCardList()->size(), 1u);
    Card* onTable = local->getCard4Battle("me-4");
    EXPECT_EQ(onTable->getStatus(), Card::kOnTable);
    EXPECT_EQ(onTable->getCurHp(), 20);
    EXPECT_EQ(onTable->getCurAttack(), 30);
    auto* tableWidget = static_cast<CardNode*>(onTable->getTableCard());
    ASSERT_NE(tableWidget, nullptr);
    EXPECT_NE(tableWidget->getHpLabel()->color(), (eng::Rgb{255, 255, 255}));      // half its hit points
    EXPECT_NE(tableWidget->getAttackLabel()->color(), (eng::Rgb{255, 255, 255}));  // above its attack
    // Both saved buffs, 1 and 2, must be on the card itself after the resume.
    EXPECT_EQ(onTable->getBuffList()->size(), 2u);
    EXPECT_EQ(screen->getOppTableCardNode()->getTableCardList()->size(), 1u);

    ASSERT_EQ(screen->_downTombNode->childCount(), 1u);
    // The tomb's child must be the very widget the card holds as its dead card.
    EXPECT_EQ(static_cast<CardNode*>(local->getCard4Battle("me-7")->getDeadCard()),
              screen->_downTombNode->children().front());
    EXPECT_EQ(screen->_upTombNode->childCount(), 1u);
    // The resumed hit points show.
    EXPECT_EQ(dynamic_cast<eng::Label*>(screen->_myHpLabel)->text(), "45");
    EXPECT_FLOAT_EQ(screen->getMyHp()->percent(), 45.0f);
}

}  // namespace
