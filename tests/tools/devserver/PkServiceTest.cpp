// The development server's PK play through its game service: the ladder of
// generated rivals a role enters, the lists around the role, solo and rob
// fights with their refusals and what a won fight changes, the reports
// (newest first, at most 20 of a kind) and their replays, the bought
// challenge and the cleared cool-down, the lucky ranks, and the state file
// keeping it all.
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "PkService.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "engine/core/Text.h"
#include "models/Pk/PvpReport.h"
#include "models/Social/Friend.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// The first role to use PK enters at this rank, and later ones one rank higher for each role
// already there: 949, then 948.
constexpr int kEntryRank = 950;
constexpr int kChallengePrice = 20;  // constant 31 of the sample tables
constexpr int kMinutePrice = 2;      // constant 32

/// A PK opponent row.
std::string pkRow(const std::string& id, const std::string& name, int pic, int evolve, int level, int rank, int wins,
                  int losses)
{
    // The picture and the evolve status come before the level on the wire, and the evolve status
    // is a single byte among i32 fields. rivalRow below takes its arguments in another order,
    // level first, so mind which of the two is called.
    return Body().str(id).str(name).i32(pic).u8(evolve).i32(level).i32(rank).i32(wins).i32(losses);
}

/// The row of rival `number` at `rank`, its level, picture, evolve status
/// and record given.
std::string rivalRow(int number, int rank, int level, int pic, int evolve, int wins, int losses)
{
    // Id and name come from the number and not from the rank, because rivals move: after losing to
    // a role, rival 949 is still "r949" but stands at 950.
    const std::string n = std::to_string(number);
    return pkRow("r" + n, "Rival " + n, pic, evolve, level, rank, wins, losses);
}

/// What a rob list row tells: who, at which rank, holding what.
struct RobRow {
    std::string id;
    int rank = 0;
    int coin = 0;
    int chip = 0;
};

// The rows begin with the fields of pkRow and add coin and chip. Failures are reported with EXPECT
// because the ASSERT macros cannot be used in a function that returns a value.
std::vector<RobRow> readRobRows(const std::string& bytes)
{
    eng::Text body;
    body.assign(bytes);
    short count = 0;
    std::vector<RobRow> rows;
    EXPECT_TRUE(ParseUtil::readShort(body, count));
    for (short i = 0; i < count; ++i) {
        RobRow row;
        std::string name;
        int pic = 0;
        unsigned char evolve = 0;
        int level = 0;
        int wins = 0;
        int losses = 0;
        EXPECT_TRUE(ParseUtil::readString(body, row.id) && ParseUtil::readString(body, name) &&
                    ParseUtil::readInt(body, pic) && ParseUtil::readByte(body, evolve) &&
                    ParseUtil::readInt(body, level) && ParseUtil::readInt(body, row.rank) &&
                    ParseUtil::readInt(body, wins) && ParseUtil::readInt(body, losses) &&
                    ParseUtil::readInt(body, row.coin) && ParseUtil::readInt(body, row.chip));
        rows.push_back(row);
    }
    // Nothing may be left over. A row with one field more than the reader knows would show here
    // even if the values read so far looked right.
    EXPECT_EQ(body.size(), 0u);
    return rows;
}

/// The first string of a body (the battle id of a battle record).
std::string leadingString(const std::string& bytes)
{
    eng::Text body;
    body.assign(bytes);
    std::string text;
    EXPECT_TRUE(ParseUtil::readString(body, text));
    return text;
}

/// A battle record without its battle id, which is fresh for every battle,
/// and without its kind byte after the next string (a replay is a battle of
/// the replay's kind).
std::string withoutIdAndKind(const std::string& record)
{
    // A string is written as a two-byte length and its characters, so an id of 5 characters takes
    // 7 bytes off the front. The min keeps substr from throwing when the record is empty because
    // the fight did not start.
    std::string rest = record.substr(std::min(record.size(), 2 + leadingString(record).size()));
    // After the cut the next string leads, so the kind byte sits right behind its length and
    // characters. It is erased only when the record reaches that far.
    const std::size_t kind = 2 + leadingString(rest).size();
    if (kind < rest.size()) rest.erase(kind, 1);
    return rest;
}

