// The development server's tower through its game service: the tower list
// up to the open tower, pass fights for a musou point whose win pushes the
// cleared pass after the result, bought points, the positions of a cleared
// tower (NPC holders on 2 and 3, 1 free), taking a free position and
// attacking a held one, the DLD list with its paid early refresh and its
// fights, the refusals that change nothing, and the state file keeping it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleRules.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "TowerService.h"
#include "engine/core/Text.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// The prices are repeated here as plain numbers so that the tests check the gold actually charged
// against the sample tables, instead of asking the service for its own figure.
constexpr int kPointPrice = 100;  // constant 47 of the sample tables
constexpr int kMinutePrice = 20;  // constant 57
// A role whose last pass is 3 has cleared tower 1, so the tests below write this value to open its
// positions without fighting.
constexpr int kTower1LastPass = 3;
// A free refresh ten minutes after the fixture's clock.
constexpr int kRefreshAhead = 1700000000 + 600;

/// A 474 record of an NPC holder of the sample tables.
std::string npcRecord(const char* id, const char* name, int position)
{
    // The i16 of 3 is followed by three pairs, (1015, 20), (1016, 20) and (1017, 20); the pair
    // before the position repeats the first of them. Whole bodies are compared byte for byte, so
    // the width and order of each field matter as much as its value.
    return Body()
        .str(id)
        .str(name)
        .i32(1015)
        .i32(20)
        .u8(position)
        .i16(3)
        .i32(1015)
        .i32(20)
        .i32(1016)
        .i32(20)
        .i32(1017)
        .i32(20)
        .i32(TowerService::kHoldMillis)
        .i32(0)
        .i32(TowerService::kRewardType)
        .i32(TowerService::kRewardValue)
        .i32(TowerService::kSpeed)
        .i32(TowerService::kSpeedTime);
}

// Plays one role against the game service and checks both sides of each command: the frames that
// come back, in their order, and the role left in the world. GoogleTest builds a new fixture
// object for each test, so points spent or positions taken in one test are not seen by the next.
class TowerServiceTest : public ServiceFixture {
public:
    void SetUp() override
    {
        // The base must be set up first, since the next lines use its service and create a role in
        // its world. Veteran mode is on before the role is made; the fights below count on
        // winning.
        ServiceFixture::SetUp();
        service->setVeteran(true);
        me = roleFor("mac-tower", "Cao Cao");
        // A fatal failure in SetUp keeps the test body from running. That matters because role()
        // dereferences the lookup of this id without a check.
        ASSERT_FALSE(me.empty());
    }

    std::vector<WireFrame> ask(short command, const std::string& rest = std::string())
    {
        // Each tower command starts with the player id, so `rest` holds just the fields after it
        // and may be empty.
        return send(command, Body().str(me).raw(rest));
    }
    // Looks the role up again on each call, so a test sees what the last command left behind.
    // Tests may also write through the reference to prepare a state.
    Role& role() { return *world.findByPlayerId(me)->role; }
    /// The battle id of a battle push 500.
    static std::string battleIdOf(const WireFrame& push)
    {
        // The battle id is the first string of the push's body, so it can be read without decoding
        // the rest. A failed read marks the test as failed but does not stop it.
        eng::Text record;
        record.assign(push.body);
        std::string battleId;
        EXPECT_TRUE(ParseUtil::readString(record, battleId));
        return battleId;
    }
    /// Plays the battle of `push` out as the client's skip does; its frames.
    std::vector<WireFrame> skip(const WireFrame& push) { return ask(506, Body().str(battleIdOf(push))); }
    /// Whether the skip's answer says the role won.
    static bool won(const std::vector<WireFrame>& skipped)
    {
        // The answer to the skip is the first frame and its second byte is the outcome. The size
        // checks come first, so an empty list or a one-byte body counts as not won instead of
        // being read out of bounds.
        return !skipped.empty() && skipped[0].body.size() >= 2 && skipped[0].body[1] == BattleRules::kWin;
    }
    // Asks a tower service built on the fixture's data and clock who holds tower 1 as this role
    // sees it. The result is "found" only when name and position match in the same holder,
    // otherwise it is empty.
    std::string holderOf(const std::string& name, int position)
    {
        std::string record;
        for (const TowerHolder& h : TowerService(*data, now).holders(role(), 1)) {
            if (h.position == position && h.name == name) record = "found";
        }
        return record;
    }

