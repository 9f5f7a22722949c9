/*
 * Checks how text cells from config tables become model records. Cells go into a map built by
 * row(), a record's init call reads them, and the getters are compared with the expected numbers
 * and texts. Two table-driven suites cover single integer cells and comma-separated gate cards,
 * while the plain tests cover missing columns and the defaults of particular records. Each test
 * drains the shared autorelease pool as its last step, after the final read of the records it
 * created.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Map.h"
#include "models/CardSkillData.h"
#include "models/ConfigRow.h"
#include "models/LevelExpData.h"
#include "models/LoginRewardData.h"
#include "models/Musou/NpcCardData.h"
#include "models/Nanban/NanbanPropData.h"

namespace {

// Wraps each cell as text, so numbers are written as strings here and the record under test does
// the parsing.
eng::Map* row(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    eng::Map* map = eng::Map::create();
    for (const auto& [k, v] : cells) map->set(k, eng::Text::create(v));
    return map;
}

// Columns: name, cell text, the number it reads as.
struct CellCase {
    const char* name;
    const char* text;
    int value;
};

class ConfigRowIntTest : public ::testing::TestWithParam<CellCase> {};

// Parsing skips leading blanks and stops at the first character that no longer fits: "  -7" gives
// -7, "12abc" gives 12 and "3.9" gives 3. A value too large for a 32-bit int is clamped to
// 2147483647 instead of wrapping.
TEST_P(ConfigRowIntTest, ReadsLikeAtoi)
{
    EXPECT_EQ(ConfigRow::intAt(row({{"n", GetParam().text}}), "n"), GetParam().value);
    eng::AutoreleasePool::shared().drain();
}

INSTANTIATE_TEST_SUITE_P(Cells, ConfigRowIntTest,
                         ::testing::Values(CellCase{"plain", "42", 42}, CellCase{"blanksAndSign", "  -7", -7},
                                           CellCase{"trailingText", "12abc", 12}, CellCase{"fraction", "3.9", 3},
                                           CellCase{"noDigits", "abc", 0}, CellCase{"empty", "", 0},
                                           CellCase{"overflowSaturates", "99999999999", 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigRowTest, AMissingColumnReadsAsZeroOrEmptyAndIsAudited)
{
    eng::Map* cells = row({{"level", "3"}, {"need_exp", "3000000000"}});
    // Has to be in place before initWithDict(), because it collects the columns found missing
    // while the record reads its row.
    ConfigRow::Audit audit;
    LevelExpData* level = LevelExpData::create();
    level->initWithDict(cells);
    EXPECT_EQ(level->getLevel(), 3);
    // 3000000000 is above 2147483647, so this column must be read and kept as a 64-bit number.
    EXPECT_EQ(level->getNeedExp(), 3000000000LL);
    EXPECT_EQ(level->getHp(), 0);
    EXPECT_FALSE(audit.complete());
    EXPECT_EQ(audit.missing().front(), "all_exp");
    EXPECT_EQ(audit.missing().size(), 6u);
    eng::AutoreleasePool::shared().drain();
}

TEST(ConfigRowTest, RecordsKeepTheirOwnDefaultsAndLinksAsTheirTablesSay)
{
    CardSkillData* skill = CardSkillData::create();
    skill->initWithDict(row({{"card_id", "1001"}, {"skill_id", "111"}, {"open_lev", "10"}}));
    EXPECT_EQ(skill->getOpenLev(), 10);
    // Reading the row fills in the ids only; the linked card and skill objects are still null
    // afterwards.
    EXPECT_EQ(skill->getCardData(), nullptr);
    EXPECT_EQ(skill->getSkillData(), nullptr);

    NanbanPropData* prop = NanbanPropData::create();
    prop->initWithDict(row({{"item_id", "3"}}));
    EXPECT_EQ(prop->getPropSuitType(), 1);  // no "type": living cards
    // A present "0" is a real value and must not be mistaken for a missing column, which gives 1.
    prop->initWithDict(row({{"item_id", "3"}, {"type", "0"}}));
    EXPECT_EQ(prop->getPropSuitType(), 0);

    LoginRewardData* login = LoginRewardData::create();
    EXPECT_EQ(login->getRewardDesc(), nullptr);
    login->initWithDict(
        row({{"login_days", "2"}, {"reward_id", "5"}, {"icon", "1"}, {"reward_desc", "Day 2"}, {"icon_effect", "0"}}));
    EXPECT_EQ(login->getRewardDesc()->str(), "Day 2");
    // A missing text column leaves a null pointer, not an empty text, so readers have to test for
    // null; the missing icon1 number reads as 0.
    EXPECT_EQ(login->getValue(), nullptr);
    EXPECT_EQ(login->getIcon1(), 0);
    login->initWithDict(
        row({{"login_days", "1003"}, {"icon", "2"}, {"icon1", "7"}, {"value", "x500"}, {"value1", "x2"}}));
    EXPECT_EQ(login->getIcon1(), 7);
    EXPECT_EQ(login->getValue()->str(), "x500");
    EXPECT_EQ(login->getValue1()->str(), "x2");
    eng::AutoreleasePool::shared().drain();
}

// Columns: name, gate card text, card id, level, attack, HP.
struct NpcCase {
    const char* name;
    const char* text;
    int cardId, level, atk, hp;
};

class NpcCardDataTest : public ::testing::TestWithParam<NpcCase> {};

// HP comes from the last field, whatever the count: "2001,30" gives HP 30 with level and attack 0,
// and "1,2,3,4,5" gives HP 5 while the 4 is ignored.
TEST_P(NpcCardDataTest, ParsesTheGateCard)
{
    NpcCardData* card = NpcCardData::create();
    card->initWithString(GetParam().text);
    EXPECT_EQ(card->getCardId(), GetParam().cardId);
    EXPECT_EQ(card->getLevel(), GetParam().level);
    EXPECT_EQ(card->getAtk(), GetParam().atk);
    EXPECT_EQ(card->getHp(), GetParam().hp);
    eng::AutoreleasePool::shared().drain();
}

INSTANTIATE_TEST_SUITE_P(Texts, NpcCardDataTest,
                         ::testing::Values(NpcCase{"four", "2001,30,1500,9000", 2001, 30, 1500, 9000},
                                           NpcCase{"two", "2001,30", 2001, 0, 0, 30}, NpcCase{"empty", "", 0, 0, 0, 0},
                                           NpcCase{"five", "1,2,3,4,5", 1, 2, 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