/// The report ids of a 404 answer, in order.
std::vector<std::string> reportIds(const std::string& bytes, int type)
{
    eng::Text body;
    body.assign(bytes);
    int readType = 0;
    short count = 0;
    std::vector<std::string> ids;
    EXPECT_TRUE(ParseUtil::readInt(body, readType) && ParseUtil::readShort(body, count));
    EXPECT_EQ(readType, type);
    for (short i = 0; i < count; ++i) {
        std::string id;
        std::string skipped;
        unsigned char byte = 0;
        int value = 0;
        // The fields of a row are the id, result, opponent's id and name, level, picture, evolve
        // status and time. Only the id is kept; the others are read into shared variables just to
        // reach the next row.
        EXPECT_TRUE(ParseUtil::readString(body, id) && ParseUtil::readByte(body, byte) &&
                    ParseUtil::readString(body, skipped) && ParseUtil::readString(body, skipped) &&
                    ParseUtil::readInt(body, value) && ParseUtil::readInt(body, value) &&
                    ParseUtil::readByte(body, byte) && ParseUtil::readInt(body, value));
        // The row ends differently by kind: a rob report (3) closes with coin and chip, a solo
        // report (2) with the one number of ranks moved.
        for (int field = 0; field < (type == 3 ? 2 : 1); ++field) EXPECT_TRUE(ParseUtil::readInt(body, value));
        ids.push_back(id);
    }
    EXPECT_EQ(body.size(), 0u);
    return ids;
}

// The members are public because the setups of the refusal table are free functions and lambdas
// that drive the fixture from outside.
class PkServiceTest : public ServiceFixture {
public:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        me = roleFor("mac-pk", "Liu Bei");
        ASSERT_FALSE(me.empty());
    }

    // The player id is taken from me at the moment of the call. Tests with several roles change me
    // and so speak for another role from then on.
    std::vector<WireFrame> ask(short command, const std::string& rest = std::string())
    {
        return send(command, Body().str(me).raw(rest));
    }
    /// The body of the one answer of `command`.
    std::string answerOf(short command, const std::string& rest = std::string())
    {
        // For requests answered by one frame only. Those that also push something, such as a fight
        // or a purchase, would fail the size check and go through ask instead.
        std::vector<WireFrame> frames = ask(command, rest);
        EXPECT_EQ(frames.size(), 1u);
        if (frames.empty()) return std::string();
        EXPECT_EQ(frames.front().command, command);
        return frames.front().body;
    }
    Role& role() { return *world.findByPlayerId(me)->role; }
    /// Moves the server clock on.
    void wait(int seconds) { now += seconds; }
    /// The 408 answer the role should get.
    static std::string myInfo(int rank, int wins, int losses, int challenges, int coolDownEnd)
    {
        return Body().i32(rank).i32(wins).i32(losses).i32(challenges).i32(coolDownEnd);
    }

    /// Starts a fight (402, 418) or a replay (406) of `id`: its answer 1
    /// and push 500, whose record it returns.
    std::string start(short command, const std::string& id)
    {
        // A fight begins here but is not played: the challenge is spent and the cool-down runs
        // from now on, while rank and record wait for the end of the battle. With the automatic
        // end switched on the frames differ, so this helper does not fit there.
        std::vector<WireFrame> frames = ask(command, Body().str(id));
        EXPECT_EQ(commands(frames), (std::vector<short>{command, 500})) << "starting " << id;
        // An empty record is returned when the start was refused, so that the frames are not
        // indexed beyond their number.
        if (frames.size() != 2u) return std::string();
        EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
        return frames[1].body;
    }
    /// Plays the battle of `record` out as the client's skip does (506),
    /// placing the role's cards; its result.
    int skip(const std::string& record)
    {
        std::vector<WireFrame> frames = ask(506, Body().str(leadingString(record)));
        EXPECT_FALSE(frames.empty());
        // 0 stands for no result, be it a refusal or an answer too short to hold one. A win is 1,
        // the second byte of the body.
        if (frames.empty() || frames[0].command != 506 || frames[0].body.size() < 2) return 0;
        return static_cast<unsigned char>(frames[0].body[1]);
    }
    /// Plays turns placing no card until the battle of `record` ends; whether it did.
    bool holdBack(const std::string& record)
    {
        // Each request ends a turn with a count of 0 cards. The limit of 30 turns keeps a battle
        // that never ends from hanging the test; the caller then sees false.
        for (int turn = 0; turn < 30; ++turn) {
            std::vector<WireFrame> frames = ask(501, Body().str(leadingString(record)).i16(0));
            if (frames.empty() || frames[0].command != 501) return true;  // refused: it has ended
        }
        return false;
    }
    /// A won solo fight against the player right above, and the cool-down waited out.
    void winOneStepUp()
    {
        const std::string above = aboveId();
        EXPECT_EQ(skip(start(402, above)), 1) << "against " << above;
        now += PkService::kCoolDownSeconds;
    }
    /// The id of the player ranked right above the role (the last of 400).
    std::string aboveId()
    {
        // The 400 list runs from the best rank down, so the id left over from the last row read is
        // the nearest player above. With no rows it is the empty string.
        const std::string list = answerOf(400);
        eng::Text body;
        body.assign(list);
        short count = 0;
        std::string id;
        EXPECT_TRUE(ParseUtil::readShort(body, count));
        for (short i = 0; i < count; ++i) {
            std::string name;
            int value = 0;
            unsigned char evolve = 0;
            EXPECT_TRUE(ParseUtil::readString(body, id) && ParseUtil::readString(body, name) &&
                        ParseUtil::readInt(body, value) && ParseUtil::readByte(body, evolve));
            // The four numbers skipped are level, rank, wins and losses; the picture was read just
            // before.
            for (int field = 0; field < 4; ++field) EXPECT_TRUE(ParseUtil::readInt(body, value));
        }
        return id;
    }

    std::string me;
};

