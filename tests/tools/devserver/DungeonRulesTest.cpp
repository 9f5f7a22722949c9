// The development server's dungeon rules over the sample tables: which
// dungeons a level pass opens and in which order, the floors they start
// with, fights taking enemies away and the clear, reset prices by VIP
// level, the activity window, the wire records, and the dungeons in the
// state file.
#include <gtest/gtest.h>

#include <optional>

#include "CampaignRules.h"
#include "DungeonRecords.h"
#include "DungeonRules.h"
#include "ServiceFixture.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Exercises the dungeon rules directly on loaded tables, with no server or socket. Dungeons are
// opened from table rows, either by id or by passing campaign levels, then fought, swept and reset
// as plain values, and finally written as wire records or through the state file and back. The
// fixture loads the tables anew for each test, and the parameterized suites build on it, so their
// rows refer to the same sample data. The opened list is kept newest first, which is why many
// checks expect dungeon 2 before dungeon 1.
class DungeonRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = GameData::load(TK_DEVSERVER_RESOURCES);
        // A fatal failure in SetUp makes gtest skip the test body, so tests may use data without
        // checking it.
        ASSERT_TRUE(data);
    }
    const DungeonTables& tables() const { return data->dungeonTables(); }
    // Keeps the order of the list, so comparing ids checks the opening order as well as the
    // membership.
    static std::vector<int> ids(const std::vector<DungeonProgress>& dungeons)
    {
        std::vector<int> out;
        for (const DungeonProgress& dungeon : dungeons) out.push_back(dungeon.fbId);
        return out;
    }

    std::optional<GameData> data;
};

// ---- opening ----

