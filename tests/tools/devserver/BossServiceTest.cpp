// The development server's world boss through its game service: the
// window and the boss as a role first sees them, an attack that is a
// battle against the boss and is settled when it ends, the ranking of the
// generated raiders and the roles, the bought-back cool-down priced by
// every started minute, the enhance attempts (gold always, silver every
// second time), the refusals that change nothing, and the state file
// keeping it all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BossRanking.h"
#include "BossService.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "engine/core/Text.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

constexpr int kMinutePrice = 5;    // constant 59 of the sample tables
// The most HP one battle can take off the boss, since each attack meets a camp of this size and
// not the shared HP.
constexpr int kBossCampHp = 2000;  // monster 6 is of level 20
constexpr const char* kBossName = "Lu Bu at Hulao";

/// A 534 row.
std::string rankRow(const BossRankRow& row)
{
    // The field order is that of the answer, with the rank last. The rank must be filled in before
    // the row is encoded.
    return Body()
        .str(row.id)
        .str(row.name)
        .i32(row.pic)
        .u8(row.evolveStatus)
        .i32(row.level)
        .i32(row.score)
        .i32(row.rank);
}

// The helpers are public because the refusal rows are lambdas outside the class that prepare their
// case through a reference to the fixture.
class BossServiceTest : public ServiceFixture {
public:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        me = roleFor("mac-boss", "Cao Cao");
        // A fatal failure here keeps the test body from running, where role() would look up an
        // empty id.
        ASSERT_FALSE(me.empty());
    }

    // Sends a request as the current role: the player id goes first, then `rest`, which must
    // already be encoded because it is appended as raw bytes.
    std::vector<WireFrame> ask(short command, const std::string& rest = std::string())
    {
        return send(command, Body().str(me).raw(rest));
    }
    // Looked up again on each call, so it follows `me` when a test switches roles. The result is
    // dereferenced unchecked, so `me` must name a role that exists.
    Role& role() { return *world.findByPlayerId(me)->role; }
    // Indexing creates a default standing if the role has none, so even reading through this
    // helper changes the world. A test that wants to see that no standing exists must look at the
    // roles directly.
    BossStanding& standing() { return world.boss().roles[me]; }
    BossState& boss() { return world.boss(); }
    /// Moves the server clock on.
    void wait(int seconds) { now += seconds; }
    /// The role's cool-down runs `seconds` more.
    void coolFor(int seconds) { standing().coolDownEnd = now + seconds; }
    /// The window opens `seconds` from now.
    void delayWindow(int seconds) { service->setBossWindow(BossWindow::from(now, seconds)); }
    /// Attacks and plays the battle out as the client's skip does; the battle record.
    std::string attackAndSkip()
    {
        // The attack is answered by two frames: the acceptance with a single 1, then the battle
        // record. The damage is settled only once the battle has been ended by the skip below.
        const std::vector<WireFrame> frames = ask(530, Body().u8(1));
        EXPECT_EQ(commands(frames), (std::vector<short>{530, 500}));
        // The fatal assertions of the test library cannot be used in a function that returns a
        // value, so the frame count is guarded by hand before the frames are indexed.
        if (frames.size() != 2u) return std::string();
        EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
        eng::Text record;
        record.assign(frames[1].body);
        std::string battleId;
        // The battle id is the first string of the record, and the skip request has to send it
        // back to name the battle that it ends.
        EXPECT_TRUE(ParseUtil::readString(record, battleId));
        const std::vector<WireFrame> skipped = ask(506, Body().str(battleId));
        EXPECT_FALSE(skipped.empty());
        if (!skipped.empty()) EXPECT_EQ(skipped[0].command, 506);
        return frames[1].body;
    }

    std::string me;
};

TEST_F(BossServiceTest, TheWindowAndTheBossAsARoleFirstSeesThem)
{
    // The fixture's window opened 60 seconds before kNow and lasts a day of 86400 seconds, so
    // requests made at kNow fall inside it.
    EXPECT_EQ(ask(531), std::vector<WireFrame>{(WireFrame{531, Body().i32(kNow - 60).i32(kNow - 60 + 86400)})});
    EXPECT_EQ(ask(532), std::vector<WireFrame>{(WireFrame{532, Body()
                                                                   .i32(6)
                                                                   .str(kBossName)
                                                                   .str(BossService::kDescription)
                                                                   .i32(BossState::kFullHp)
                                                                   .i32(BossState::kFullHp)
                                                                   .i32(0)
                                                                   .i32(0)
                                                                   .i32(0)})});
    // Read from the world and not through standing(), which would itself create the entry this
    // line denies.
    EXPECT_TRUE(world.boss().roles.empty()) << "looking takes no part";
}