TEST_F(PkServiceTest, TheFirstPkRequestPutsARoleAt950LessTheRolesRankedBefore)
{
    // Making a role does not rank it. The 408 request below does, although it only asks for
    // information.
    EXPECT_EQ(role().pk.rank, 0) << "not ranked before its first PK request";
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank, 0, 0, 10, 0));
    const std::string first = me;
    me = roleFor("mac-pk-2", "Guan Yu");
    // The second role enters through 420 instead of 408. That it was ranked shows in the next
    // role, which finds two before it and gets 948.
    EXPECT_EQ(answerOf(420), std::string(Body().i32(0).i32(0).i32(10).i32(0)));
    me = roleFor("mac-pk-3", "Zhang Fei");
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank - 2, 0, 0, 10, 0));
    // The three roles stand where rivals 948 to 950 stood, who left.
    EXPECT_EQ(answerOf(414, Body().i32(947).i32(3)),
              std::string(Body()
                              .i16(3)
                              .raw(pkRow(me, "Zhang Fei", 1001, 0, 1, 948, 0, 0))
                              .raw(pkRow("p2", "Guan Yu", 1001, 0, 1, 949, 0, 0))
                              .raw(pkRow(first, "Liu Bei", 1001, 0, 1, 950, 0, 0))));
}

TEST_F(PkServiceTest, ARoleEnteringWhereARoleStandsTakesTheFirstRankBelow)
{
    // This is the role's first PK request, so the fight itself puts it on the ladder at 950 before
    // the target is checked, and the win then takes it to 949.
    EXPECT_EQ(skip(start(402, "r949")), 1);
    const std::string first = me;
    me = roleFor("mac-pk-2", "Guan Yu");
    // 950 less one role is 949, the first role's since its win; rival 949,
    // moved to 950 by that win, leaves the ladder.
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank, 0, 0, 10, 0));
    // Rival 951 is still at its own rank. An entering role replaces one rival and does not push
    // those below it down.
    EXPECT_EQ(answerOf(414, Body().i32(948).i32(3)),
              std::string(Body()
                              .i16(3)
                              .raw(pkRow(first, "Liu Bei", 1001, 0, 1, 949, 1, 0))
                              .raw(pkRow(me, "Guan Yu", 1001, 0, 1, 950, 0, 0))
                              .raw(rivalRow(951, 951, 31, 1012, 0, 7, 52))));
    EXPECT_EQ(ask(402, Body().str("r949")), std::vector<WireFrame>{alert(PkService::kNotAboveYou)}) << "off the ladder";
}

TEST_F(PkServiceTest, TheListsAndRanksAroundTheRoleHoldTheGeneratedRivals)
{
    // The ten ranks above, best first: rivals 940 to 949.
    const std::string solo = answerOf(400);
    const std::string rival940 = rivalRow(940, 940, 20, 1001, 1, 8, 52);
    const std::string rival949 = rivalRow(949, 949, 29, 1010, 1, 7, 52);
    EXPECT_EQ(solo.substr(0, 2 + rival940.size()), std::string(Body().i16(10).raw(rival940)));
    EXPECT_EQ(solo.substr(solo.size() - rival949.size()), rival949);
    // All ten rows have one length, since 940 to 949 have three digits each in both id and name.
    // The size thus shows there are exactly ten full rows without reading them.
    EXPECT_EQ(solo.size(), 2 + 10 * rival940.size());

    // Ranks start + 1 to start + count, within the ladder.
    EXPECT_EQ(
        answerOf(414, Body().i32(-5).i32(2)),
        std::string(Body().i16(2).raw(rivalRow(1, 1, 11, 1002, 1, 54, 5)).raw(rivalRow(2, 2, 12, 1003, 2, 54, 5))));
    // Starting after 995, twenty ranks would reach 1015, but the ladder ends at 1000, so five rows
    // come back: 996 to 1000. A negative start, as above, counts as 0 and gives ranks 1 and 2.
    const std::string bottom = answerOf(414, Body().i32(995).i32(20));
    const std::string rival1000 = rivalRow(1000, 1000, 20, 1001, 1, 5, 55);
    EXPECT_EQ(bottom.substr(0, 2), std::string(Body().i16(5)));
    EXPECT_EQ(bottom.substr(bottom.size() - rival1000.size()), rival1000);
    EXPECT_EQ(answerOf(414, Body().i32(1000).i32(20)), std::string(Body().i16(0)));

    // The five below: the k-th holds 100 × (k − 1) coin and (k − 1) mod 2 chips.
    const std::vector<RobRow> rob = readRobRows(answerOf(416));
    ASSERT_EQ(rob.size(), 5u);
    // Worked out, rivals 951 to 955 hold 0, 100, 200, 300 and 400 coin and 0, 1, 0, 1 and 0 chips.
    // Other tests rely on these figures when they rob r952 or r954.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(rob[k - 1].id, "r" + std::to_string(kEntryRank + k));
        EXPECT_EQ(rob[k - 1].rank, kEntryRank + k);
        EXPECT_EQ(rob[k - 1].coin, 100 * (k - 1));
        EXPECT_EQ(rob[k - 1].chip, (k - 1) % 2);
    }
    EXPECT_EQ(answerOf(420), std::string(Body().i32(0).i32(0).i32(10).i32(0)));
}