    // The player id, filled by SetUp, which ask() puts before the fields of each command.
    std::string me;
};

TEST_F(TowerServiceTest, ANewRoleSeesTheFirstTowerOpenWithFivePoints)
{
    EXPECT_EQ(role().assets.musouPoint, TowerService::kStartPoints);
    // One tower is listed: its id, then an empty king's name. After the list come the last pass
    // won, the held tower and the held position, all 0 for a new role.
    EXPECT_EQ(ask(450), std::vector<WireFrame>{(WireFrame{450, Body().i16(1).i32(1).str("").i32(0).i32(0).u8(0)})});
    EXPECT_EQ(ask(474, Body().i32(1)), std::vector<WireFrame>{(WireFrame{474, Body().i16(0).i32(0)})})
        << "nobody holds a tower nobody cleared";
}

TEST_F(TowerServiceTest, AWonPassFightCostsAPointAndPushesTheClearedPassAfterTheResult)
{
    const std::vector<WireFrame> frames = ask(452, Body().i32(1));
    // The answer comes first, then the battle push, then the assets push 9003 for the spent point.
    // Later lines rely on frames[1] being the battle.
    ASSERT_EQ(commands(frames), (std::vector<short>{452, 500, 9003}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
    // The point is gone as soon as the fight starts, before its result is known.
    EXPECT_EQ(role().assets.musouPoint, TowerService::kStartPoints - 1);
    const std::vector<WireFrame> skipped = skip(frames[1]);
    ASSERT_TRUE(won(skipped)) << "a veteran beats the first pass";
    // Push 454 with the pass number has to be the last frame, after the battle's result and the
    // assets.
    EXPECT_EQ(commands(skipped), (std::vector<short>{506, 9003, 454}));
    EXPECT_EQ(skipped.back().body, std::string(Body().i32(1)));
    EXPECT_EQ(role().tower.lastPass, 1);
    EXPECT_EQ(ask(450), std::vector<WireFrame>{(WireFrame{450, Body().i16(1).i32(1).str("").i32(1).i32(0).u8(0)})});
}

TEST_F(TowerServiceTest, ClearingATowersLastPassListsTheNextTowerAndSeatsTheNpcHolders)
{
    // Writing pass 2 as the last one won makes pass 3 the next open pass, so a single fight clears
    // the tower.
    role().tower.lastPass = kTower1LastPass - 1;
    const std::vector<WireFrame> frames = ask(452, Body().i32(kTower1LastPass));
    ASSERT_EQ(commands(frames), (std::vector<short>{452, 500, 9003}));
    ASSERT_TRUE(won(skip(frames[1])));
    // With pass 3 won the count goes from 1 to 2: tower 2 is listed at once, although none of its
    // passes has been won.
    EXPECT_EQ(ask(450), std::vector<WireFrame>{(WireFrame{
                            450, Body().i16(2).i32(1).str("").i32(2).str("").i32(kTower1LastPass).i32(0).u8(0)})});
    // Two records follow the count, for positions 2 and 3 in that order. Position 1 is free and
    // therefore has no record.
    EXPECT_EQ(ask(474, Body().i32(1)),
              std::vector<WireFrame>{(WireFrame{474, Body()
                                                         .i16(2)
                                                         .raw(npcRecord("tower-npc-2", "Zhou Tai", 2))
                                                         .raw(npcRecord("tower-npc-3", "Xu Sheng", 3))
                                                         .i32(0)})});
}

TEST_F(TowerServiceTest, AFreePositionIsTakenAtOnceAndMakesTheRoleKing)
{
    role().tower.lastPass = kTower1LastPass;
    const int points = role().assets.musouPoint;
    // The second byte 1 says the position is taken already. The answer stands alone: there is no
    // battle push, and no assets push because nothing was spent.
    EXPECT_EQ(ask(470, Body().i32(1).i32(1)), std::vector<WireFrame>{(WireFrame{470, Body().u8(1).u8(1)})});
    EXPECT_EQ(role().tower.heldTower, 1);
    EXPECT_EQ(role().tower.heldPos, 1);
    EXPECT_EQ(role().assets.musouPoint, points) << "a free position costs nothing";
    const std::vector<WireFrame> list = ask(450);
    ASSERT_EQ(commands(list), (std::vector<short>{450}));
    // The role's name now stands as king of tower 1, and the list ends with held tower 1 and held
    // position 1.
    EXPECT_EQ(list[0].body,
              std::string(Body().i16(2).i32(1).str("Cao Cao").i32(2).str("").i32(kTower1LastPass).i32(1).u8(1)));
    const std::vector<WireFrame> held = ask(474, Body().i32(1));
    ASSERT_EQ(commands(held), (std::vector<short>{474}));
    // Only the count, the id and the name are compared, because the rest of the record depends on
    // the role's own cards and level. Three holders are the role and the two NPCs.
    EXPECT_EQ(held[0].body.substr(0, std::string(Body().i16(3).str(me).str("Cao Cao")).size()),
              std::string(Body().i16(3).str(me).str("Cao Cao")))
        << "the role first, on position 1";
    // Asking again for the position the role already holds is refused, not answered as a second
    // success.
    EXPECT_EQ(ask(470, Body().i32(1).i32(1)), std::vector<WireFrame>{alert(TowerService::kAlreadyHeld)});
}

TEST_F(TowerServiceTest, AnAttackOnAHeldPositionIsATowerBattleWhoseWinPushesTheOccupation)
{
    role().tower.lastPass = kTower1LastPass;
    const std::vector<WireFrame> frames = ask(470, Body().i32(1).i32(2));
    ASSERT_EQ(commands(frames), (std::vector<short>{470, 500, 9003}));
    // The second byte is 0 here, where a free position answers 1: the seat changes hands only if
    // the battle is won.
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1).u8(0))) << "not taken before the battle";
    EXPECT_EQ(role().assets.musouPoint, TowerService::kStartPoints - 1);
    // Searches for the name in the form str() writes it, so the push must carry it as a string
    // field and not merely contain the letters.
    EXPECT_NE(frames[1].body.find(Body().str("Zhou Tai").bytes()), std::string::npos) << "the holder is fought";
    const std::vector<WireFrame> skipped = skip(frames[1]);
    ASSERT_TRUE(won(skipped));
    // A won position ends with push 458, where a won pass ends with 454.
    EXPECT_EQ(commands(skipped), (std::vector<short>{506, 9003, 458}));
    EXPECT_EQ(skipped.back().body, std::string(Body().u8(1).u8(1)));
    EXPECT_EQ(role().tower.heldPos, 2);
    // Both lookups are needed: the role must sit on position 2, and the NPC must not be listed
    // there beside it.
    EXPECT_EQ(holderOf("Cao Cao", 2), "found");
    EXPECT_EQ(holderOf("Zhou Tai", 2), "") << "the NPC gave way";
}