TEST_F(BossServiceTest, AnAttackFightsTheBossAndItsEndTakesTheDamageOffTheSharedHp)
{
    const std::string record = attackAndSkip();
    EXPECT_NE(record.find(Body().u8(2).str("m6").str(kBossName).i32(20).i32(kBossCampHp)), std::string::npos)
        << "the boss's card side of level 20";
    const int damage = standing().damage;
    // The two bounds leave room for any outcome of the battle: some damage must be done, but never
    // more than the camp of 2000 HP can lose.
    EXPECT_GT(damage, 0);
    EXPECT_LE(damage, kBossCampHp);
    // The shared HP falls by exactly the damage in the standing, so the two records of one battle
    // cannot drift apart.
    EXPECT_EQ(world.boss().hp, BossState::kFullHp - damage);
    EXPECT_EQ(standing().coolDownEnd, kNow + BossService::kCoolDownSeconds);
    EXPECT_EQ(role().assets.silver, GameService::kStartSilver) << "a boss battle brings no lesson reward";

    // The role ranks among the twenty raiders by its damage.
    std::vector<BossRankRow> expected;
    // The raiders are added by rising number. The insertion below relies on their scores not
    // rising along the way.
    for (int n = 1; n <= BossRanking::kRaiders; ++n) expected.push_back(BossRanking::raider(n));
    const int leader = role().cards.front().cardId;
    // The rank is left at 0 here, because it is known only after the row has found its place in
    // the list.
    const BossRankRow mine{me, "Cao Cao", leader, 0, 1, damage, 0};
    // Finds the first raider with a strictly lower score, so a role that ties with a raider comes
    // after it. With scores 300, 200 and 100 and a damage of 200, the role goes in before the 100
    // and ranks third.
    auto below = std::find_if(expected.begin(), expected.end(), [&](const BossRankRow& r) { return r.score < damage; });
    expected.insert(below, mine);
    Body body;
    // The answer starts with its row count, here the raiders and the one role that has taken part.
    body.i16(static_cast<short>(expected.size()));
    int myRank = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Ranks count from 1 by position. They are set before the row is encoded, since the rank
        // is part of its bytes, and the role's own rank is kept for the boss answer checked below.
        expected[i].rank = static_cast<int>(i) + 1;
        if (expected[i].id == me) myRank = expected[i].rank;
        body.raw(rankRow(expected[i]));
    }
    // Compares the whole ranking byte for byte, so a wrong order, rank or field in any row fails
    // the test.
    EXPECT_EQ(ask(534), std::vector<WireFrame>{(WireFrame{534, body.bytes()})});
    // Now the answer carries the lowered HP, the end of the cool-down and the role's rank, the
    // last two of which were 0 before the attack.
    EXPECT_EQ(ask(532), std::vector<WireFrame>{(WireFrame{532, Body()
                                                                   .i32(6)
                                                                   .str(kBossName)
                                                                   .str(BossService::kDescription)
                                                                   .i32(BossState::kFullHp - damage)
                                                                   .i32(BossState::kFullHp)
                                                                   .i32(kNow + 60)
                                                                   .i32(myRank)
                                                                   .i32(0)})});

    // A second role's damage adds to the same boss.
    const std::string first = me;
    // Switching `me` points ask(), role() and standing() at the second role, which is why the
    // first id was saved beforehand.
    me = roleFor("mac-boss-2", "Sun Quan");
    (void)attackAndSkip();
    // standing() is the second role's by now, while `damage` is still the first role's. The shared
    // HP must have lost both.
    EXPECT_EQ(world.boss().hp, BossState::kFullHp - damage - standing().damage);
    // The second attack must leave the first role's standing as it was.
    EXPECT_EQ(world.boss().roles[first].damage, damage);
}

TEST_F(BossServiceTest, AnAttackPlayedOutAtOnceIsSettledAsWell)
{
    // With this setting the battle is over within the attack request itself, so no skip follows
    // and the damage must already be settled when the answer arrives.
    service->setAutoEnd(true);
    const std::vector<WireFrame> frames = ask(530, Body().u8(1));
    // Only the first two frames are fixed here; more may follow them.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0], (WireFrame{530, Body().u8(1)}));
    // A battle played out at once is sent as 503, in place of the 500 that waits for the client's
    // skip.
    EXPECT_EQ(frames[1].command, 503);
    EXPECT_GT(standing().damage, 0);
    EXPECT_EQ(boss().hp, BossState::kFullHp - standing().damage);
    EXPECT_EQ(standing().coolDownEnd, ServiceFixture::kNow + BossService::kCoolDownSeconds);
}

struct ResetRow {
    std::string name;
    // Seconds left of the cool-down. Zero or less means that it is already over.
    int remaining = 0;
    int price = 0;
};

// The parameter comes in through WithParamInterface because the fixture is already a test class;
// TestWithParam would add a second test base.
class BossResetPrice : public BossServiceTest, public ::testing::WithParamInterface<ResetRow> {};