// Columns: name, the levels first cleared in turn, the dungeons held after
// them (newest first).
struct Opening {
    // RowName supplies the test names, and gtest requires those to be unique within the suite and
    // made of letters, digits and underscores.
    const char* name;
    std::vector<int> levels;
    std::vector<int> held;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class Openings : public DungeonRulesTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(Openings, FollowTheFirstRowNamingTheLevelAndOpenItsWholeGroupOnce)
{
    RoleDungeons dungeons;
    // The result is dropped because the list left at the end is what counts. For {103, 203}, level
    // 103 puts 1 and then 2 in front, giving {2, 1}; level 203 names the same group, which is
    // already held, and adds nothing.
    for (int level : GetParam().levels) (void)DungeonRules::openAfterPass(dungeons, level, tables());
    EXPECT_EQ(ids(dungeons.opened), GetParam().held);
    // Level passes fill only the opened list; activity dungeons are held apart.
    EXPECT_TRUE(dungeons.activity.empty());
}

INSTANTIATE_TEST_SUITE_P(Dungeons, Openings,
                         ::testing::Values(Opening{"aLevelNamedByNoRow", {101, 102}, {}},
                                           // Rows 1 and 2 form group 1: the last in table order comes first.
                                           Opening{"theFirstLevelOfAGroup", {103}, {2, 1}},
                                           Opening{"aLaterLevelOfTheSameGroup", {203}, {2, 1}},
                                           Opening{"theGroupTwice", {103, 203}, {2, 1}},
                                           // The activity dungeon's row names no level: level 0 opens nothing.
                                           Opening{"noLevel", {0}, {}}),
                         eng::test::RowName());

TEST_F(DungeonRulesTest, ADungeonOpensNewWithAFreeResetAndEveryFloorFull)
{
    std::optional<DungeonProgress> vault = DungeonRules::open(2, tables());
    ASSERT_TRUE(vault);
    EXPECT_EQ(vault->status, DungeonProgress::kNew);
    // The free reset is a flag of its own, apart from the count of paid resets, which starts at 0.
    EXPECT_TRUE(vault->resettable);
    EXPECT_EQ(vault->resets, 0);
    EXPECT_FALSE(vault->sweepable);
    EXPECT_EQ(vault->floors, 3);
    EXPECT_EQ(vault->group, 1);
    EXPECT_EQ(vault->type, 2);
    // Three floors with three places each; the size has to be right before the loop derives every
    // entry from its index.
    ASSERT_EQ(vault->enemies.size(), 9u);
    // Floor by floor, in table order; the third of each floor is a chest.
    for (std::size_t i = 0; i < vault->enemies.size(); ++i) {
        const DungeonEnemy& enemy = vault->enemies[i];
        // For i = 5 the expected entry is enemy 32 on floor 1 + 5 / 3 = 2 at place 1 + 5 % 3 = 3,
        // and as 5 % 3 is 2 it is a chest.
        EXPECT_EQ(enemy.enemyId, 27 + static_cast<int>(i)) << i;
        EXPECT_EQ(enemy.floor, 1 + static_cast<int>(i) / 3) << i;
        EXPECT_EQ(enemy.place, 1 + static_cast<int>(i) % 3) << i;
        EXPECT_EQ(enemy.face, i % 3 == 2 ? DungeonEnemy::kChest : DungeonEnemy::kEnemy) << i;
    }
    EXPECT_FALSE(DungeonRules::open(9, tables())) << "not in the table";
}

TEST_F(DungeonRulesTest, TheLevelPassOpensThemOnAFirstClearAndProgressCarriesThem)
{
    Campaign campaign = CampaignRules::fresh(*data);
    ASSERT_TRUE(CampaignRules::pass(campaign, 101, *data));
    ASSERT_TRUE(CampaignRules::pass(campaign, 102, *data));
    // Levels 101 and 102 are named by no row, so the passes before 103 leave the list empty.
    EXPECT_TRUE(campaign.dungeons.opened.empty());
    ASSERT_TRUE(CampaignRules::pass(campaign, 103, *data));
    EXPECT_EQ(ids(campaign.dungeons.opened), (std::vector<int>{2, 1}));
    // A replay is no first clear: a cleared dungeon stays as it is.
    campaign.dungeons.opened[1].enemies.clear();
    // Index 1 is dungeon 1. Its enemies were emptied by hand so that a replay which opened it
    // again would show up as a refilled list.
    ASSERT_TRUE(CampaignRules::pass(campaign, 103, *data));
    EXPECT_EQ(ids(campaign.dungeons.opened), (std::vector<int>{2, 1}));
    EXPECT_TRUE(campaign.dungeons.opened[1].enemies.empty());

    // Progress to 201 means 201 is the level now open and those before it, 103 included, are won,
    // so the group is opened on the way.
    std::optional<Campaign> progressed = CampaignRules::progressTo(*data, 201);
    ASSERT_TRUE(progressed);
    EXPECT_EQ(ids(progressed->dungeons.opened), (std::vector<int>{2, 1}));
    EXPECT_TRUE(CampaignRules::progressTo(*data, 103)->dungeons.opened.empty()) << "103 is open, not won";
}

// ---- fights ----

TEST_F(DungeonRulesTest, TheLastEnemyTakenAwayClearsTheDungeonAndMakesItSweepable)
{
    // Dungeon 1 has two floors of three, six enemies in all.
    DungeonProgress dungeon = *DungeonRules::open(1, tables());
    // Floor, place and enemy id must all match; the next two lines change one of them at a time
    // and get null.
    EXPECT_NE(DungeonRules::enemyAt(dungeon, 1, 3, 23), nullptr);
    EXPECT_EQ(DungeonRules::enemyAt(dungeon, 1, 3, 22), nullptr) << "another enemy";
    EXPECT_EQ(DungeonRules::enemyAt(dungeon, 2, 3, 23), nullptr) << "another floor";
    DungeonRules::enter(dungeon);
    EXPECT_EQ(dungeon.status, DungeonProgress::kEntered);
    // A miss returns false, the same as a defeat that leaves others standing, so the size is
    // checked to show nobody was removed.
    EXPECT_FALSE(DungeonRules::defeat(dungeon, 1, 9)) << "nobody there";
    EXPECT_EQ(dungeon.enemies.size(), 6u);
    RoleDungeons role;
    // With a sweep in hand, canSweep() can only be refused below because the dungeon is not
    // cleared yet.
    role.sweepsLeft = 1;
    // Takes the front enemy five times, from six down to one. What remains is the last in table
    // order, floor 2 place 3, which the line after the loop defeats by its position.
    while (dungeon.enemies.size() > 1) {
        // A copy, because defeat() removes this very element from the vector.
        const DungeonEnemy first = dungeon.enemies.front();
        EXPECT_FALSE(DungeonRules::defeat(dungeon, first.floor, first.place));
        EXPECT_FALSE(DungeonRules::canSweep(dungeon, role));
    }
    EXPECT_TRUE(DungeonRules::defeat(dungeon, 2, 3));
    EXPECT_EQ(dungeon.status, DungeonProgress::kCleared);
    EXPECT_TRUE(DungeonRules::canSweep(dungeon, role));
    // Sweeping needs both sides: the dungeon must have been cleared and the role must have sweeps
    // left.
    role.sweepsLeft = 0;
    EXPECT_FALSE(DungeonRules::canSweep(dungeon, role));
    // Entering again does not undo the clear.
    DungeonRules::enter(dungeon);
    EXPECT_EQ(dungeon.status, DungeonProgress::kCleared);
    const std::vector<RewardItem> reward = DungeonRules::reward(dungeon);
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].rewardType, RewardItem::kSilver);
    EXPECT_EQ(reward[0].count, 2 * DungeonRules::kRewardSilverPerFloor) << "for two floors";
}