TEST_F(TowerServiceTest, BoughtPointsCostTheirGoldAndComeWithTheAssets)
{
    const int gold = role().assets.gold;
    const std::vector<WireFrame> frames = ask(462, Body().i32(3));
    ASSERT_EQ(commands(frames), (std::vector<short>{462, 9003}));
    EXPECT_TRUE(frames[0].body.empty());
    // Three points at 100 gold each take 300 gold, and the answer itself has no body; the new
    // amounts travel in 9003.
    EXPECT_EQ(role().assets.gold, gold - 3 * kPointPrice);
    EXPECT_EQ(role().assets.musouPoint, TowerService::kStartPoints + 3);
}

TEST_F(TowerServiceTest, TheDldListHoldsFiveMonstersAndAnEarlyRefreshCostsEveryStartedMinute)
{
    const std::vector<WireFrame> list = ask(464);
    ASSERT_EQ(commands(list), (std::vector<short>{464}));
    // The first six bytes are the four of the refresh time and the two of the count. The entries
    // start at byte 6.
    EXPECT_EQ(list[0].body.substr(0, 6), std::string(Body().i32(kNow + 600).i16(5)));
    // Compares just the start of the first entry, as long as the expected bytes are. Its id is 1,
    // the first one handed out to a new role.
    EXPECT_EQ(
        list[0].body.substr(6, std::string(Body().i32(1).str("Yellow Turban Band").i32(1015).i32(5).i32(1)).size()),
        std::string(Body().i32(1).str("Yellow Turban Band").i32(1015).i32(5).i32(1)));
    EXPECT_EQ(ask(464), list) << "asking again gives the same list";
    const int gold = role().assets.gold;
    // Moves the clock to 61 s before the refresh time. 60 s would be one minute, so the extra
    // second starts a second one and the price is 2 * 20 = 40 gold.
    now += 600 - 61;
    const std::vector<WireFrame> paid = ask(466);
    ASSERT_EQ(commands(paid), (std::vector<short>{466, 9003}));
    EXPECT_EQ(role().assets.gold, gold - 2 * kMinutePrice) << "61 s are two started minutes";
    // Ids go on counting across lists: the first list used 1 to 5, so the fresh one begins at 6
    // and an old id cannot name a new entry.
    EXPECT_EQ(role().tower.dld.front().id, 6) << "a fresh list";
    now += 600;
    // The missing 9003 shows that no gold was charged.
    EXPECT_EQ(commands(ask(466)), (std::vector<short>{466})) << "free once its time has come";
    // The two edges of the rounding: 60 s is exactly one minute, and 59 s is charged as a full
    // one.
    EXPECT_EQ(TowerService::refreshPrice(60, kMinutePrice), kMinutePrice);
    EXPECT_EQ(TowerService::refreshPrice(59, kMinutePrice), kMinutePrice);
}

