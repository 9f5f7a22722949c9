// The development server's dungeons, request by request without the
// network: the dungeons a role's level passes opened (220), their fights
// and chests (221) with the battle's end and the clear, resets (222),
// syncs (223), the activity dungeon (225), sweeps (227) and their count
// (229), and the action-point purchase (60).
#include <gtest/gtest.h>

#include "ActionPoints.h"
#include "DungeonRecords.h"
#include "DungeonRules.h"
#include "GameService.h"
#include "ServiceFixture.h"
#include "engine/core/Text.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "support/TableTest.h"
#include "support/game/GameSingletons.h"
#include "util/ReadList.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// The first level whose passes open dungeons 1 and 2 (group 1) is 103;
/// roles here start on 201, with 101 to 103 won.
constexpr int kProgressLevel = 201;
constexpr int kNightmare = 1;  // two floors: four enemies and two chests
// Opened together with dungeon 1 as part of the same group. The list runs newest first, so this
// one stands ahead of kNightmare.
constexpr int kVault = 2;

// Drives the service with raw request bodies and then looks at both the frames it answers and the
// role it keeps in the world. The helpers below all act on user u1, whose role SetUp makes.
class DungeonService : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // Must come before the role is made, since a new role starts on the level set here; made
        // first, it would not have the passes that open the dungeons.
        ASSERT_TRUE(service->setProgress(kProgressLevel));
        id = roleFor("mac-a", "Hero");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to role()
        // without a role.
        ASSERT_FALSE(id.empty());
    }

    void TearDown() override { eng::test::resetGameSingletons(); }

    // Looks the role up on each call and dereferences without a check, so it may only be used once
    // SetUp has made the role.
    Role& role() { return *world.findByUserId("u1")->role; }
    // A dungeon the role does not hold is recorded as a test failure, not a crash: the caller gets
    // an empty stand-by record. It is static because a reference is returned, and its empty enemy
    // list also lets the loop in clear() end.
    DungeonProgress& dungeon(int fbId)
    {
        DungeonProgress* held = role().campaign.dungeons.find(fbId);
        EXPECT_NE(held, nullptr) << "dungeon " << fbId;
        static DungeonProgress none;
        return held != nullptr ? *held : none;
    }
    // The request names dungeon, floor, place and enemy id in that order, then the helper "s1".
    // The kind of the enemy is not sent, so the service has to tell a chest from a fighter by its
    // own record.
    std::vector<WireFrame> fight(int fbId, const DungeonEnemy& enemy)
    {
        return send(221, Body().str(id).i32(fbId).i32(enemy.floor).i32(enemy.place).i32(enemy.enemyId).str("s1"));
    }
    /// Plays battle `battleId` with every card of the group at once, then
    /// turns without new cards, until it ends; the frames of its last turn.
    std::vector<WireFrame> playOut(const std::string& battleId)
    {
        Body first;
        const std::vector<std::string>& cards = role().groups.at(1);
        // The card count goes ahead of the ids as a 16-bit number; the loop that follows must
        // write just as many strings.
        first.str(id).str(battleId).i16(static_cast<short>(cards.size()));
        for (const std::string& card : cards) first.str(card);
        std::vector<WireFrame> frames = send(501, first);
        // A lone 501 means the battle goes on; the turn that ends it brings further frames, such
        // as 9003. The limit of 20 turns keeps a battle that never ends from hanging the test, and
        // the caller then sees the single frame in its own check.
        for (int turn = 2; turn <= 20 && frames.size() == 1u; ++turn) {
            // A count of zero places no new cards; the turn is still played with those already on
            // the field.
            frames = send(501, Body().str(id).str(battleId).i16(0));
        }
        return frames;
    }
    /// Fights or opens everything left in dungeon `fbId`, each battle played
    /// out; the frames that ended the last one.
    std::vector<WireFrame> clear(int fbId)
    {
        // Stays empty when the dungeon has nothing left at the start, which is why callers check
        // it before they index into it.
        std::vector<WireFrame> last;
        // The counter has to match the ids the service gives out, so it starts at b1 and assumes
        // that no battle was begun before this call.
        for (int battle = 1; !dungeon(fbId).enemies.empty(); ++battle) {
            // Exactly one fight's price is put back each round, so a long dungeon does not run out
            // of action points halfway.
            role().assets.actionPoint = ActionPoints::kCost;
            const std::size_t before = dungeon(fbId).enemies.size();
            // The enemy is a reference into the list that the service will shorten, but fight()
            // copies its numbers into the body before sending.
            last = fight(fbId, dungeon(fbId).enemies.front());
            // Only a 500 after the 221 means a battle was filed under the next id. A chest answers
            // with 221 and 9003 instead, so the decrement below cancels the loop's increment and
            // the next battle keeps its number.
            if (commands(last) == std::vector<short>{221, 500})
                last = playOut("b" + std::to_string(battle));
            else
                --battle;
            // A lost or refused fight leaves the list as long as it was, and without this exit the
            // loop would try the same enemy for ever.
            if (dungeon(fbId).enemies.size() == before) {
                ADD_FAILURE() << "the fight did not take the enemy away";
                break;
            }
        }
        return last;
    }

    std::string id;
};