TEST_P(BossResetPrice, EveryStartedMinuteLeftCostsConstant59)
{
    const ResetRow& row = GetParam();
    // The price is checked first as a bare calculation, then below as the gold that the request
    // really takes, so an error in either place shows up separately.
    EXPECT_EQ(BossService::resetPrice(row.remaining, kMinutePrice), row.price);
    // Set straight from the row, so that a negative remainder gives an end that lies in the past.
    standing().coolDownEnd = now + row.remaining;
    const int gold = role().assets.gold;
    const std::vector<WireFrame> frames = ask(536);
    // The 9003 frame follows even when the price is 0.
    EXPECT_EQ(commands(frames), (std::vector<short>{536, 9003}));
    ASSERT_FALSE(frames.empty());
    // The answer gives the new end of the cool-down, which is the present moment, and not the
    // number of seconds left.
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1).i32(kNow)));
    EXPECT_EQ(role().assets.gold, gold - row.price);
    EXPECT_EQ(standing().coolDownEnd, kNow);
    // A stored end equal to the present already counts as over, so the next attack must be
    // accepted at once.
    EXPECT_EQ(commands(ask(530, Body().u8(1))), (std::vector<short>{530, 500})) << "no longer cooling";
}

// The price rounds up to whole minutes: 59 and 60 seconds both cost 5, 61 seconds cost 10, and a
// cool-down that has ended costs nothing.
INSTANTIATE_TEST_SUITE_P(Boss, BossResetPrice,
                         ::testing::Values(ResetRow{"NothingLeft", 0, 0}, ResetRow{"LongOver", -30, 0},
                                           ResetRow{"FiftyNineSeconds", 59, kMinutePrice},
                                           ResetRow{"AWholeMinute", 60, kMinutePrice},
                                           ResetRow{"ASecondIntoTheSecondMinute", 61, 2 * kMinutePrice}),
                         eng::test::RowName());

TEST_F(BossServiceTest, GoldAlwaysRaisesTheBonusSilverEverySecondAttemptAtALevel)
{
    // Enough for the four silver attempts of this test, so that none is refused for lack of
    // silver.
    role().assets.silver = 100000;
    // Level 1 with silver: a failure, then a success; both are paid.
    const std::vector<WireFrame> failed = ask(538, Body().u8(1));
    EXPECT_EQ(commands(failed), (std::vector<short>{538, 9003}));
    // The first byte says that the attempt was accepted, the second whether the bonus rose. A
    // failed attempt is therefore a normal answer and not an alert.
    EXPECT_EQ(failed[0].body, std::string(Body().u8(1).u8(0)));
    EXPECT_EQ(standing().enhance, 0);
    // The failure before counted as the first silver try at this level, so the second one
    // succeeds. No chance is involved, which lets the test expect exact results.
    EXPECT_EQ(ask(538, Body().u8(1))[0].body, std::string(Body().u8(1).u8(1)));
    EXPECT_EQ(standing().enhance, 1);
    // Both tries cost 5000, the failed one included, leaving 90000.
    EXPECT_EQ(role().assets.silver, 100000 - 2 * 5000);
    // Level 2 with gold at once; level 3 with silver fails first again.
    std::vector<WireFrame> gold = ask(538, Body().u8(2));
    EXPECT_EQ(commands(gold), (std::vector<short>{538, 9003}));
    EXPECT_EQ(gold[0].body, std::string(Body().u8(1).u8(1)));
    EXPECT_EQ(standing().enhance, 2);
    // The step from bonus 1 to 2 costs 20 gold, and no failed try has to come first.
    EXPECT_EQ(role().assets.gold, GameService::kStartGold - 20);
    EXPECT_EQ(ask(538, Body().u8(1))[0].body, std::string(Body().u8(1).u8(0)));
    // The failed try is remembered in the standing, and this count is what makes the next silver
    // attempt succeed.
    EXPECT_EQ(standing().silverTries, 1);
    EXPECT_EQ(ask(538, Body().u8(1))[0].body, std::string(Body().u8(1).u8(1)));
    EXPECT_EQ(standing().enhance, 3);
    // A success clears the count, so silver has to fail once again at the next level.
    EXPECT_EQ(standing().silverTries, 0);
}

struct RefusalRow {
    std::string name;
    // Brings about the state that should be refused. It may be empty, as in the row where the
    // request alone is wrong.
    std::function<void(BossServiceTest&)> setup;
    short command = 0;
    // The request's fields after the player id, already encoded.
    std::string rest;
    const char* text = nullptr;
};

