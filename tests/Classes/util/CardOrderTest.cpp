// The picker orders and the filter dialog's orders on real cards with
// config rows: their keys and the card-id tie-break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/List.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "support/TableTest.h"
#include "util/CardOrder.h"

namespace {

// One card of a list to sort: what the orders look at.
struct Listed {
    int cardId;
    int star;
    int level;
    bool inGroup;
};

class CardOrderTest : public ::testing::Test {
protected:
    // Builds each card with its own config row. The star is set on the row, while the level and
    // the group flag are set on the card.
    eng::List* listOf(const std::vector<Listed>& cards)
    {
        eng::List* list = eng::List::create();
        for (const Listed& listed : cards) {
            CardData* data = CardData::create();
            // Keeps a reference to every row for the life of the test, so the cards' data stays
            // valid while they are sorted and read.
            rows.emplace_back(data);
            data->setCardId(listed.cardId);
            data->setStar(listed.star);
            Card* card = Card::create();
            card->setCardId(listed.cardId);
            card->setCardData(data);
            card->setLevel(listed.level);
            card->setIsInCurGroup(listed.inGroup);
            list->push(card);
        }
        return list;
    }
    // Reads the ids in list order, so one comparison checks the whole sorted sequence.
    static std::vector<int> ids(const eng::List* list)
    {
        std::vector<int> out;
        for (eng::Object* entry : *list) out.push_back(static_cast<Card*>(entry)->getCardId());
        return out;
    }
    std::vector<eng::Ref<CardData>> rows;
};

// Cards 9 and 4 tie at star 1 and the higher id goes first, then 7 follows with star 3.
TEST_F(CardOrderTest, FoodOrderIsStarAscendingWithTheHighestCardIdFirst)
{
    eng::List* cards = listOf({{7, 3, 1, false}, {9, 1, 1, false}, {4, 1, 1, false}});
    CardOrder::food(cards);
    EXPECT_EQ(ids(cards), (std::vector<int>{9, 4, 7}));
}

// Cards 3 and 6 are in the group and come first despite star 2. Ties go to the lower id here, the
// reverse of the food order: 3 before 6, then 2 before 8.
TEST_F(CardOrderTest, GroupFirstPutsTheGroupsCardsBeforeHigherStars)
{
    eng::List* cards = listOf({{8, 5, 1, false}, {6, 2, 1, true}, {3, 2, 1, true}, {2, 5, 1, false}});
    CardOrder::groupFirst(cards);
    EXPECT_EQ(ids(cards), (std::vector<int>{3, 6, 2, 8}));
}

TEST_F(CardOrderTest, TheFilterOrdersBreakLevelTiesByCardId)
{
    eng::List* cards = listOf({{40, 1, 7, false}, {30, 1, 7, false}, {20, 1, 9, false}});
    CardOrder::bySelectType(cards, CardOrder::kLevelDown);
    EXPECT_EQ(ids(cards), (std::vector<int>{20, 30, 40}));
    CardOrder::bySelectType(cards, CardOrder::kLevelUp);
    // The tie between 30 and 40 stays in ascending id order in both directions, so the upward
    // order is not the downward one reversed.
    EXPECT_EQ(ids(cards), (std::vector<int>{30, 40, 20}));
    CardOrder::bySelectType(cards, 0);
    // Type 0 is given the list as 30, 40, 20, and since all stars are equal it ends in id order.
    EXPECT_EQ(ids(cards), (std::vector<int>{20, 30, 40}));
}

}  // namespace