TEST_F(PkServiceTest, TheClientsReadersTakeTheRowsWhole)
{
    eng::Text body;
    body.assign(answerOf(400));
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(body, count));
    ASSERT_EQ(count, 10);
    for (short i = 0; i < count; ++i) {
        // The client's reader takes one row from the shared body on each pass, so a row read too
        // short or too long would spoil the rank of the next one.
        eng::Ref<Friend> row = Friend::create();
        ASSERT_TRUE(row->initWithPkData(&body));
        EXPECT_EQ(row->getRank(), 940 + i);
    }
    EXPECT_EQ(body.size(), 0u);

    // Rival 952 is the second below, which makes the takings checked at the end 100 coin and one
    // chip.
    EXPECT_EQ(skip(start(418, "r952")), 1);
    body.assign(answerOf(404, Body().i32(3)));
    int type = 0;
    ASSERT_TRUE(ParseUtil::readInt(body, type) && ParseUtil::readShort(body, count));
    ASSERT_EQ(count, 1);
    eng::Ref<PvpReport> report = PvpReport::create();
    // The report's reader stops after the time. Coin and chip of a rob report are left in the
    // body, and whoever reads the list has to take them before the next row.
    ASSERT_TRUE(report->initWithData(&body));
    int coin = 0;
    int chip = 0;
    ASSERT_TRUE(ParseUtil::readInt(body, coin) && ParseUtil::readInt(body, chip));
    EXPECT_EQ(body.size(), 0u);
    EXPECT_EQ(report->getReportId()->str(), "pk1");
    EXPECT_EQ(report->getBattleResult(), PvpReport::kWon);
    EXPECT_EQ(report->getName()->str(), "Rival 952");
    EXPECT_EQ(report->getTime(), kNow);
    EXPECT_EQ(coin, 100);
    EXPECT_EQ(chip, 1);
}

TEST_F(PkServiceTest, AWonSoloFightSwapsTheRanksAndALostOneKeepsThem)
{
    const std::string won = start(402, "r949");
    EXPECT_EQ(skip(won), 1);
    // The win moves the role from 950 to 949 and leaves 9 of the 10 challenges. The solo cool-down
    // ends 300 seconds after the start of the fight.
    EXPECT_EQ(answerOf(408), myInfo(949, 1, 0, 9, kNow + 300));
    // The beaten rival goes to 950 with its 7 wins and 52 losses as they were; only the role's own
    // record counts the fight.
    EXPECT_EQ(answerOf(414, Body().i32(948).i32(2)), std::string(Body()
                                                                     .i16(2)
                                                                     .raw(pkRow(me, "Liu Bei", 1001, 0, 1, 949, 1, 0))
                                                                     .raw(rivalRow(949, 950, 29, 1010, 1, 7, 52))));

    // The clock stands exactly at the end of the cool-down, and that is enough for the next fight
    // to be accepted.
    now += 300;
    ASSERT_TRUE(holdBack(start(402, "r948")));
    // A lost fight costs the same as a won one, a challenge and 300 seconds of cool-down. Only the
    // count of losses goes up.
    EXPECT_EQ(answerOf(408), myInfo(949, 1, 1, 8, kNow + 600));
    EXPECT_EQ(answerOf(414, Body().i32(947).i32(3)), std::string(Body()
                                                                     .i16(3)
                                                                     .raw(rivalRow(948, 948, 28, 1009, 0, 7, 52))
                                                                     .raw(pkRow(me, "Liu Bei", 1001, 0, 1, 949, 1, 1))
                                                                     .raw(rivalRow(949, 950, 29, 1010, 1, 7, 52))));
    // Newest first: the loss changed nothing, the win moved the role up one.
    EXPECT_EQ(answerOf(404, Body().i32(2)), std::string(Body()
                                                            .i32(2)
                                                            .i16(2)
                                                            .str("pk2")
                                                            .u8(2)
                                                            .str("r948")
                                                            .str("Rival 948")
                                                            .i32(28)
                                                            .i32(1009)
                                                            .u8(0)
                                                            .i32(kNow + 300)
                                                            .i32(0)
                                                            .str("pk1")
                                                            .u8(1)
                                                            .str("r949")
                                                            .str("Rival 949")
                                                            .i32(29)
                                                            .i32(1010)
                                                            .u8(1)
                                                            .i32(kNow)
                                                            .i32(-1)));
}