// ---- resets ----

// Columns: name, whether the free reset waits, paid resets made, the VIP
// level, the price (none: refused).
struct ResetPrice {
    const char* name;
    bool resettable;
    // Paid resets already made, so the price asked for is that of purchase resets + 1.
    int resets;
    int vipLevel;
    // Zero and no value differ: 0 is a free reset, an empty optional means the reset is refused.
    std::optional<int> price;
};

class ResetPrices : public DungeonRulesTest, public ::testing::WithParamInterface<ResetPrice> {};

TEST_P(ResetPrices, AreFreeOnceThenTheVipPriceOfTheNextPurchaseWithinTheVipLimit)
{
    DungeonProgress dungeon = *DungeonRules::open(1, tables());
    dungeon.resettable = GetParam().resettable;
    dungeon.resets = GetParam().resets;
    // With 2 resets made, VIP 3 asks for purchase 3, within its limit, at 50. With 3 made, VIP 3
    // is refused while VIP 6 gets purchase 4 at 100. A waiting free reset comes before all this,
    // so 5 resets at VIP 0 still cost 0.
    EXPECT_EQ(DungeonRules::resetPrice(dungeon, GetParam().vipLevel, tables()), GetParam().price);
}

// VIP 3 allows 3 paid resets, VIP 6 six, both in price group 2: 50 gold for
// purchases 1 to 3, 100 for 4 to 10.
INSTANTIATE_TEST_SUITE_P(Dungeons, ResetPrices,
                         ::testing::Values(ResetPrice{"freeWhileResettable", true, 5, 0, 0},
                                           ResetPrice{"noneAtVipZero", false, 0, 0, std::nullopt},
                                           ResetPrice{"firstPaidAtVipThree", false, 0, 3, 50},
                                           ResetPrice{"thirdPaidAtVipThree", false, 2, 3, 50},
                                           ResetPrice{"beyondTheLimitOfVipThree", false, 3, 3, std::nullopt},
                                           ResetPrice{"fourthPaidAtVipSix", false, 3, 6, 100},
                                           ResetPrice{"anUnknownVipLevel", false, 0, 42, std::nullopt}),
                         eng::test::RowName());

