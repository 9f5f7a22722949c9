// The reward-type table on the sample card table: each type's name key,
// picture and mark, and the order a battle's reward list is shown in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "models/ConfigDataModel.h"
#include "models/Reward.h"
#include "models/RewardTypes.h"
#include "support/ConfigTestData.h"
#include "support/TableTest.h"

namespace {

// Lets a table spell "nothing" as "-", and keeps a null pointer out of the std::string
// constructor, where it would be undefined behaviour.
std::string orNone(const char* s)
{
    return s != nullptr ? s : "-";
}

// One expected line of the table. No row sets both currency and icon; types that are not shown set
// neither and have "-" in all three text columns.
struct TypeRow {
    const char* name;
    int type;
    int item;
    bool currency;
    bool icon;
    const char* nameKey;
    // Holds whichever of the item picture or the currency picture applies to the type.
    const char* picture;
    const char* mark;
};

class RewardTypeRows : public ::testing::TestWithParam<TypeRow> {
protected:
    // Hero fragments are looked up by card, so the sample tables must be loaded before the first
    // query; 1001 and 1004 differ just by the stars found there.
    void SetUp() override { eng::test::loadSampleConfig(); }
    void TearDown() override
    {
        ConfigDataModel::shareConfigDataModel()->reset();
        eng::AutoreleasePool::shared().drain();
    }
};

// Runs each row through the lookups in fallback order. Type 13 shows why the item id matters:
// 10001 and 10002 have a text key and a picture of their own, 1001 uses the hero's head picture
// with a mark chosen by stars, and the unknown 999 has no picture but still gets the four-star
// mark.
TEST_P(RewardTypeRows, NameKeyPictureAndMark)
{
    const TypeRow& row = GetParam();
    EXPECT_EQ(RewardTypes::isCurrency(row.type), row.currency);
    EXPECT_EQ(RewardTypes::isItem(row.type), row.icon);
    const char* key = RewardTypes::nameKey(row.type);
    // Asked only when the type alone has no key, so a fragment key can't hide a type key.
    if (key == nullptr) key = RewardTypes::fragmentNameKey(row.type, row.item);
    EXPECT_EQ(orNone(key), row.nameKey);
    std::string picture = RewardTypes::itemPicture(row.type, row.item);
    // Item pictures report "none" as an empty string, currency pictures as null; both end up as
    // "-".
    if (picture.empty()) picture = orNone(RewardTypes::currencyPicture(row.type));
    EXPECT_EQ(picture, row.picture);
    EXPECT_EQ(orNone(RewardTypes::fragmentMark(row.type, row.item)), row.mark);
}

// Card 1001 has five stars, 1004 four; 999 is in no table.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardTypeRows,
    ::testing::Values(
        TypeRow{"Silver", 1, 0, true, false, "reward_type_silver", "-", "-"},
        TypeRow{"Gold", 2, 0, true, false, "reward_type_gold", "-", "-"},
        TypeRow{"Card", 4, 1001, false, true, "-", "-", "-"},
        TypeRow{"Experience", 5, 0, true, false, "reward_type_exp", "-", "-"},
        TypeRow{"ActionPoints", 6, 0, true, false, "reward_type_ap", "-", "-"},
        TypeRow{"Pieces", 7, 0, true, false, "reward_type_piece", "suipian11.png", "-"},
        TypeRow{"SuperPieces", 8, 0, true, false, "reward_type_super_piece", "suipian22.png", "-"},
        TypeRow{"FriendPoints", 9, 0, true, false, "reward_type_friend_point", "-", "-"},
        TypeRow{"Technology", 10, 0, true, false, "reward_type_tech", "-", "-"},
        TypeRow{"AnyFourStarFragment", 13, 10001, false, true, "fragment_desc_4", "suipian4star.png", "-"},
        TypeRow{"AnyFiveStarFragment", 13, 10002, false, true, "fragment_desc_5", "suipian5star.png", "-"},
        TypeRow{"FiveStarHeroFragment", 13, 1001, false, true, "-", "1001_head.png", "suipian5.png"},
        TypeRow{"FourStarHeroFragment", 13, 1004, false, true, "-", "1004_head.png", "suipian4.png"},
        TypeRow{"UnknownHeroFragment", 13, 999, false, true, "-", "-", "suipian4.png"},
        TypeRow{"Treasure", 14, 3, false, true, "-", "shop_6.png", "-"},
        TypeRow{"FiveStarRefineBook", 15, 1, false, true, "-", "refine_skillbook5.png", "-"},
        TypeRow{"FourStarRefineBook", 15, 2, false, true, "-", "refine_skillbook4.png", "-"},
        TypeRow{"SkillBook", 15, 7, false, true, "-", "skillBook.png", "-"},
        TypeRow{"Equipment", 16, 201, false, true, "-", "equip_201.png", "-"},
        TypeRow{"EquipmentFragment", 18, 201, false, true, "-", "equip_201.png", "suipian5.png"},
        TypeRow{"RefinePoints", 21, 0, false, true, "-", "refine_fm_point.png", "-"},
        TypeRow{"DefenceCoin", 22, 0, true, false, "reward_type_wzq", "-", "-"},
        TypeRow{"EquipmentExperience", 52, 0, true, false, "reward_type_equip_exp", "-", "-"},
        TypeRow{"Type3Unshown", 3, 0, false, false, "-", "-", "-"},
        TypeRow{"Type11Unshown", 11, 0, false, false, "-", "-", "-"},
        TypeRow{"Type30Unshown", 30, 0, false, false, "-", "-", "-"}),
    eng::test::RowName());