TEST_F(TowerServiceTest, AWonDldFightTakesItsEntryOffTheList)
{
    // The list is made by this request. Without it a new role's list is empty and front() would
    // have nothing to return.
    ask(464);
    const int first = role().tower.dld.front().id;
    const std::vector<WireFrame> frames = ask(468, Body().i32(first));
    ASSERT_EQ(commands(frames), (std::vector<short>{468, 500, 9003}));
    const std::vector<WireFrame> skipped = skip(frames[1]);
    ASSERT_TRUE(won(skipped));
    EXPECT_EQ(commands(skipped), (std::vector<short>{506, 9003}));
    // Fatal on purpose, since the next line reads the front of the list. The won entry is not
    // replaced, so five become four.
    ASSERT_EQ(role().tower.dld.size(), 4u);
    EXPECT_NE(role().tower.dld.front().id, first);
    EXPECT_EQ(ask(468, Body().i32(first)), std::vector<WireFrame>{alert(TowerService::kUnknownDld)});
}

// One refused command: `name` labels the test, `rest` follows the player id in the body, and
// `text` is the whole alert expected back.
struct RefusalRow {
    std::string name;
    short command;
    std::string rest;
    // Brings the role into the state that is to be refused; null when a new role already is in it.
    std::function<void(Role&)> setUp;
    std::string text;
};

// The fixture already derives from a GoogleTest test class, so the parameter comes in through the
// interface alone.
class TowerRefusalTest : public TowerServiceTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(TowerRefusalTest, IsAnAlertAndChangesNothing)
{
    const RefusalRow& row = GetParam();
    // Rows without preparation hold an empty function, and calling one would throw.
    if (row.setUp) row.setUp(role());
    // Taken after the row's preparation, so its edits do not count as changes. Comparing the
    // encoded worlds covers everything the state file keeps, not only the tower.
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(ask(row.command, row.rest), std::vector<WireFrame>{alert(row.text)});
    EXPECT_EQ(StateFile::encode(world), before);
}