/// The reward list of a clear or a sweep of dungeon `fbId`, for the dungeon
/// reward page.
WireFrame dungeonReward(const DungeonProgress& dungeon)
{
    // Built with the server's own reward functions, so comparing against it proves that the frame
    // is sent and where, not that the amounts are right; the tests check the silver separately.
    return WireFrame{9002, Records::rewardList(DungeonRules::reward(dungeon), DungeonRecords::kRewardTargetDungeon)};
}

// ---- the list ----

TEST_F(DungeonService, TheListHoldsTheGroupTheLevelPassesOpenedNewestFirstWithFullFloors)
{
    const std::vector<WireFrame> frames = send(220, Body().str(id));
    ASSERT_EQ(commands(frames), (std::vector<short>{220}));
    // A floor is its number, a 16-bit count and then pairs of place and enemy id: here floor 1
    // with 21, 22 and 23 on places 1 to 3.
    const std::string floor1 = Body().i32(1).i16(3).i32(1).i32(21).i32(2).i32(22).i32(3).i32(23);
    const std::string floor2 = Body().i32(2).i16(3).i32(1).i32(24).i32(2).i32(25).i32(3).i32(26);
    // After the floors come the group, the type and the sweepable flag. A fresh dungeon can be
    // reset, has no resets counted and cannot be swept.
    const std::string nightmare = Body().i32(1).u8(1).u8(1).i32(0).i16(2).raw(floor1).raw(floor2).i32(1).i32(1).u8(0);
    // Six bytes are the 16-bit count of dungeons and the 32-bit id of the first one.
    EXPECT_EQ(frames[0].body.substr(0, 6), std::string(Body().i16(2).i32(kVault)));
    // Dungeon 1 is the older of the two and so closes the list, which lets its record be compared
    // with the tail of the body.
    EXPECT_EQ(frames[0].body.substr(frames[0].body.size() - nightmare.size()), nightmare);
    EXPECT_EQ(frames[0].body, DungeonRecords::list(role().campaign.dungeons.opened));
}

TEST_F(DungeonService, TheClientReadsTheListAsTheDungeonsTheRoleHolds)
{
    // The values set here differ from those of a fresh dungeon, so a client that skipped or
    // swapped a field would not match by luck.
    DungeonProgress& vault = dungeon(kVault);
    // Takes the fifth enemy, so the vault must hold at least five; with one gone, the list has to
    // follow the role's state and not the full table.
    vault.enemies.erase(vault.enemies.begin() + 4);
    vault.status = DungeonProgress::kEntered;
    vault.resettable = false;
    vault.resets = 2;
    vault.sweepable = true;
    const std::vector<WireFrame> frames = send(220, Body().str(id));
    ASSERT_EQ(commands(frames), (std::vector<short>{220}));
    eng::Text* body = eng::Text::create();
    body->assign(frames[0].body);
    std::vector<eng::Ref<NightmareStage>> read;
    ASSERT_TRUE(readList(*body, "dungeons", [&read](eng::Text& b) {
        // The stage is stored before it is filled, so the reference in the vector keeps it alive
        // while it reads.
        read.push_back(NightmareStage::create());
        return read.back()->initWithData(&b);
    }));
    // Nothing may be left over: a remainder would mean that the client reads fewer fields than the
    // server writes.
    EXPECT_EQ(body->size(), 0u);
    const std::vector<DungeonProgress>& held = role().campaign.dungeons.opened;
    ASSERT_EQ(read.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        const NightmareStage& stage = *read[i];
        EXPECT_EQ(stage.getStageId(), held[i].fbId);
        EXPECT_EQ(stage.getStageStatus(), held[i].status);
        EXPECT_EQ(stage.getIsResetAble(), held[i].resettable);
        EXPECT_EQ(stage.getResetCount(), held[i].resets);
        EXPECT_EQ(stage.getStageFbGroup(), held[i].group);
        EXPECT_EQ(stage.getStageFbType(), held[i].type);
        EXPECT_EQ(stage.getIsStageIsWipeAble(), held[i].sweepable);
        ASSERT_EQ(static_cast<int>(stage.getFloorList()->size()), held[i].floors);
        std::size_t enemies = 0;
        for (eng::Object* f : *stage.getFloorList()) {
            for (eng::Object* e : *static_cast<Floor*>(f)->getEnemyList()) {
                auto* enemy = static_cast<Enemy*>(e);
                // This finds enemies the client read wrongly but not ones it dropped; the count
                // compared after the loops covers those.
                EXPECT_NE(
                    DungeonRules::enemyAt(held[i], enemy->getEnemyFloor(), enemy->getEnemyPlace(), enemy->getEnemyId()),
                    nullptr);
                ++enemies;
            }
        }
        EXPECT_EQ(enemies, held[i].enemies.size()) << held[i].fbId;
    }
}

