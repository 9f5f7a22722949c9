// The Nanban group's skill-book counters: each limited skill of a card
// counted exactly, taken back exactly, and a card refused when it would
// bring any limited book above two skills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/List.h"
#include "models/Card.h"
#include "models/CardSkillData.h"
#include "models/Evolve/SkillData.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

/// A card whose skills come from these books.
Card* cardWithBooks(const std::vector<int>& books)
{
    Card* card = Card::create();
    for (int book : books) {
        SkillData* data = SkillData::create();
        data->setBookId(book);
        CardSkillData* skill = CardSkillData::create();
        skill->setSkillData(data);
        card->getSkillList()->push(skill);
    }
    return card;
}

struct LimitRow {
    std::string name;
    std::vector<std::vector<int>> inGroup;  ///< the books of the cards already counted
    std::vector<int> candidate;             ///< the books of the card to add
    std::vector<int> counters;              ///< the nine counters before it
    bool refused;
};

class NanbanSkillLimit : public ::testing::TestWithParam<LimitRow> {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_P(NanbanSkillLimit, CountsEverySkillAndRefusesAThirdOfABook)
{
    const LimitRow& row = GetParam();
    NanbanCardGroup* group = NanbanCardGroup::create();
    for (const std::vector<int>& books : row.inGroup) group->doLimitSkillList(cardWithBooks(books));
    const auto& counters = group->getLimitSkillNumList();
    EXPECT_EQ(std::vector<int>(counters.begin(), counters.end()), row.counters);
    Card* candidate = cardWithBooks(row.candidate);
    EXPECT_EQ(group->exceedsSkillLimit(candidate), row.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Books, NanbanSkillLimit,
    ::testing::Values(
        LimitRow{"twoSkillsOfOneBookCountTwice", {{30, 30}}, {}, {2, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        LimitRow{"aCardWithTwoOfABookAfterOneIsRefused", {{30}}, {30, 30}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        LimitRow{"aSecondOfABookIsTaken", {{49}}, {49}, {0, 0, 0, 1, 0, 0, 0, 0, 0}, false},
        LimitRow{"aThirdOfABookIsRefused", {{49}, {49}}, {49}, {0, 0, 0, 2, 0, 0, 0, 0, 0}, true},
        LimitRow{"unlimitedBooksAreNotCounted", {{7, 114}}, {7, 7, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 1}, false}),
    eng::test::RowName());

class NanbanSkillCounters : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(NanbanSkillCounters, ARemovedCardTakesBackAllItsSkillsButNeverBelowZero)
{
    NanbanCardGroup* group = NanbanCardGroup::create();
    Card* twoOfThirty = cardWithBooks({30, 30});
    group->doLimitSkillList(twoOfThirty);
    group->doLimitSkillList(cardWithBooks({31}));
    group->undoLimitSkillList(twoOfThirty);
    EXPECT_EQ(group->getLimitSkillNumList()[0], 0);
    EXPECT_EQ(group->getLimitSkillNumList()[1], 1);
    group->undoLimitSkillList(twoOfThirty);
    EXPECT_EQ(group->getLimitSkillNumList()[0], 0);
}

}  // namespace