TEST_F(DungeonRulesTest, TheFreeResetGoesFirstThenPaidOnesCountAndEachRefills)
{
    DungeonProgress dungeon = *DungeonRules::open(1, tables());
    dungeon.enemies.clear();
    dungeon.status = DungeonProgress::kCleared;
    // The first reset uses up the flag and leaves the paid count alone. The status goes back to
    // entered, not to new.
    DungeonRules::reset(dungeon, tables());
    EXPECT_FALSE(dungeon.resettable);
    EXPECT_EQ(dungeon.resets, 0);
    EXPECT_EQ(dungeon.status, DungeonProgress::kEntered);
    EXPECT_EQ(dungeon.enemies.size(), 6u);
    // With the flag gone, this one counts as paid. reset() is given no VIP level, so it cannot
    // check the limit or the price; a caller has to ask resetPrice() first.
    DungeonRules::reset(dungeon, tables());
    EXPECT_EQ(dungeon.resets, 1);
    EXPECT_EQ(dungeon.enemies.size(), 6u);
}

TEST_F(DungeonRulesTest, VipPricesFollowTheClientsRule)
{
    // Group 1: 10 gold for 1-5, 20 for 6-10, 40 for 11-99 (listed out of order).
    EXPECT_EQ(tables().vipPrice(1, 0), 10) << "the cheapest";
    // The upper bound belongs to its range: 5 still costs 10 and 6 is the first at 20.
    EXPECT_EQ(tables().vipPrice(1, 5), 10);
    EXPECT_EQ(tables().vipPrice(1, 6), 20);
    EXPECT_EQ(tables().vipPrice(1, 99), 40);
    // Past the last range the answer is -1, not the highest price, and an unknown group gives the
    // same. Callers must test for it before charging.
    EXPECT_EQ(tables().vipPrice(1, 100), -1);
    EXPECT_EQ(tables().vipPrice(77, 1), -1);
}

TEST_F(DungeonRulesTest, ALaterTableRowWithTheSameKeyReplacesTheEarlierAndComesLast)
{
    DungeonTables own;
    own.addMonster(DungeonMonsterRow{1, 1, 1, 50, 1});
    own.addMonster(DungeonMonsterRow{1, 1, 2, 51, 1});
    // Shares its first two fields and monster 50 with the first row but has another pos, so pos is
    // no part of the key and this row replaces that one.
    own.addMonster(DungeonMonsterRow{1, 1, 3, 50, 2});
    ASSERT_EQ(own.monsters().size(), 2u);
    // Monster 51 has moved up to the front: the replaced row is taken out and the new one
    // appended, not written over the old place.
    EXPECT_EQ(own.monsters()[0].monster, 51);
    EXPECT_EQ(own.monsters()[1].pos, 3);
    own.addDungeon(DungeonRow{1, "a", 1, 0, 0, 0, 2});
    own.addDungeon(DungeonRow{1, "b", 1, 0, 0, 0, 2});
    ASSERT_EQ(own.dungeons().size(), 1u);
    // The lookup by id must also find the later row after the replacement.
    EXPECT_EQ(own.dungeon(1)->name, "b");
}

// ---- the activity window and the records ----

TEST_F(DungeonRulesTest, TheActivityWindowRunsFromTheStartOfTheHourForTwoHours)
{
    // 1700000000 is 800 seconds past a full hour, and taking those off gives 1699999200.
    EXPECT_EQ(DungeonRules::activityStart(1700000000), 1699999200);
    // The two hours count from the start of the hour, so at this clock 6400 seconds of the window
    // remain.
    EXPECT_EQ(DungeonRules::activityEnd(1700000000), 1699999200 + 7200);
    EXPECT_EQ(DungeonRules::activityStart(1699999200), 1699999200) << "on the hour";
    // Integer division in C++ rounds toward zero and would put -1 in the hour starting at 0; the
    // start has to be rounded down.
    EXPECT_EQ(DungeonRules::activityStart(-1), -3600) << "a clock before the epoch";
}