TEST_F(PkServiceTest, AWonRobTakesWhatTheTargetHeldAndRobbingARoleEmptiesIt)
{
    // The fourth of the rob list holds 300 coin and a chip.
    EXPECT_EQ(skip(start(418, "r954")), 1);
    // The answer holds coin, chips, challenges left and the end of the rob cool-down. Solo and rob
    // draw on the same ten challenges, which is why 408 shows 9 as well, but each has a cool-down
    // of its own.
    EXPECT_EQ(answerOf(420), std::string(Body().i32(300).i32(1).i32(9).i32(kNow + 300)));
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank, 0, 0, 9, 0)) << "a rob moves no rank and starts no solo cool-down";
    const std::vector<RobRow> rob = readRobRows(answerOf(416));
    ASSERT_EQ(rob.size(), 5u);
    EXPECT_EQ(rob[3].coin, 0) << "robbed today";
    EXPECT_EQ(rob[3].chip, 0);
    // The third of the list was not robbed and keeps its 200, so the fight emptied its target
    // alone.
    EXPECT_EQ(rob[2].coin, 200);
    EXPECT_EQ(answerOf(404, Body().i32(3)), std::string(Body()
                                                            .i32(3)
                                                            .i16(1)
                                                            .str("pk1")
                                                            .u8(1)
                                                            .str("r954")
                                                            .str("Rival 954")
                                                            .i32(34)
                                                            .i32(1015)
                                                            .u8(0)
                                                            .i32(kNow)
                                                            .i32(300)
                                                            .i32(1)));

    // A second role enters above and robs the first, who holds its takings.
    const std::string robbed = me;
    // The new role enters at 949, directly above the first at 950, which makes the first role the
    // top row of its rob list.
    me = roleFor("mac-pk-2", "Guan Yu");
    const std::vector<RobRow> below = readRobRows(answerOf(416));
    ASSERT_FALSE(below.empty());
    EXPECT_EQ(below[0].id, robbed);
    EXPECT_EQ(below[0].coin, 300);
    EXPECT_EQ(below[0].chip, 1);
    EXPECT_EQ(skip(start(418, robbed)), 1);
    // The takings move over whole, 300 coin and the chip. The 9 challenges and the cool-down are
    // the second role's own, spent by this fight.
    EXPECT_EQ(answerOf(420), std::string(Body().i32(300).i32(1).i32(9).i32(kNow + 300)));
    me = robbed;
    // The first device logs in again before its role asks anything, since the second device has
    // logged in meanwhile. The fresh service further down is likewise given a login before its
    // first request.
    send(2, deviceLogin("mac-pk"));
    // Being robbed takes the coin and the chip only. The 9 challenges and the cool-down still come
    // from the fight this role started itself.
    EXPECT_EQ(answerOf(420), std::string(Body().i32(0).i32(0).i32(9).i32(kNow + 300)));
}

TEST_F(PkServiceTest, ReportsAreKeptNewestFirstTwentyOfAKindAndReplayTheirBattle)
{
    std::string firstRecord;
    std::string lastRecord;
    for (int fight = 1; fight <= 21; ++fight) {
        // Ten challenges a day: the next day brings ten more.
        if (role().pk.challenges == 0) now += 24 * 60 * 60;
        // Each win moves the role up one rank, so the next target has to be looked up anew. That
        // request also comes after the clock was moved, and so gives the new day its ten
        // challenges before the fight.
        const std::string record = start(402, aboveId());
        EXPECT_EQ(skip(record), 1);
        // After 21 solo fights the report of the first has been dropped, so the second is the
        // oldest battle that can still be replayed.
        if (fight == 2) firstRecord = record;
        lastRecord = record;
        now += PkService::kCoolDownSeconds;
    }
    // Twenty-one solo reports are in by now. The rob is reported under the next number, pk22,
    // since both kinds share one count, but it is kept in a list of its own and pushes no solo
    // report out.
    EXPECT_EQ(skip(start(418, "r" + std::to_string(role().pk.rank + 1))), 1);

    std::vector<std::string> newestFirst;
    for (int n = 21; n >= 2; --n) newestFirst.push_back("pk" + std::to_string(n));
    EXPECT_EQ(reportIds(answerOf(404, Body().i32(2)), 2), newestFirst);
    EXPECT_EQ(reportIds(answerOf(404, Body().i32(3)), 3), std::vector<std::string>{"pk22"});
    EXPECT_EQ(answerOf(404, Body().i32(4)), std::string(Body().i32(4).i16(0)));

    // A replay fights the same battle again, and settles nothing.
    const std::string before = answerOf(408);
    const std::string replayed = start(406, "pk21");
    // Everything else has to match byte for byte, so the replay must fight with the cards and
    // figures of the original battle and not with what the two players hold today.
    EXPECT_EQ(withoutIdAndKind(replayed), withoutIdAndKind(lastRecord));
    EXPECT_NE(leadingString(replayed), leadingString(lastRecord));
    EXPECT_EQ(skip(replayed), 1);
    // The replay was won like the fight it repeats, yet rank, wins, challenges and cool-down are
    // the same as before. The check after this one shows that it left no report of its own either.
    EXPECT_EQ(answerOf(408), before);
    EXPECT_EQ(reportIds(answerOf(404, Body().i32(2)), 2).size(), 20u);
    EXPECT_EQ(withoutIdAndKind(start(406, "pk2")), withoutIdAndKind(firstRecord));
    EXPECT_EQ(ask(406, Body().str("pk1")), std::vector<WireFrame>{alert(PkService::kUnknownReport)}) << "gone";
}