TEST_F(DungeonService, ARoleSavedBeforeDungeonsWereKeptGetsThoseItsWonLevelsOpened)
{
    role().campaign.dungeons = RoleDungeons();
    // The flag tells a role whose dungeons were never recorded from one that simply holds none.
    // With it off, the list request has to work the dungeons out from the won levels.
    role().campaign.dungeons.kept = false;
    const std::vector<WireFrame> frames = send(220, Body().str(id));
    ASSERT_EQ(commands(frames), (std::vector<short>{220}));
    EXPECT_EQ(frames[0].body.substr(0, 6), std::string(Body().i16(2).i32(kVault)));
    EXPECT_TRUE(role().campaign.dungeons.kept);
    EXPECT_NE(saved.find("\"dungeons\""), std::string::npos) << "and saved";
}

TEST_F(DungeonService, EachEntryBringsThreeSweeps)
{
    // Zeroed first, so that the sweeps found afterwards can only come from the entry.
    role().campaign.dungeons.sweepsLeft = 0;
    const std::vector<WireFrame> frames = send(3, Body().str(id));
    ASSERT_EQ(frames.size(), 9u);
    // The position is part of the check: a frame added ahead of the sweep count in the entry's
    // answer moves it from index 5.
    EXPECT_EQ(frames[5], (WireFrame{229, Body().i32(DungeonRules::kSweepsPerEntry)}));
    EXPECT_EQ(role().campaign.dungeons.sweepsLeft, DungeonRules::kSweepsPerEntry);
}

// ---- fights ----

TEST_F(DungeonService, AChestIsOpenedAtOnceForTwoPointsAndIsGone)
{
    const int points = role().assets.actionPoint;
    // The fields are enemy id, place, floor and kind, so this is number 23 on place 3 of floor 1;
    // the request sends floor and place the other way round.
    const DungeonEnemy chest{23, 3, 1, DungeonEnemy::kChest};
    const std::vector<WireFrame> frames = fight(kNightmare, chest);
    ASSERT_EQ(commands(frames), (std::vector<short>{221, 9003}));
    // The string names what was opened; a fight that starts a battle leaves it empty.
    EXPECT_EQ(frames[0].body, std::string(Body().u8(0).str("chest")));
    EXPECT_EQ(role().assets.actionPoint, points - ActionPoints::kCost);
    // Two floors of three make six, less the chest.
    EXPECT_EQ(dungeon(kNightmare).enemies.size(), 5u);
    EXPECT_EQ(dungeon(kNightmare).status, DungeonProgress::kEntered);
    EXPECT_EQ(fight(kNightmare, chest), std::vector<WireFrame>{alert(GameService::kNoDungeonEnemy)})
        << "an opened chest is not there any more";
}