class BossRefusal : public BossServiceTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(BossRefusal, ChangesNothing)
{
    const RefusalRow& row = GetParam();
    // Calling an empty function object would throw, so a row without a setup is skipped here.
    if (row.setup) row.setup(*this);
    // The copies are taken after the setup, because the setup itself alters the HP, the cool-down
    // or the purse. Only what the request changes may count.
    const BossStanding before = standing();
    const int hp = world.boss().hp;
    const RoleAssets assets = role().assets;
    // The alert must be the only frame: an accepted request would bring its own answer.
    EXPECT_EQ(ask(row.command, row.rest), std::vector<WireFrame>{alert(row.text)});
    EXPECT_EQ(standing().coolDownEnd, before.coolDownEnd);
    EXPECT_EQ(standing().enhance, before.enhance);
    EXPECT_EQ(standing().silverTries, before.silverTries);
    EXPECT_EQ(standing().damage, before.damage);
    EXPECT_EQ(world.boss().hp, hp);
    EXPECT_EQ(role().assets.gold, assets.gold);
    EXPECT_EQ(role().assets.silver, assets.silver);
}

// Most rows sit one step past a limit. The window has been open for 60 seconds at the start, so
// waiting 86400 - 60 + 1 seconds ends one second after it closes. A silver try costs 5000, so 4999
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Boss, BossRefusal,
    ::testing::Values(RefusalRow{"AttackBeforeTheWindow", [](BossServiceTest& t) { t.delayWindow(1); }, 530,
                                 Body().u8(1), BossService::kNotOpen},
                      RefusalRow{"AttackAfterTheWindow", [](BossServiceTest& t) { t.wait(86400 - 60 + 1); }, 530,
                                 Body().u8(1), BossService::kNotOpen},
                      RefusalRow{"AttackWhileCooling", [](BossServiceTest& t) { t.coolFor(1); }, 530, Body().u8(1),
                                 BossService::kCooling},
                      RefusalRow{"AttackOnAFallenBoss", [](BossServiceTest& t) { t.boss().hp = 0; }, 530, Body().u8(1),
                                 BossService::kFallen},
                      RefusalRow{"ResetWithoutTheGold",
                                 [](BossServiceTest& t) {
                                     // The cool-down has to be running, since a reset with no time
                                     // left would cost nothing. A full minute costs 5, and the
                                     // role is given 4.
                                     t.coolFor(60);
                                     t.role().assets.gold = kMinutePrice - 1;
                                 },
                                 536, "", BossService::kTooLittleGold},
                      RefusalRow{"EnhanceAtTheTop", [](BossServiceTest& t) { t.standing().enhance = 5; }, 538,
                                 Body().u8(2), BossService::kAtTop},
                      RefusalRow{"GoldEnhanceWithoutTheGold", [](BossServiceTest& t) { t.role().assets.gold = 9; }, 538,
                                 Body().u8(2), BossService::kTooLittleGold},
                      RefusalRow{"SilverEnhanceWithoutTheSilver",
                                 [](BossServiceTest& t) { t.role().assets.silver = 4999; }, 538, Body().u8(1),
                                 BossService::kTooLittleSilver},
                      RefusalRow{"EnhanceOfNoKind", nullptr, 538, Body().u8(3), BossService::kUnknownOption}),
    eng::test::RowName());

TEST_F(BossServiceTest, TheStateFileKeepsTheHpAndEveryStandingAndRefusesABadOne)
{
    world.boss().hp = 123456;
    // The fields are the damage, the end of the cool-down, the bonus and the silver tries. All
    // four values differ, so two fields swapped by the encoder or decoder would be noticed.
    world.boss().roles[me] = BossStanding{4321, kNow + 30, 2, 1};
    const std::string text = StateFile::encode(world);
    std::string error;
    std::optional<World> read = StateFile::decode(text, &error);
    // Must be fatal, as the lines below dereference the result.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->boss().hp, 123456);
    ASSERT_EQ(read->boss().roles.count(me), 1u);
    const BossStanding& kept = read->boss().roles.at(me);
    EXPECT_EQ(kept.damage, 4321);
    EXPECT_EQ(kept.coolDownEnd, kNow + 30);
    EXPECT_EQ(kept.enhance, 2);
    EXPECT_EQ(kept.silverTries, 1);

    // No role has this id, so the encoded text holds a standing that belongs to nobody, and
    // decoding has to refuse the whole state.
    world.boss().roles["p999"] = BossStanding{};
    EXPECT_FALSE(StateFile::decode(StateFile::encode(world), &error)) << "a standing without its role";
    // Removed before the next case, or that one would be refused for this reason and prove nothing
    // about the HP.
    world.boss().roles.erase("p999");
    // One above the full HP is the smallest value that is too large.
    world.boss().hp = BossState::kFullHp + 1;
    EXPECT_FALSE(StateFile::decode(StateFile::encode(world), &error)) << "more HP than the boss has";
}

}  // namespace
}  // namespace devserver::test