TEST_F(DungeonRulesTest, RecordsPutThePlaceBeforeTheIdAndTheSyncTheIdBeforeThePlaceWithTheFace)
{
    DungeonProgress dungeon = *DungeonRules::open(1, tables());
    // Cutting the list to two leaves floor 2 without enemies, to show that an empty floor is still
    // written, with a count of 0.
    dungeon.enemies.resize(2);  // floor 1: 21 at 1, 22 at 2
    dungeon.resets = 4;
    dungeon.resettable = false;
    dungeon.sweepable = true;
    // After the floor count of 2, floor 1 has two entries, each place then id: 1, 21 and 2, 22.
    // Floor 2 follows with none. The 9 passed as the second argument stands just before the last
    // byte.
    EXPECT_EQ(DungeonRecords::dungeon(dungeon, 9), std::string(Body()
                                                                   .i32(1)
                                                                   .u8(1)
                                                                   .u8(0)
                                                                   .i32(4)
                                                                   .i16(2)
                                                                   .i32(1)
                                                                   .i16(2)
                                                                   .i32(1)
                                                                   .i32(21)
                                                                   .i32(2)
                                                                   .i32(22)
                                                                   .i32(2)
                                                                   .i16(0)
                                                                   .i32(1)
                                                                   .i32(9)
                                                                   .u8(1)));
    // Here each entry has three numbers, id, place and face, so 21 at place 1 reads 21, 1, 1. The
    // two layouts are easily mixed up, as all the fields are plain integers.
    EXPECT_EQ(DungeonRecords::sync(dungeon),
              std::string(Body().i16(2).i32(1).i16(2).i32(21).i32(1).i32(1).i32(22).i32(2).i32(1).i32(2).i16(0)));
}

// ---- the state file ----

TEST_F(DungeonRulesTest, TheStateFileKeepsARolesDungeonsAndOldFilesLoadWithoutThem)
{
    World world;
    Account& account = world.account(0, "mac-a");
    Role role;
    role.playerId = world.newPlayerId();
    role.campaign = *CampaignRules::progressTo(*data, 201);
    RoleDungeons& dungeons = role.campaign.dungeons;
    dungeons.sweepsLeft = 2;
    // Index 1 is dungeon 1, which goes from six enemies to five; a partly fought dungeon must come
    // back as it was, not refilled.
    dungeons.opened[1].enemies.erase(dungeons.opened[1].enemies.begin());
    dungeons.opened[1].status = DungeonProgress::kEntered;
    dungeons.opened[0].resettable = false;
    dungeons.opened[0].resets = 1;
    // Added by hand, because no level pass opens an activity dungeon.
    dungeons.activity.push_back(*DungeonRules::open(3, tables()));
    account.role = role;
    const std::string text = StateFile::encode(world);

    std::string error;
    std::optional<World> back = StateFile::decode(text, &error);
    ASSERT_TRUE(back) << error;
    // Encoding the decoded world again must give the same text, which covers saved fields that the
    // checks below do not name.
    EXPECT_EQ(StateFile::encode(*back), text);
    // Refers into back, so it must not be used after back is assigned again further down.
    const RoleDungeons& read = back->findByPlayerId("p1")->role->campaign.dungeons;
    EXPECT_EQ(read.sweepsLeft, 2);
    EXPECT_EQ(ids(read.opened), (std::vector<int>{2, 1}));
    EXPECT_EQ(read.opened[1].enemies.size(), 5u);
    EXPECT_EQ(ids(read.activity), (std::vector<int>{3}));

    // A file written before dungeons were kept: the campaign's member goes.
    std::string old = text;
    const std::size_t at = old.find("\"dungeons\" :");
    ASSERT_NE(at, std::string::npos) << text;
    // Starts at the member's opening brace; the loop counts nested braces and stops on the one
    // that brings the depth back to 0.
    std::size_t end = old.find('{', at);
    for (int depth = 0; end < old.size(); ++end) {
        depth += old[end] == '{' ? 1 : old[end] == '}' ? -1 : 0;
        if (depth == 0) break;
    }
    // Also skips the comma and white space after the object, so that the next member moves up into
    // its place.
    end = old.find_first_not_of(", \n", end + 1);
    old.erase(at, end - at);
    back = StateFile::decode(old, &error);
    ASSERT_TRUE(back) << error << "\n" << old;
    Campaign& campaign = back->findByPlayerId("p1")->role->campaign;
    EXPECT_TRUE(campaign.dungeons.opened.empty());
    // kept tells a file that never had dungeons from a role that has none open; the list is empty
    // in both cases.
    EXPECT_FALSE(campaign.dungeons.kept);
    EXPECT_EQ(StateFile::encode(*back), old) << "saved again before they are given, it stays an old file";
    // Given: what the first clears of its won levels (101 to 103) opened.
    DungeonRules::openForClearedLevels(campaign, tables());
    // Once set, the flag makes the second call below leave the list alone, so a role is not given
    // its dungeons twice.
    EXPECT_TRUE(campaign.dungeons.kept);
    EXPECT_EQ(ids(campaign.dungeons.opened), (std::vector<int>{2, 1}));
    DungeonRules::openForClearedLevels(campaign, tables());
    EXPECT_EQ(ids(campaign.dungeons.opened), (std::vector<int>{2, 1})) << "once";
}