TEST_F(PkServiceTest, AChallengeCostsConstant31AndBothPurchasesPushTheAssets)
{
    const int gold = role().assets.gold;
    std::vector<WireFrame> frames = ask(410);
    EXPECT_EQ(commands(frames), (std::vector<short>{410, 9003}));
    ASSERT_FALSE(frames.empty());
    // A bought challenge goes on top of the day's ten and may exceed them: 11.
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1).i32(11)));
    EXPECT_EQ(role().assets.gold, gold - kChallengePrice);

    (void)start(402, "r949");
    // After 61 of 300 seconds 239 are left, which is 3 minutes and 59 seconds and is charged as 4
    // minutes, 8 gold.
    now += 61;
    frames = ask(412, Body().u8(1));
    EXPECT_EQ(commands(frames), (std::vector<short>{412, 9003}));
    ASSERT_FALSE(frames.empty());
    // The cleared cool-down is set to end at the present time and is not put back to 0.
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1).i32(kNow + 61)));
    EXPECT_EQ(role().assets.gold, gold - kChallengePrice - 4 * kMinutePrice) << "239 s left: four started minutes";
    // The battle was started and never played out, so it shows as neither win nor loss. Of the 11
    // challenges it has used one.
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank, 0, 0, 10, kNow + 61));
    (void)start(402, "r948");  // no longer cooling
}

// The seconds waited since the fight began, and the gold that clearing the rest of the 300 seconds
// then costs.
struct ClearRow {
    std::string name;
    int waited = 0;
    int price = 0;
};

class PkClearPrice : public PkServiceTest, public ::testing::WithParamInterface<ClearRow> {};

TEST_P(PkClearPrice, EveryStartedMinuteLeftCostsConstant32)
{
    const ClearRow& row = GetParam();
    (void)start(418, "r951");
    now += row.waited;
    // Taken after the fight has begun, so the difference measured below is the price of clearing
    // alone.
    const int gold = role().assets.gold;
    const std::vector<WireFrame> frames = ask(412, Body().u8(2));
    ASSERT_FALSE(frames.empty());
    // The end is the current time in every row, also when nothing was left to clear: that request
    // is granted too, at a price of 0. Only the first frame is compared, so the row does not say
    // whether assets are pushed for it.
    EXPECT_EQ(frames[0], (WireFrame{412, Body().u8(1).i32(static_cast<int>(now))}));
    EXPECT_EQ(role().assets.gold, gold - row.price);
    EXPECT_EQ(role().pk.soloCoolDownEnd, 0) << "the solo cool-down is left alone";
}

// Minutes are rounded up. Waiting 59 seconds leaves 241 and costs five minutes, waiting 60 leaves
// 240 and costs four, and the last single second still costs one whole minute.
INSTANTIATE_TEST_SUITE_P(Rob, PkClearPrice,
                         ::testing::Values(ClearRow{"FullCoolDown", 0, 5 * kMinutePrice},
                                           ClearRow{"FourMinutesLeft", 60, 4 * kMinutePrice},
                                           ClearRow{"ASecondIntoAMinute", 59, 5 * kMinutePrice},
                                           ClearRow{"OneSecondLeft", 299, kMinutePrice},
                                           ClearRow{"NothingLeft", 300, 0}),
                         eng::test::RowName());

// The setup may be null when a newly ranked role is all the case needs. The body leaves out the
// player id, which ask puts in front.
struct RefusalRow {
    std::string name;
    std::function<void(PkServiceTest&)> setup;
    short command = 0;
    std::string rest;
    const char* text = nullptr;
};

class PkRefusal : public PkServiceTest, public ::testing::WithParamInterface<RefusalRow> {};

void spendEveryChallenge(PkServiceTest& t)
{
    // Starting a fight is enough to spend a challenge, so no battle is played. Robs are used
    // because they leave the rank alone, which keeps the target directly below in reach. Waiting
    // out each cool-down moves the clock 3000 seconds in all; a new day within them would bring
    // the challenges back.
    while (t.role().pk.challenges > 0) {
        (void)t.start(418, "r" + std::to_string(t.role().pk.rank + 1));
        t.wait(PkService::kCoolDownSeconds);
    }
}