// With no pass won only pass 1 is open, so pass 2 is "not open" while 99 does not exist. Buying
// 2000000000 points would cost 200000000000 gold, more than a 32-bit int holds, so that row also
// demands that the price does not wrap round to something affordable.
INSTANTIATE_TEST_SUITE_P(
    Rows, TowerRefusalTest,
    ::testing::Values(
        RefusalRow{"PassAfterTheNext", 452, Body().i32(2), nullptr, TowerService::kPassNotOpen},
        RefusalRow{"UnknownPass", 452, Body().i32(99), nullptr, TowerService::kUnknownPass},
        RefusalRow{"PassWithoutPoints", 452, Body().i32(1), [](Role& r) { r.assets.musouPoint = 0; },
                   TowerService::kNoPoints},
        RefusalRow{"PositionOfAnUnclearedTower", 470, Body().i32(1).i32(1), nullptr, TowerService::kTowerNotCleared},
        RefusalRow{"PositionFour", 470, Body().i32(1).i32(4), [](Role& r) { r.tower.lastPass = 3; },
                   TowerService::kUnknownPosition},
        RefusalRow{"AttackWithoutPoints", 470, Body().i32(1).i32(2),
                   [](Role& r) {
                       // The tower has to be cleared first, or the refusal would be about the
                       // tower and not about the points. Position 2 is held by an NPC, so taking
                       // it costs a point.
                       r.tower.lastPass = 3;
                       r.assets.musouPoint = 0;
                   },
                   TowerService::kNoPoints},
        RefusalRow{"NoPointsBought", 462, Body().i32(0), nullptr, TowerService::kBadCount},
        RefusalRow{"PointsBeyondTheGold", 462, Body().i32(2000000000), nullptr, TowerService::kTooLittleGold},
        RefusalRow{"UnknownDldEntry", 468, Body().i32(1), nullptr, TowerService::kUnknownDld},
        RefusalRow{"EarlyRefreshBeyondTheGold", 466, std::string(),
                   [](Role& r) {
                       // A list whose time has not come is what makes the refresh cost gold: 600 s
                       // ahead is ten minutes, 200 gold, against none.
                       r.tower.dld.push_back(DldEntry{1, 1, 1});
                       r.tower.dldRefreshTime = kRefreshAhead;
                       r.assets.gold = 0;
                   },
                   TowerService::kTooLittleGold}),
    eng::test::RowName());

TEST_F(TowerServiceTest, AShortBodyIsTheSilentError)
{
    // Command 470 needs a tower and a position after the player id; here the position is missing.
    EXPECT_EQ(ask(470, Body().i32(1)), std::vector<WireFrame>{alert(GameService::kSilentError)});
}

TEST_F(TowerServiceTest, TheStateFileKeepsTheTowerAndReadsOldFilesWithoutIt)
{
    role().tower.lastPass = 3;
    role().tower.heldTower = 1;
    role().tower.heldPos = 1;
    // Fills the list, so that its entries and refresh time go through the file too.
    ask(464);
    std::optional<World> back = StateFile::decode(StateFile::encode(world), nullptr);
    ASSERT_TRUE(back);
    // Comparing the two encodings checks every stored field at once, without naming them here.
    EXPECT_EQ(StateFile::encode(*back), StateFile::encode(world));

    // The role as a file saved before the tower was kept: without "tower".
    std::string text = StateFile::encode(world);
    const std::size_t at = text.find("\"tower\" :");
    ASSERT_NE(at, std::string::npos);
    std::size_t end = text.find('{', at);
    // Walks to the brace that closes the tower's object. The depth rises at each opening brace and
    // falls at each closing one, so objects nested inside do not end the search early.
    for (int depth = 0; end < text.size(); ++end) {
        if (text[end] == '{') ++depth;
        if (text[end] == '}' && --depth == 0) break;
    }
    // The comma before the key goes too; left behind, it would make the text invalid. The length
    // end + 1 - comma covers everything from that comma to the closing brace.
    const std::size_t comma = text.rfind(',', at);
    text.erase(comma, end + 1 - comma);
    std::string why;
    std::optional<World> old = StateFile::decode(text, &why);
    ASSERT_TRUE(old) << why;
    const Role& oldRole = *old->findByPlayerId(me)->role;
    EXPECT_EQ(oldRole.tower.lastPass, 0);
    EXPECT_TRUE(oldRole.tower.dld.empty());
    // Ids start at 1, not 0, so a role from an older file gets the same first id as a new one.
    EXPECT_EQ(oldRole.tower.nextDldId, 1);
}

}  // namespace
}  // namespace devserver::test