// Columns: name, the text replaced in a saved file, its replacement.
struct BadDungeon {
    const char* name;
    // Must match the encoder's text exactly, including the spaces around the colon.
    const char* from;
    const char* to;
};

class BadDungeons : public DungeonRulesTest, public ::testing::WithParamInterface<BadDungeon> {};

TEST_P(BadDungeons, MakeTheStateFileUnusable)
{
    World world;
    Account& account = world.account(0, "mac-a");
    Role role;
    role.playerId = world.newPlayerId();
    role.campaign.dungeons.opened.push_back(*DungeonRules::open(1, tables()));
    // Pushed in the order 1, 2, so the first "fbId" : 2 in the text is the second dungeon, and
    // turning it into 1 makes a duplicate.
    role.campaign.dungeons.opened.push_back(*DungeonRules::open(2, tables()));
    account.role = role;
    std::string text = StateFile::encode(world);
    // The search begins at the opened list, because the same text might stand earlier in the file.
    // Only the first match is changed, so each row breaks one value.
    const std::size_t at = text.find(GetParam().from, text.find("\"opened\""));
    // Stops a row whose text is no longer in the file, before replace() is called with an invalid
    // position.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    std::string error;
    EXPECT_FALSE(StateFile::decode(text, &error));
    // A refusal has to come with a message as well as an empty result.
    EXPECT_FALSE(error.empty());
}

// Each row swaps a valid value for one just as well formed as JSON, so it is the check of the
// meaning that has to refuse it. Floor 7 lies outside a dungeon of two floors, and 0 is a number
// where a boolean is required.
INSTANTIATE_TEST_SUITE_P(Dungeons, BadDungeons,
                         ::testing::Values(BadDungeon{"anUnknownStatus", "\"status\" : 1", "\"status\" : 4"},
                                           BadDungeon{"anUnknownFace", "\"face\" : 2", "\"face\" : 3"},
                                           BadDungeon{"anEnemyOnNoFloorOfIt", "\"floor\" : 2", "\"floor\" : 7"},
                                           BadDungeon{"aRepeatedDungeon", "\"fbId\" : 2", "\"fbId\" : 1"},
                                           BadDungeon{"negativeResets", "\"resets\" : 0", "\"resets\" : -1"},
                                           BadDungeon{"negativeSweeps", "\"sweepsLeft\" : 0", "\"sweepsLeft\" : -2"},
                                           BadDungeon{"aFlagThatIsNoFlag", "\"sweepable\" : false",
                                                      "\"sweepable\" : 0"}),
                         eng::test::RowName());

}  // namespace
}  // namespace devserver::test