// Type 15 also counts as an item, so being an item is not enough to get a frame.
TEST(RewardTypes, OnlyTheTreasureHasADisplayFrame)
{
    EXPECT_EQ(orNone(RewardTypes::displayFrame(14)), "openTreasure1.png");
    EXPECT_EQ(orNone(RewardTypes::displayFrame(15)), "-");
    EXPECT_EQ(orNone(RewardTypes::displayFrame(1)), "-");
}

// Fills the fields through setters. Going through initWithData would also hand out the experience
// of type 5 rewards.
Reward* reward(int type, int item, int count)
{
    Reward* r = Reward::create();
    r->setRewardType(type);
    r->setItemId(item);
    r->setCount(count);
    return r;
}

// Flattens the order into "type/itemxcount" strings, so 300 of type 1 reads "1/0x300" and a failed
// comparison prints the whole list.
std::vector<std::string> shown(eng::List* rewards)
{
    std::vector<std::string> out;
    for (const eng::Ref<Reward>& r : RewardTypes::battleOrder(rewards))
        out.push_back(std::to_string(r->getRewardType()) + "/" + std::to_string(r->getItemId()) + "x" +
                      std::to_string(r->getCount()));
    return out;
}

// The second line has type 52, equipment experience, with the same count. It is added for display:
// the list holds a single reward.
TEST(RewardTypesOrder, OneExperienceRewardShowsTwoLines)
{
    eng::List* rewards = eng::List::create();
    rewards->push(reward(5, 0, 100));
    EXPECT_EQ(shown(rewards), (std::vector<std::string>{"5/0x100", "52/0x100"}));
    eng::AutoreleasePool::shared().drain();
}

// Eighteen rewards go in and seventeen lines come out: two experience rewards give four lines,
// nine currencies and four items give one each, and types 3, 11 and 30 are left out.
TEST(RewardTypesOrder, ExperienceThenCurrenciesByTypeThenItemsAsReceived)
{
    eng::List* rewards = eng::List::create();
    for (Reward* r : {reward(16, 201, 1), reward(8, 0, 4), reward(2, 0, 20), reward(3, 0, 9), reward(5, 0, 7),
                      reward(1, 0, 300), reward(13, 10001, 2), reward(22, 0, 5), reward(7, 0, 3), reward(2, 0, 21),
                      reward(4, 1001, 1), reward(30, 0, 1), reward(5, 0, 8), reward(11, 0, 1), reward(6, 0, 10),
                      reward(9, 0, 11), reward(10, 0, 12), reward(18, 202, 2)})
        rewards->push(r);
    rewards->push(eng::List::create());  // not a reward: skipped
    // Types 7 and 8 come after 22, so the currency order is not purely numeric. Equal types keep
    // their arrival order, as 2/0x20 before 2/0x21 shows, and items are not sorted at all: 16, 13,
    // 4, 18.
    EXPECT_EQ(shown(rewards), (std::vector<std::string>{"5/0x7", "52/0x7", "5/0x8", "52/0x8", "1/0x300", "2/0x20",
                                                        "2/0x21", "6/0x10", "9/0x11", "10/0x12", "22/0x5", "7/0x3",
                                                        "8/0x4", "16/201x1", "13/10001x2", "4/1001x1", "18/202x2"}));
    eng::AutoreleasePool::shared().drain();
}

// A null list is accepted and gives an empty order, so callers need no check of their own.
TEST(RewardTypesOrder, NoListShowsNothing)
{
    EXPECT_TRUE(RewardTypes::battleOrder(nullptr).empty());
}

}  // namespace