TEST_P(PkRefusal, LeavesTheChallengesAndCoolDownsAsTheyWere)
{
    const RefusalRow& row = GetParam();
    (void)answerOf(408);
    // The 408 request before this has put the role on the ladder. A setup that aims by rank needs
    // that: from rank 0 it would pick r1 as its target.
    if (row.setup) row.setup(*this);
    // This must be a copy. A reference would follow the role, and the comparisons below could
    // never fail.
    const PkStanding before = role().pk;
    const int gold = role().assets.gold;
    EXPECT_EQ(ask(row.command, row.rest), std::vector<WireFrame>{alert(row.text)});
    EXPECT_EQ(role().pk.challenges, before.challenges);
    EXPECT_EQ(role().pk.soloCoolDownEnd, before.soloCoolDownEnd);
    EXPECT_EQ(role().pk.robCoolDownEnd, before.robCoolDownEnd);
    EXPECT_EQ(role().pk.rank, before.rank);
    EXPECT_EQ(role().assets.gold, gold);
}

// From 950 a solo fight reaches 940 to 949 and a rob 951 to 955, so r939 and r956 are the first
// outside on either side. The id r0949 has a leading zero and names nobody. The two gold rows stop
// one short of the price, at 19 and at 9.
INSTANTIATE_TEST_SUITE_P(
    Pk, PkRefusal,
    ::testing::Values(
        RefusalRow{"SoloWithoutChallenges", spendEveryChallenge, 402, Body().str("r949"), PkService::kNoChallenges},
        RefusalRow{"RobWithoutChallenges", spendEveryChallenge, 418, Body().str("r951"), PkService::kNoChallenges},
        RefusalRow{"SoloWhileCooling", [](PkServiceTest& t) { (void)t.start(402, "r949"); }, 402, Body().str("r948"),
                   PkService::kSoloCooling},
        RefusalRow{"RobWhileCooling", [](PkServiceTest& t) { (void)t.start(418, "r951"); }, 418, Body().str("r952"),
                   PkService::kRobCooling},
        RefusalRow{"SoloBelow", nullptr, 402, Body().str("r951"), PkService::kNotAboveYou},
        RefusalRow{"SoloElevenAbove", nullptr, 402, Body().str("r939"), PkService::kNotAboveYou},
        RefusalRow{"SoloAgainstItself", nullptr, 402, Body().str("p1"), PkService::kNotAboveYou},
        RefusalRow{"SoloAgainstNobody", nullptr, 402, Body().str("r0949"), PkService::kNotAboveYou},
        RefusalRow{"RobAbove", nullptr, 418, Body().str("r949"), PkService::kNotBelowYou},
        RefusalRow{"RobSixBelow", nullptr, 418, Body().str("r956"), PkService::kNotBelowYou},
        RefusalRow{"ReplayOfNoReport", nullptr, 406, Body().str("pk1"), PkService::kUnknownReport},
        RefusalRow{"ClearOfNoKind", nullptr, 412, Body().u8(3), PkService::kUnknownCoolDown},
        RefusalRow{"ChallengeWithoutGold", [](PkServiceTest& t) { t.role().assets.gold = kChallengePrice - 1; }, 410,
                   std::string(), PkService::kTooLittleGold},
        RefusalRow{"ClearWithoutGold",
                   [](PkServiceTest& t) {
                       (void)t.start(402, "r949");
                       // The fight has just begun, so all five minutes are left and clearing costs
                       // 10 gold. The role has 9.
                       t.role().assets.gold = 5 * kMinutePrice - 1;
                   },
                   412, Body().u8(1), PkService::kTooLittleGold}),
    eng::test::RowName());

TEST_F(PkServiceTest, ACutBodyIsASilentErrorAndTheDayBringsTenChallenges)
{
    const std::vector<std::pair<short, std::string>> whole = {{402, Body().str("r949")}, {418, Body().str("r951")},
                                                              {406, Body().str("pk1")},  {404, Body().i32(2)},
                                                              {412, Body().u8(1)},       {414, Body().i32(0).i32(20)}};
    for (const auto& [command, rest] : whole) {
        // Every shorter length is tried, from no bytes at all to one missing, while the full
        // length is left out. A field that is cut in its middle is thus covered for each command.
        for (std::size_t cut = 0; cut < rest.size(); ++cut) {
            EXPECT_EQ(ask(command, rest.substr(0, cut)), std::vector<WireFrame>{alert(GameService::kSilentError)})
                << "command " << command << " cut at " << cut;
        }
    }
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank, 0, 0, 10, 0)) << "nothing spent";
    (void)start(402, "r949");
    (void)ask(410);
    // One challenge was spent and one bought: 10 - 1 + 1 = 10.
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank, 0, 0, 10, kNow + 300));
    now += 24 * 60 * 60;
    // The old cool-down end is still reported although it has long passed. A new day refills the
    // challenges and leaves the cool-downs alone.
    EXPECT_EQ(answerOf(408), myInfo(kEntryRank, 0, 0, 10, kNow + 300)) << "a new day: ten, bought ones gone";
}