TEST_F(DungeonService, AnEnemyStartsADungeonBattleAndAWinTakesItAway)
{
    const DungeonEnemy guard{21, 1, 1, DungeonEnemy::kEnemy};
    const std::vector<WireFrame> start = fight(kNightmare, guard);
    ASSERT_EQ(commands(start), (std::vector<short>{221, 500}));
    EXPECT_EQ(start[0].body, std::string(Body().u8(0).str("")));
    // Four bytes cover the 16-bit length and the two letters of the battle id, with which the 500
    // frame opens.
    EXPECT_EQ(start[1].body.substr(0, 4), std::string(Body().str("b1")));
    EXPECT_EQ(dungeon(kNightmare).enemies.size(), 6u) << "it stands until the battle is won";

    const std::vector<WireFrame> end = playOut("b1");
    // There is no 9002 here, because five others still stand and the dungeon is not cleared.
    ASSERT_EQ(commands(end), (std::vector<short>{501, 9003})) << "won";
    EXPECT_EQ(dungeon(kNightmare).enemies.size(), 5u);
    EXPECT_EQ(DungeonRules::enemyAt(dungeon(kNightmare), 1, 1, 21), nullptr);
}

TEST_F(DungeonService, AFightPlayedOutAtOnceAndLostLeavesTheEnemyStanding)
{
    // Played out as a skip, the new role places only its ready cards and
    // loses to a guard of level 31.
    service->setAutoEnd(true);
    const std::vector<WireFrame> frames = fight(kNightmare, DungeonEnemy{21, 1, 1, DungeonEnemy::kEnemy});
    // With automatic play the 503 comes in place of the 500, so there is no battle left to play
    // turn by turn.
    ASSERT_EQ(commands(frames), (std::vector<short>{221, 503}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(0).str("")));
    EXPECT_NE(DungeonRules::enemyAt(dungeon(kNightmare), 1, 1, 21), nullptr);
    // Even a lost fight counts as having entered the dungeon.
    EXPECT_EQ(dungeon(kNightmare).status, DungeonProgress::kEntered);
}

TEST_F(DungeonService, TheLastOneClearsTheDungeonWithItsRewardForTheDungeonRewardPage)
{
    // Taken before the fights, since the sum below covers the whole run: four battles and two
    // floors, with the two chests adding no silver.
    const int silver = role().assets.silver;
    const std::vector<WireFrame> last = clear(kNightmare);
    ASSERT_FALSE(last.empty());
    // The clear's reward comes just before the closing 9003, in the answer that ended the last
    // fight.
    EXPECT_EQ(last[last.size() - 2], dungeonReward(dungeon(kNightmare)));
    EXPECT_EQ(last.back().command, 9003);
    EXPECT_EQ(dungeon(kNightmare).status, DungeonProgress::kCleared);
    EXPECT_TRUE(dungeon(kNightmare).sweepable);
    // Four battles won at a lesson's price and the clear's silver.
    EXPECT_EQ(role().assets.silver,
              silver + 4 * GameService::kBattleRewardSilver + 2 * DungeonRules::kRewardSilverPerFloor);
    // A cleared dungeon still lists both floors, each with a count of zero.
    EXPECT_EQ(send(223, Body().str(id).i32(kNightmare)),
              (std::vector<WireFrame>{{223, Body().i16(2).i32(1).i16(0).i32(2).i16(0)}}));
}

// Columns: name, the fight's body after the player id, action points the
// role has, the alert.
struct FightRefusal {
    const char* name;
    // Raw bytes, so that a case can also end too early.
    std::string rest;
    int points;
    const char* alert;
};

class FightRefusals : public DungeonService, public ::testing::WithParamInterface<FightRefusal> {};

TEST_P(FightRefusals, AlertAndSpendNothing)
{
    const FightRefusal& c = GetParam();
    role().assets.actionPoint = c.points;
    // Encoded after the points are set, so the comparison covers the points and everything else
    // the state file keeps.
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(send(221, Body().str(id).raw(c.rest)), std::vector<WireFrame>{alert(c.alert)});
    EXPECT_EQ(StateFile::encode(world), before);
    // No battle was filed: the next one is still "b1".
    role().assets.actionPoint = ActionPoints::kCost;
    // The points are refilled just above because one case leaves the role a single point, too few
    // for this fight.
    const std::vector<WireFrame> next = fight(kNightmare, DungeonEnemy{22, 2, 1, DungeonEnemy::kEnemy});
    ASSERT_EQ(commands(next), (std::vector<short>{221, 500}));
    EXPECT_EQ(next[1].body.substr(0, 4), std::string(Body().str("b1")));
}

// Each case spoils one thing in an otherwise good request for enemy 21 on floor 1, place 1. Place
// 4 lies beyond the three places of the floor, dungeon 3 is not among those the role holds, and
// one point is short of the price of two. The last case stops after the enemy id, so the helper
// cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Dungeon, FightRefusals,
    ::testing::Values(
        FightRefusal{"withOnePoint", Body().i32(1).i32(1).i32(1).i32(21).str(""), 1, GameService::kTooFewActionPoints},
        FightRefusal{"inADungeonNotOpen", Body().i32(3).i32(1).i32(1).i32(36).str(""), 30,
                     GameService::kUnknownDungeon},
        FightRefusal{"onAnEmptyPlace", Body().i32(1).i32(1).i32(4).i32(21).str(""), 30, GameService::kNoDungeonEnemy},
        FightRefusal{"onAnotherFloor", Body().i32(1).i32(2).i32(1).i32(21).str(""), 30, GameService::kNoDungeonEnemy},
        FightRefusal{"againstAnotherEnemy", Body().i32(1).i32(1).i32(1).i32(22).str(""), 30,
                     GameService::kNoDungeonEnemy},
        FightRefusal{"withoutHelper", Body().i32(1).i32(1).i32(1).i32(21), 30, GameService::kSilentError}),
    eng::test::RowName());

// Columns: name, the command, its body after the player id (cut short).
struct CutRequest {
    const char* name;
    short command;
    std::string rest;
};

class CutRequests : public DungeonService, public ::testing::WithParamInterface<CutRequest> {};

// The player id is whole in each case, so the refusal comes from the missing rest and not from an
// unknown role.
TEST_P(CutRequests, EndTheWaitSilentlyAndChangeNothing)
{
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(send(GetParam().command, Body().str(id).raw(GetParam().rest)),
              std::vector<WireFrame>{alert(GameService::kSilentError)});
    EXPECT_EQ(StateFile::encode(world), before);
}

// The bodies stop inside or before a number: the reset, for one, has two bytes where the dungeon
// id needs four.
INSTANTIATE_TEST_SUITE_P(Dungeon, CutRequests,
                         ::testing::Values(CutRequest{"fightWithoutPlace", 221, Body().i32(1).i32(1)},
                                           CutRequest{"resetWithoutDungeon", 222, Body().i16(1)},
                                           CutRequest{"syncWithoutDungeon", 223, ""},
                                           CutRequest{"sweepWithoutDungeon", 227, Body().u8(1)}),
                         eng::test::RowName());

// ---- resets, syncs, sweeps ----

TEST_F(DungeonService, TheFreeResetRefillsTheFloorsAndAPaidOneIsBeyondVipZero)
{
    (void)clear(kNightmare);
    // Read after the clear, so only the reset could change it.
    const int gold = role().assets.gold;
    EXPECT_EQ(send(222, Body().str(id).i32(kNightmare)), (std::vector<WireFrame>{{222, Body().u8(1)}}));
    EXPECT_EQ(dungeon(kNightmare).enemies.size(), 6u);
    // A reset dungeon goes back to entered, not to the state of one never visited.
    EXPECT_EQ(dungeon(kNightmare).status, DungeonProgress::kEntered);
    // The flag stands for the free reset, which is now used up; the next request is therefore
    // judged as a paid one.
    EXPECT_FALSE(dungeon(kNightmare).resettable);
    EXPECT_EQ(dungeon(kNightmare).resets, 0) << "a free reset does not count";
    EXPECT_EQ(role().assets.gold, gold);
    // VIP level 0 allows no paid reset.
    EXPECT_EQ(send(222, Body().str(id).i32(kNightmare)), std::vector<WireFrame>{alert(GameService::kNoDungeonReset)});
    EXPECT_EQ(send(222, Body().str(id).i32(7)), std::vector<WireFrame>{alert(GameService::kUnknownDungeon)});
}

TEST_F(DungeonService, ASyncSendsWhatIsLeftIdBeforePlaceWithTheFace)
{
    ASSERT_EQ(commands(fight(kNightmare, DungeonEnemy{23, 3, 1, DungeonEnemy::kChest})),
              (std::vector<short>{221, 9003}));
    // Floor 1 is down to two after the chest. Each entry here is enemy id, place and face, while
    // the list of 220 puts the place before the id.
    const std::string floor1 = Body().i32(1).i16(2).i32(21).i32(1).i32(1).i32(22).i32(2).i32(1);
    const std::string floor2 = Body().i32(2).i16(3).i32(24).i32(1).i32(1).i32(25).i32(2).i32(1).i32(26).i32(3).i32(2);
    EXPECT_EQ(send(223, Body().str(id).i32(kNightmare)),
              (std::vector<WireFrame>{{223, Body().i16(2).raw(floor1).raw(floor2)}}));
    EXPECT_EQ(send(223, Body().str(id)), std::vector<WireFrame>{alert(GameService::kSilentError)});
}