TEST_F(PkServiceTest, TheLuckyRanksNameTheirHoldersAndTheWinnersAreFixed)
{
    const std::string winners = Body()
                                    .i16(3)
                                    .str("r7")
                                    .str("Rival 7")
                                    .i32(7)
                                    .str("500 gold")
                                    .str("r77")
                                    .str("Rival 77")
                                    .i32(77)
                                    .str("200 gold")
                                    .str("r777")
                                    .str("Rival 777")
                                    .i32(777)
                                    .str("100 gold");
    // The asking role is ranked at 950, which touches none of the ranks 7, 77 and 777, so the
    // generated rivals still hold them.
    EXPECT_EQ(answerOf(430), winners) << "the rivals hold their own ranks";
    EXPECT_EQ(answerOf(432), winners);
}

TEST_F(PkServiceTest, WithTheAutomaticEndAFightIsSettledAtOnce)
{
    service->setAutoEnd(true);
    // There is no 500 push in this mode, since no battle is left to play, so the request goes
    // through ask and not through start. The result comes in the same answer, without a skip.
    const std::vector<WireFrame> frames = ask(402, Body().str("r949"));
    // The new standing follows the fight, for the solo screen it reopens.
    EXPECT_EQ(commands(frames), (std::vector<short>{402, 503, 9003, 408}));
    EXPECT_EQ(answerOf(408), myInfo(949, 1, 0, 9, kNow + 300));
    EXPECT_EQ(reportIds(answerOf(404, Body().i32(2)), 2), std::vector<std::string>{"pk1"});
}

TEST_F(PkServiceTest, TheStateFileKeepsTheStandingsTheReportsAndTheMovedRivals)
{
    EXPECT_EQ(skip(start(402, "r949")), 1);
    now += 300;
    EXPECT_EQ(skip(start(418, "r952")), 1);
    // The answers are taken from the running service first and serve as the expected values. Their
    // order is that of the requests list below, which is matched to them by index.
    const std::vector<std::string> asked = {answerOf(408),
                                            answerOf(420),
                                            answerOf(414, Body().i32(940).i32(20)),
                                            answerOf(416),
                                            answerOf(404, Body().i32(2)),
                                            answerOf(404, Body().i32(3))};

    std::string error;
    std::optional<World> back = StateFile::decode(saved, &error);
    ASSERT_TRUE(back) << error;
    // A second service runs on the decoded world with the same tables and the same clock. Sharing
    // the clock matters, because the challenges and what a rival holds depend on the day.
    GameService again(
        *back, *data, [](const World&) { return true; }, [this] { return now; }, 7u);
    Session session2;
    (void)again.handle(session2, WireFrame{2, deviceLogin("mac-pk")});
    const std::vector<std::pair<short, std::string>> requests = {
        {408, ""}, {420, ""}, {414, Body().i32(940).i32(20)}, {416, ""}, {404, Body().i32(2)}, {404, Body().i32(3)}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const std::vector<WireFrame> frames =
            again.handle(session2, WireFrame{requests[i].first, Body().str(me).raw(requests[i].second)});
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].body, asked[i]) << "command " << requests[i].first;
    }
    // The report has to carry its battle through the file, since this service never saw the fight
    // it is asked to show again.
    const std::vector<WireFrame> replay = again.handle(session2, WireFrame{406, Body().str(me).str("pk1")});
    EXPECT_EQ(commands(replay), (std::vector<short>{406, 500}));

    // A file saved before PK play was kept has nobody ranked; two roles of
    // one rank cannot be told apart.
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(saved, root));
    // Both the ladder and the role's standing are taken out, as a file without PK play has
    // neither. It must still load, with the role unranked.
    root.removeMember("pkLadder");
    root["accounts"][0]["role"].removeMember("pk");
    std::optional<World> older = StateFile::decode(Json::FastWriter().write(root), &error);
    ASSERT_TRUE(older) << error;
    EXPECT_EQ(older->findByPlayerId(me)->role->pk.rank, 0);
    // A second ranked role is needed for the clash below. Its 408 request puts it on the ladder of
    // the running service, so the state saved last now holds two accounts.
    me = roleFor("mac-pk-2", "Guan Yu");
    (void)answerOf(408);
    ASSERT_TRUE(Json::Reader().parse(saved, root));
    // The file is parsed afresh before this, so the members removed above are back. Rank 949
    // belongs to the first role since its win, and giving it to the second as well must make the
    // whole file unreadable.
    root["accounts"][1]["role"]["pk"]["rank"] = 949;
    EXPECT_FALSE(StateFile::decode(Json::FastWriter().write(root), &error));
    EXPECT_NE(error.find("PK rank"), std::string::npos) << error;
}

}  // namespace
}  // namespace devserver::test