TEST_F(DungeonService, AClearedDungeonIsSweptForItsRewardWhileSweepsAreLeft)
{
    // The dungeon is not cleared yet either, so this also fixes the order of the checks: the
    // sweeps left are looked at before the dungeon.
    EXPECT_EQ(send(227, Body().str(id).i32(kNightmare)), std::vector<WireFrame>{alert(GameService::kNoSweepLeft)})
        << "no entry has brought sweeps yet";
    (void)send(3, Body().str(id));
    // With sweeps in hand, the same request now gets as far as the dungeon's own state.
    EXPECT_EQ(send(227, Body().str(id).i32(kNightmare)),
              std::vector<WireFrame>{alert(GameService::kDungeonNotSweepable)});
    (void)clear(kNightmare);
    for (int sweep = 1; sweep <= DungeonRules::kSweepsPerEntry; ++sweep) {
        const int silver = role().assets.silver;
        const std::vector<WireFrame> frames = send(227, Body().str(id).i32(kNightmare));
        ASSERT_EQ(commands(frames), (std::vector<short>{227, 9002, 9003})) << "sweep " << sweep;
        EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
        EXPECT_EQ(frames[1], dungeonReward(dungeon(kNightmare)));
        // A sweep pays the clear's silver for two floors, without the silver of the four battles.
        EXPECT_EQ(role().assets.silver, silver + 2 * DungeonRules::kRewardSilverPerFloor);
    }
    EXPECT_EQ(role().campaign.dungeons.sweepsLeft, 0);
    // The dungeon can still be swept; only the count has run out.
    EXPECT_EQ(send(227, Body().str(id).i32(kNightmare)), std::vector<WireFrame>{alert(GameService::kNoSweepLeft)});
}

TEST_F(DungeonService, TheActivityDungeonIsOfferedAsTypeTwoFromTheStartOfTheHourForTwoHours)
{
    // Set before the request, because the offer's window is worked out from the clock.
    now = kNow;  // 1700000000: 13:20 past the hour that began at 1699999200
    const std::vector<WireFrame> frames = send(225, Body().str(id));
    ASSERT_EQ(commands(frames), (std::vector<short>{225}));
    const std::string floor = Body().i32(1).i16(3).i32(1).i32(36).i32(2).i32(37).i32(3).i32(38);
    // Group 0 and type 2 set this record apart from a nightmare, which has type 1.
    const std::string record = Body().i32(3).u8(1).u8(1).i32(0).i16(1).raw(floor).i32(0).i32(2).u8(0);
    EXPECT_EQ(frames[0].body, std::string(Body().i16(1).raw(record).i32(1699999200).i32(1699999200 + 7200)));
    EXPECT_EQ(send(220, Body().str(id))[0].body.substr(0, 2), std::string(Body().i16(2))) << "not a nightmare";
    // Its enemies can be fought like any dungeon's.
    const std::vector<WireFrame> chest = fight(3, DungeonEnemy{38, 3, 1, DungeonEnemy::kChest});
    ASSERT_EQ(commands(chest), (std::vector<short>{221, 9003}));
    // The sum skips the offer count, the id, two one-byte fields, the resets, the floor count and
    // the floor number. That is 18 bytes, after which comes the enemy count, now 2 of 3.
    EXPECT_EQ(send(225, Body().str(id))[0].body.substr(2 + 4 + 1 + 1 + 4 + 2 + 4, 2), std::string(Body().i16(2)))
        << "the offer keeps the role's state of it";
}

TEST_F(DungeonService, TheActionPointPurchaseIsRefusedButFillsThePool)
{
    role().assets.actionPoint = 0;
    const std::vector<WireFrame> frames = send(60, Body().str(id));
    ASSERT_EQ(commands(frames), (std::vector<short>{60, 9003}));
    // The answer says no, yet the role is changed: a client that trusted this byte alone would
    // miss the new points, which the test reads from the role.
    EXPECT_EQ(frames[0].body, std::string(Body().u8(0)));
    EXPECT_EQ(role().assets.actionPoint, ActionPoints::cap(role(), *data));
}

}  // namespace
}  // namespace devserver::test
