// The development server's five-player tournament through its game
// service: the view and the worships for charm, the team list, search and
// team members, a team of the role's own with its applicants, joining a
// keyless server team, the line-up and encourage, the sign-up and the
// rounds in turn with the vote, the charm shop, the refusals that answer 0
// and alert, short bodies, and the state file keeping it all. Answers are
// compared byte for byte or read by the client's own record readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FiveService.h"
#include "Records.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "engine/core/Text.h"
#include "models/Five/FiveBattleInfo.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// These numbers serve both ways: a request sent under one is answered under the same one. The
// tests never send kSignedUpPush, kAccepted, kRound1, kRound2 or kRound3. Those arrive as an
// additional frame behind the answer.
constexpr short kView = 650;
constexpr short kTeamView = 652;
constexpr short kLeave = 654;
constexpr short kKick = 656;
constexpr short kCards = 658;
constexpr short kSignUp = 660;
constexpr short kSignedUpPush = 661;
constexpr short kEncourage = 662;
constexpr short kList = 664;
constexpr short kCreate = 666;
constexpr short kSearch = 668;
constexpr short kInfo = 670;
constexpr short kVoteInfo = 671;
constexpr short kApply = 672;
constexpr short kApplicants = 674;
constexpr short kDecide = 676;
constexpr short kAccepted = 677;
constexpr short kRound = 679;
constexpr short kRound1 = 680;
constexpr short kRound2 = 682;
constexpr short kRound3 = 684;
constexpr short kVote = 686;
constexpr short kWorship = 690;
constexpr short kCollect = 692;
constexpr short kDaily = 694;
constexpr short kShop = 696;
constexpr short kBuy = 698;

// The shortest success answer, a lone result byte 1. Requests that also return values build their
// frame in the test, since frames are compared whole and a trailing field would make them unequal.
WireFrame yes(short command)
{
    return WireFrame{command, Body().u8(1)};
}

// A refusal is two frames in a fixed order: the request's own number with result 0, then the alert
// with its text. kRound answers differently, with an empty body in place of the 0.
std::vector<WireFrame> refusal(short command, const char* text)
{
    return {WireFrame{command, Body().u8(0)}, alert(text)};
}

/// A reader over `bytes` that the client's record readers take.
eng::Text* textOf(const std::string& bytes)
{
    // The record readers consume bytes from the front, so reads must follow the order on the wire.
    // What size() reports afterwards is the part not yet read, which the tests use to prove that a
    // body has ended.
    eng::Text* text = eng::Text::create();
    text->assign(bytes);
    return text;
}

// Each test starts with one logged-in role that has no team. The helpers look it up again in the
// world on each call, so they show the state after the last request and not a copy from SetUp.
class FiveServiceTest : public ServiceFixture {
public:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // The flag must be set before roleFor, because it acts on roles as they are created and
        // leaves existing ones alone.
        service->setVeteran(true);
        me = roleFor("mac-five", "Sun Ce");
        ASSERT_FALSE(me.empty());
        // The tests index cards 0 to 2 without further checks. A fatal failure here keeps the test
        // body from running with too few cards.
        ASSERT_GE(role().cards.size(), 3u);
    }

    // Puts the player id in front of `rest`, which is appended raw with no length of its own. A
    // test that passes a cut `rest` therefore still sends a valid id, and the request fails on the
    // fields behind it.
    std::vector<WireFrame> ask(short command, const std::string& rest = std::string())
    {
        return send(command, Body().str(me).raw(rest));
    }
    // Returns the live role, so a test can write to it, as with arena.charm, and the next request
    // sees the value. It expects the account and its role to exist.
    Role& role() { return *world.findByPlayerId(me)->role; }
    int myTeam() { return FiveService::ownTeamId(role()); }
    /// The card record of owned card `k` as the server writes it.
    std::string card(std::size_t k)
    {
        const OwnedCard& c = role().cards[k];
        return Records::card(c, role().isLocked(c.playerCardId), *data);
    }
    /// Makes the role's own team "Tigers" with key `key`.
    void makeTeam(const std::string& key = "abc1")
    {
        // The answer is 1 followed by the team id that ownTeamId gives for this role. An empty key
        // makes a keyless team. A fatal failure leaves just this helper, and the calling test
        // still goes on.
        ASSERT_EQ(ask(kCreate, Body().str("Tigers").str(key)),
                  (std::vector<WireFrame>{WireFrame{kCreate, Body().u8(1).i32(myTeam())}}));
    }
    // Needs makeTeam first, since signing up without a team is refused. Success is the plain
    // answer followed by a push that carries 1.
    void signUp()
    {
        ASSERT_EQ(ask(kSignUp, Body().i32(myTeam())),
                  (std::vector<WireFrame>{yes(kSignUp), WireFrame{kSignedUpPush, Body().u8(1)}}));
    }
    /// The role's member record as answers 652 and 670 carry it.
    std::string meAsMember(int encourage = 0)
    {
        // The head is the card id of the first owned card, and the card block is the count 3 with
        // cards 0, 1 and 2. It matches a role that has not saved another line-up.
        const Role& r = role();
        Body body;
        body.str(me).i32(r.cards[0].cardId).u8(0).str("Sun Ce").i32(r.level).i32(encourage).i16(3);
        for (std::size_t k = 0; k < 3; ++k) body.raw(card(k));
        return body;
    }
    std::string me;
};

/// A server player's member record: its head follows from its number; no cards.
std::string serverMemberRecord(int number, const std::string& name)
{
    // The values follow from the number by remainders. Number 120 gives level 10 + 120 % 30 = 10,
    // encourage 120 % 3 = 0 and the head at 120 % heads.size(). The number must not be negative,
    // as the cast would turn it into a huge index.
    const std::vector<int>& heads = GameService::starterCards();
    return Body()
        .str("five-" + std::to_string(number))
        .i32(heads[static_cast<std::size_t>(number) % heads.size()])
        .u8(0)
        .str(name)
        .i32(10 + number % 30)
        .i32(number % 3)
        .i16(0);
}

TEST_F(FiveServiceTest, TheViewShowsFiveFeaturedPlayersTheCharmAndTheSignUpPhase)
{
    // Just this one field is set, yet the 7 is expected twice near the end of the answer.
    role().arena.charm = 7;
    const std::vector<WireFrame> frames = ask(kView);
    ASSERT_EQ(commands(frames), std::vector<short>{kView});
    eng::Text* body = textOf(frames[0].body);
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(*body, count));
    ASSERT_EQ(count, FiveService::kFeatured);
    // Counting starts at 1 because the featured ids do. Each pass reads one record and leaves the
    // reader at the next, so a record of the wrong length would upset those behind it.
    for (int k = 1; k <= FiveService::kFeatured; ++k) {
        eng::Ref<Fives> player(Fives::create());
        ASSERT_TRUE(player->initWithData(body));
        EXPECT_EQ(TextValue::of(player->getRoleID()), "five-" + std::to_string(k));
        EXPECT_EQ(player->getCnt(), FiveService::kFeaturedCounter);
        EXPECT_EQ(player->getTimeToWorship(), 0) << "the worship time has passed";
    }
    // The tail is six i32 and one u8, so 6 * 4 + 1 = 25 bytes. Finding just that much left shows
    // that the client's reader took the player records whole. It also guards the substr below,
    // which would throw on a body shorter than 25 bytes.
    ASSERT_EQ(body->size(), 25u);
    EXPECT_EQ(frames[0].body.substr(frames[0].body.size() - 25), std::string(Body()
                                                                                 .i32(RoleFive::kStartGains)
                                                                                 .i32(0)
                                                                                 .i32(RoleFive::kDailyWorships)
                                                                                 .u8(0)
                                                                                 .i32(7)
                                                                                 .i32(7)
                                                                                 .i32(FiveService::kSignUpPhase)));
}

TEST_F(FiveServiceTest, WorshipCollectingAndTheDailyWorshipEachBringCharmOnce)
{
    // The charm starts at 0 and one worship adds 10. The answer gives the time from which this
    // player can be worshipped again, an hour ahead, and then the new charm.
    EXPECT_EQ(ask(kWorship, Body().str("five-2")),
              (std::vector<WireFrame>{WireFrame{kWorship, Body().u8(1).i32(kNow + 3600).i32(10)}}));
    // The clock has not moved, so the waiting time refuses this one.
    EXPECT_EQ(ask(kWorship, Body().str("five-2")), refusal(kWorship, FiveService::kNotYet));
    // Collecting empties the gains to 0 and adds 20 to the charm, 10 + 20 = 30. With nothing left
    // to collect, the next request is refused.
    EXPECT_EQ(ask(kCollect), (std::vector<WireFrame>{WireFrame{kCollect, Body().u8(1).i32(0).i32(30).i32(20)}}));
    EXPECT_EQ(ask(kCollect), refusal(kCollect, FiveService::kNoGains));
    // The daily worship has its own waiting time, apart from that of the players. The charm stays
    // at 30 here, as the next worship below answers 40.
    EXPECT_EQ(ask(kDaily), (std::vector<WireFrame>{WireFrame{kDaily, Body().u8(1).i32(2).i32(kNow + 3600).i32(30)}}));
    EXPECT_EQ(ask(kDaily), refusal(kDaily, FiveService::kNotYet));
    // The request is well formed and five-9 has never been worshipped, so the refusal comes from
    // the id and not from a waiting time.
    EXPECT_EQ(ask(kWorship, Body().str("five-9")), refusal(kWorship, FiveService::kNoSuchPlayer));
    // An hour on, the same player can be worshipped again, until its counter runs out.
    for (int k = 0; k < 2; ++k) {
        // The clock moves to the very second given as the next time, so the limit itself already
        // counts as due. The two passes answer 40 and 50.
        now += 3600;
        ASSERT_EQ(ask(kWorship, Body().str("five-2"))[0].body,
                  std::string(Body().u8(1).i32(static_cast<int>(now) + 3600).i32(40 + 10 * k)));
    }
    // The hour is over again, so time no longer stands in the way. Three worships of five-2 have
    // used up its counter, and that is refused with the same text as coming too early.
    now += 3600;
    EXPECT_EQ(ask(kWorship, Body().str("five-2")), refusal(kWorship, FiveService::kNotYet));
    // The sum is 10 + 20 + 10 + 10 = 50. The highest charm is equal to it because nothing has been
    // spent.
    EXPECT_EQ(role().arena.charm, 50);
    EXPECT_EQ(role().five.maxCharm, 50);
}

TEST_F(FiveServiceTest, TheTeamListPagesFortyFiveServerTeamsEveryFifthWithAKey)
{
    // The two numbers are the start offset and the most teams wanted. Asking for 60 goes beyond
    // the end, and the answer is cut to the teams there are.
    const std::vector<WireFrame> first = ask(kList, Body().i32(0).i32(60));
    ASSERT_EQ(commands(first), std::vector<short>{kList});
    eng::Text* body = textOf(first[0].body);
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(*body, count));
    ASSERT_EQ(count, FiveService::kServerTeams);
    for (int k = 0; k < count; ++k) {
        eng::Ref<FiveTeam> team(FiveTeam::create());
        ASSERT_TRUE(team->initWithData(body));
        // Ids run on without gaps from the first, so the position in the list gives the id. Id
        // 1005 is divisible by 5 and has the key "k1005", while 1002 has an empty one.
        const int id = FiveService::kFirstTeamId + k;
        EXPECT_EQ(team->getId(), id);
        EXPECT_EQ(TextValue::of(team->getKey()), id % 5 == 0 ? "k" + std::to_string(id) : std::string());
        // Member counts repeat 1, 2, 3, 4 along the list. Team 1005 is at k = 4 and has 1 + 4 % 4
        // = 1 member, and 1002 at k = 1 has two. The team test below relies on both.
        EXPECT_EQ(team->getCnt(), 1 + k % 4);
    }
    EXPECT_EQ(body->size(), 0u) << "the list holds bytes the client does not read";

    // Offset 40 leaves five of the 45 teams although ten are asked for, and the first of them is
    // 1001 + 40 = 1041.
    const std::vector<WireFrame> last = ask(kList, Body().i32(40).i32(10));
    eng::Text* page = textOf(last[0].body);
    ASSERT_TRUE(ParseUtil::readShort(*page, count));
    EXPECT_EQ(count, 5);
    eng::Ref<FiveTeam> team(FiveTeam::create());
    ASSERT_TRUE(team->initWithData(page));
    EXPECT_EQ(team->getId(), 1041);
    // An offset just past the last team is no error: the answer is a page with count 0. Negative
    // numbers on the next line end the same way, with no alert.
    EXPECT_EQ(ask(kList, Body().i32(45).i32(60)), (std::vector<WireFrame>{WireFrame{kList, Body().i16(0)}}));
    EXPECT_EQ(ask(kList, Body().i32(-3).i32(-1)), (std::vector<WireFrame>{WireFrame{kList, Body().i16(0)}}));

    // A hit is the result byte 1 followed by a single team record in the layout of the list, so
    // the same client reader takes it.
    const std::vector<WireFrame> found = ask(kSearch, Body().i32(1005));
    eng::Text* hit = textOf(found[0].body);
    unsigned char result = 0;
    ASSERT_TRUE(ParseUtil::readByte(*hit, result));
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(team->initWithData(hit));
    EXPECT_EQ(TextValue::of(team->getKey()), "k1005");
    EXPECT_EQ(ask(kSearch, Body().i32(77)), refusal(kSearch, FiveService::kNoSuchTeam));
}

TEST_F(FiveServiceTest, AServerTeamShowsItsMembersOnlyForItsKeyAndTakesTheRoleWhenKeyless)
{
    // Team 1005 has one member, number 120. The leader of 1002 is number 105, so three teams
    // further on the numbers are 15 higher.
    const std::string members = Body().i16(1).raw(serverMemberRecord(120, "Zhang Liao"));
    EXPECT_EQ(ask(kInfo, Body().i32(1005).str("nope")), refusal(kInfo, FiveService::kWrongKey));
    const std::vector<WireFrame> keyed = ask(kInfo, Body().i32(1005).str("k1005"));
    // The comparison is fatal because the lines below index keyed[0] and parse it.
    ASSERT_EQ(keyed, (std::vector<WireFrame>{WireFrame{kInfo, Body().u8(1).i32(1005).raw(members)}}));
    eng::Text* body = textOf(keyed[0].body);
    unsigned char result = 0;
    int skipped = 0;
    short count = 0;
    // The && runs from left to right and stops at the first failure, so the fields are read in
    // wire order: result, team id, member count.
    ASSERT_TRUE(ParseUtil::readByte(*body, result) && ParseUtil::readInt(*body, skipped) &&
                ParseUtil::readShort(*body, count));
    EXPECT_EQ(result, 1);
    ASSERT_EQ(count, 1);
    eng::Ref<Fives> member(Fives::create());
    // Member records hold cards and go through initWithData2, while the view's featured players go
    // through initWithData. The two readers are not interchangeable.
    ASSERT_TRUE(member->initWithData2(body));
    EXPECT_EQ(TextValue::of(member->getRoleID()), "five-120");
    EXPECT_EQ(body->size(), 0u);
    // The vote's form asks for no key, and comes back under its own number.
    EXPECT_EQ(ask(kVoteInfo, Body().i32(1005))[0].command, kVoteInfo);
    EXPECT_EQ(ask(kVoteInfo, Body().i32(1005))[0].body.substr(0, 1), std::string(Body().u8(1)));

    // Three cases of applying: a team with a key refuses, keyless 1002 takes the role at once and
    // sends the accepted push, and after that keyless 1003 is refused because the role already has
    // a team.
    EXPECT_EQ(ask(kApply, Body().i32(1005)), refusal(kApply, FiveService::kKeyed));
    EXPECT_EQ(ask(kApply, Body().i32(1002)), (std::vector<WireFrame>{yes(kApply), WireFrame{kAccepted, Body().u8(1)}}));
    EXPECT_EQ(ask(kApply, Body().i32(1003)), refusal(kApply, FiveService::kHasTeam));
    const std::vector<WireFrame> view = ask(kTeamView);
    Body expected;
    // These first fields take 1 + 4 + 4 = 9 bytes, and then comes the line-up with its count. The
    // leading 0 turns to 1 once the team is signed up.
    expected.u8(0).i32(0).i32(0).i16(3);
    for (std::size_t k = 0; k < 3; ++k) expected.raw(card(k));
    expected.i32(1002).str("").str("five-105").i16(3);
    // The members are taken from the team's own info answer, from byte 7 on: that skips the result
    // (1), the id (4) and the count (2). The count 3 was written by hand above, two server players
    // and the role, so both answers must agree on the records.
    EXPECT_EQ(view,
              (std::vector<WireFrame>{WireFrame{
                  kTeamView, expected.raw(std::string(ask(kInfo, Body().i32(1002).str(""))[0].body.substr(7)))}}));
    // The role is in the team but five-105 leads it, so signing up is refused. Leaving is open to
    // a plain member even though others remain, and a teamId of 0 then stands for no team.
    EXPECT_EQ(ask(kSignUp, Body().i32(1002)), refusal(kSignUp, FiveService::kNotLeader));
    EXPECT_EQ(ask(kLeave), (std::vector<WireFrame>{yes(kLeave)}));
    EXPECT_EQ(role().five.teamId, 0);
}

TEST_F(FiveServiceTest, TheRoleLeadsItsOwnTeamDecidesApplicantsKicksAndSignsUp)
{
    makeTeam();
    EXPECT_EQ(ask(kCreate, Body().str("Other").str("")), refusal(kCreate, FiveService::kHasTeam));
    // A newly made team already has two applicants waiting, with no other request in between.
    const std::vector<WireFrame> applied = ask(kApplicants);
    eng::Text* body = textOf(applied[0].body);
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(*body, count));
    ASSERT_EQ(count, 2);
    std::vector<std::string> ids;
    for (int k = 0; k < count; ++k) {
        eng::Ref<Fives> applicant(Fives::create());
        ASSERT_TRUE(applicant->initWithData2(body));
        ids.push_back(TextValue::of(applicant->getRoleID()));
    }
    ASSERT_EQ(ids, (std::vector<std::string>{"five-900", "five-901"}));
    // A choice of 1 takes the applicant in and 0 turns it away. Either way it leaves the list, so
    // a second decision on five-900 finds no such applicant.
    EXPECT_EQ(ask(kDecide, Body().str("five-900").u8(1)), (std::vector<WireFrame>{yes(kDecide)}));
    EXPECT_EQ(ask(kDecide, Body().str("five-900").u8(1)), refusal(kDecide, FiveService::kNoSuchApplicant));
    EXPECT_EQ(ask(kDecide, Body().str("five-901").u8(0)), (std::vector<WireFrame>{yes(kDecide)}));
    EXPECT_EQ(ask(kApplicants), (std::vector<WireFrame>{WireFrame{kApplicants, Body().i16(0)}}));

    const std::vector<WireFrame> view = ask(kTeamView);
    ASSERT_EQ(commands(view), std::vector<short>{kTeamView});
    // The count 2 is the role and the accepted five-900, with the role's record first. The test
    // searches for these bytes because the line-up in front of them varies in length and the
    // second member's record comes behind them.
    const std::string tail = Body().i32(myTeam()).str("abc1").str(me).i16(2).raw(meAsMember());
    ASSERT_NE(view[0].body.find(tail), std::string::npos) << "the role leads its two-member team";
    // A leader cannot leave while a member remains. Kicking five-900 removes that hindrance, so
    // the later refusal to leave can only stem from the sign-up.
    EXPECT_EQ(ask(kLeave), refusal(kLeave, FiveService::kMatesLeft));
    EXPECT_EQ(ask(kKick, Body().str("five-900")), (std::vector<WireFrame>{yes(kKick)}));
    EXPECT_EQ(ask(kKick, Body().str("five-900")), refusal(kKick, FiveService::kNoSuchMember));
    // After the kick the team counts one member again. The head and level in the record are those
    // of the role as its leader.
    EXPECT_EQ(ask(kSearch, Body().i32(myTeam())),
              (std::vector<WireFrame>{WireFrame{kSearch, Body()
                                                             .u8(1)
                                                             .i32(myTeam())
                                                             .str("")
                                                             .i32(1)
                                                             .str("abc1")
                                                             .i32(role().cards[0].cardId)
                                                             .u8(0)
                                                             .i32(role().level)
                                                             .str("Tigers")}}));
    // The role's own team is checked for its key like the server teams, even when its leader asks.
    EXPECT_EQ(ask(kInfo, Body().i32(myTeam()).str("zzz")), refusal(kInfo, FiveService::kWrongKey));

    // One member is enough to sign up. From here a second sign-up and leaving are both refused
    // with the same text, and the first byte of the team view becomes 1.
    signUp();
    EXPECT_EQ(ask(kSignUp, Body().i32(myTeam())), refusal(kSignUp, FiveService::kSignedUp));
    EXPECT_EQ(ask(kLeave), refusal(kLeave, FiveService::kSignedUp));
    EXPECT_EQ(ask(kTeamView)[0].body.substr(0, 1), std::string(Body().u8(1)));
}

TEST_F(FiveServiceTest, TheLineUpAndEncourage)
{
    const Role& r = role();
    // The ids are sent in the order 2, 0 and card 1 is left out, so the checks below would catch a
    // server that sorted them or filled up the line-up.
    EXPECT_EQ(ask(kCards, Body().i16(2).str(r.cards[2].playerCardId).str(r.cards[0].playerCardId)),
              (std::vector<WireFrame>{yes(kCards)}));
    EXPECT_EQ(role().five.lineUp, (std::vector<std::string>{r.cards[2].playerCardId, r.cards[0].playerCardId}));
    const std::string lineUp = Body().i16(2).raw(card(2)).raw(card(0));
    // Byte 9 is where the line-up starts, after one u8 and two i32.
    EXPECT_EQ(ask(kTeamView)[0].body.substr(9, lineUp.size()), lineUp);

    EXPECT_EQ(ask(kEncourage, Body().u8(1)), refusal(kEncourage, FiveService::kNoTeam));
    makeTeam("");
    // A failed encourage still has result 1, with a second byte 0 and nothing more. It is not a
    // refusal and brings no alert.
    EXPECT_EQ(ask(kEncourage, Body().u8(1)), (std::vector<WireFrame>{WireFrame{kEncourage, Body().u8(1).u8(0)}}));
    // The second try succeeds, and a success carries two more numbers, here 2 and 1. The third
    // fails again, and the fourth, of kind 2, brings them to 4 and 2. The expected run is fixed,
    // so adding a request in between may shift the results.
    EXPECT_EQ(ask(kEncourage, Body().u8(1)),
              (std::vector<WireFrame>{WireFrame{kEncourage, Body().u8(1).u8(1).i32(2).i32(1)}}));
    EXPECT_EQ(ask(kEncourage, Body().u8(1)), (std::vector<WireFrame>{WireFrame{kEncourage, Body().u8(1).u8(0)}}));
    EXPECT_EQ(ask(kEncourage, Body().u8(2)),
              (std::vector<WireFrame>{WireFrame{kEncourage, Body().u8(1).u8(1).i32(4).i32(2)}}));
    EXPECT_EQ(ask(kEncourage, Body().u8(3)), refusal(kEncourage, FiveService::kNoSuchEncourage));
}

TEST_F(FiveServiceTest, TheRoundsFollowInTurnAndTheRolesTeamLosesInTheSecondStage)
{
    // This answer has no result byte, so refusal() does not fit: the kRound frame is empty and the
    // alert follows. A successful kRound is empty too, and just the next frame tells them apart.
    EXPECT_EQ(ask(kRound), (std::vector<WireFrame>{WireFrame{kRound, ""}, alert(FiveService::kNotSignedUp)}));
    makeTeam();
    signUp();
    // Being signed up is not enough to vote. The first vote is accepted after the second round's
    // frame.
    EXPECT_EQ(ask(kVote, Body().i32(1001)), refusal(kVote, FiveService::kNoVote));

    std::vector<WireFrame> frames = ask(kRound);
    ASSERT_EQ(commands(frames), (std::vector<short>{kRound, kRound1}));
    EXPECT_EQ(frames[0].body, "");
    // The first 10 bytes are two i32 and one i16, starting with the role's own team id.
    EXPECT_EQ(frames[1].body.substr(0, 10), std::string(Body().i32(myTeam()).i32(4).i16(1)));
    // Once a round has been played the text is that the sign-up is closed, no longer that the team
    // is already signed up.
    EXPECT_EQ(ask(kSignUp, Body().i32(myTeam())), refusal(kSignUp, FiveService::kSignUpClosed));

    frames = ask(kRound);
    ASSERT_EQ(commands(frames), (std::vector<short>{kRound, kRound2}));
    eng::Text* body = textOf(frames[1].body);
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(*body, count));
    ASSERT_EQ(count, FiveService::kRound2Teams);
    std::vector<int> tags;
    for (int k = 0; k < count; ++k) {
        eng::Ref<FiveTeam> team(FiveTeam::create());
        ASSERT_TRUE(team->initWithRound2Data(body));
        // The tags are gathered to check both ends of the list, 0 for the first team and 7 for the
        // last. The role's own team comes first.
        tags.push_back(team->getTeamTag());
        if (k == 0) EXPECT_EQ(team->getId(), myTeam());
    }
    EXPECT_EQ(tags.front(), 0);
    EXPECT_EQ(tags.back(), 7);
    // The start value 9 is neither of the flag's two values, so it cannot be mistaken for a byte
    // that was read.
    unsigned char voted = 9;
    ASSERT_TRUE(ParseUtil::readByte(*body, voted));
    EXPECT_EQ(voted, 0);
    EXPECT_EQ(ask(kVote, Body().i32(1003)), (std::vector<WireFrame>{yes(kVote)}));
    // One vote per stage: naming another team does not get around it.
    EXPECT_EQ(ask(kVote, Body().i32(1004)), refusal(kVote, FiveService::kVoted));

    frames = ask(kRound);
    ASSERT_EQ(commands(frames), (std::vector<short>{kRound, kRound3}));
    body = textOf(frames[1].body);
    ASSERT_TRUE(ParseUtil::readShort(*body, count));
    ASSERT_EQ(count, FiveService::kRound3Matches);
    std::vector<int> lost;
    for (int k = 0; k < count; ++k) {
        eng::Ref<FiveBattleInfo> match(FiveBattleInfo::create());
        ASSERT_TRUE(match->initWithData(body));
        // This must hold before the loser is worked out. With a winner id of 0 the next line would
        // take the attacker as the loser of an undecided match.
        ASSERT_NE(match->getWinnerId(), 0);
        const int loser = match->getWinnerId() == match->getAttId() ? match->getDefId() : match->getAttId();
        if (loser == myTeam()) lost.push_back(k);
        if (k == 0) EXPECT_EQ(match->getWinnerId(), myTeam());
    }
    // The role's team wins match 0 and loses just one match, at index 8. With eight matches, 0 to
    // 7, in the first stage, that is the first match of the second.
    EXPECT_EQ(lost, std::vector<int>{8});
    ASSERT_TRUE(ParseUtil::readByte(*body, voted));
    // The vote from the second round does not carry over. The flag is 0 again, and a vote for the
    // same team 1003 is accepted below.
    EXPECT_EQ(voted, 0);
    EXPECT_EQ(body->size(), 0u);
    EXPECT_EQ(ask(kVote, Body().i32(1003)), (std::vector<WireFrame>{yes(kVote)}));
    // After the last round the knockout stays, now with the vote.
    frames = ask(kRound);
    ASSERT_EQ(commands(frames), (std::vector<short>{kRound, kRound3}));
    // The last byte is the voted flag, now 1 after the vote above. A fourth request for a round
    // repeats the third round's frame and does not start a new tournament.
    EXPECT_EQ(frames[1].body.back(), 1);
    // The phase is the last i32 of the view, hence the last four bytes. It stood at kSignUpPhase
    // before the tournament and is 5 here.
    EXPECT_EQ(ask(kView)[0].body.substr(ask(kView)[0].body.size() - 4), std::string(Body().i32(5)));
}

TEST_F(FiveServiceTest, TheCharmShopSellsFourGoodsAndGrantsThem)
{
    const std::vector<WireFrame> list = ask(kShop);
    ASSERT_EQ(commands(list), std::vector<short>{kShop});
    eng::Text* body = textOf(list[0].body);
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(*body, count));
    EXPECT_EQ(count, 4);
    // The two bytes of the count are skipped. Then come the id (4 bytes), the name's length (2)
    // and the 12 characters of "Silver Chest", 18 bytes in all.
    EXPECT_EQ(list[0].body.substr(2, 4 + 2 + 12), std::string(Body().i32(1).str("Silver Chest")));

    EXPECT_EQ(ask(kBuy, Body().i32(1)), refusal(kBuy, FiveService::kTooLittleCharm));
    EXPECT_EQ(ask(kBuy, Body().i32(9)), refusal(kBuy, FiveService::kNotForSale));
    // 130 charm pays for both purchases and leaves 10, so the two goods cost 120 together.
    role().arena.charm = 130;
    const int silver = role().assets.silver;
    std::vector<WireFrame> frames = ask(kBuy, Body().i32(1));
    // The reward push comes before the answer and the asset push after it. The card bought below
    // changes no silver or gold, and there the asset push is absent.
    ASSERT_EQ(commands(frames), (std::vector<short>{9002, kBuy, 9003}));
    EXPECT_EQ(frames[0].body, std::string(Body().i16(1).raw(Records::reward(RewardItem{1, 0, 10000})).i16(0)));
    EXPECT_EQ(frames[1], yes(kBuy));
    EXPECT_EQ(role().assets.silver, silver + 10000);
    const std::size_t cards = role().cards.size();
    frames = ask(kBuy, Body().i32(4));
    ASSERT_EQ(commands(frames), (std::vector<short>{9002, kBuy}));
    ASSERT_EQ(role().cards.size(), cards + 1);
    EXPECT_EQ(role().arena.charm, 10);
}

// `rest` is what follows the player id, cut before the request is complete.
struct ShortRow {
    const char* name;
    short command;
    std::string rest;
};

// FiveServiceTest already brings the test base class, so just the parameter interface is added.
// TestWithParam would bring that base in a second time.
class FiveShortBodyTest : public FiveServiceTest, public ::testing::WithParamInterface<ShortRow> {};

TEST_P(FiveShortBodyTest, IsTheSilentErrorAndChangesNothing)
{
    // With a team in place, requests that need one cannot fail for lack of it, and the short body
    // remains as the reason.
    makeTeam();
    const std::string before = StateFile::encode(world);
    // A body that cannot be read gets the alert alone, without the 0 answer of a refusal.
    EXPECT_EQ(ask(GetParam().command, GetParam().rest), std::vector<WireFrame>{alert(GameService::kSilentError)});
    EXPECT_EQ(StateFile::encode(world), before);
}

// A lone byte is too short for an i32 and also for a string's length. CardsWithoutIds announces
// one id and sends none, and DecideWithoutChoice names a valid applicant but stops before the
// choice byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, FiveShortBodyTest,
    ::testing::Values(ShortRow{"Worship", kWorship, ""}, ShortRow{"TeamList", kList, Body().i32(0)},
                      ShortRow{"Search", kSearch, "\x01\x02"}, ShortRow{"TeamInfoWithoutKey", kInfo, Body().i32(1005)},
                      ShortRow{"VoteInfo", kVoteInfo, "\x01"}, ShortRow{"CreateWithoutKey", kCreate, Body().str("ab")},
                      ShortRow{"Apply", kApply, ""}, ShortRow{"DecideWithoutChoice", kDecide, Body().str("five-900")},
                      ShortRow{"Kick", kKick, "\x05"}, ShortRow{"CardsWithoutIds", kCards, Body().i16(1)},
                      ShortRow{"Encourage", kEncourage, ""}, ShortRow{"SignUp", kSignUp, "\x01"},
                      ShortRow{"Vote", kVote, ""}, ShortRow{"Buy", kBuy, "\x01"}),
    eng::test::RowName());

TEST_F(FiveServiceTest, RefusalsChangeNothing)
{
    struct Row {
        short command;
        std::string rest;
        const char* text;
    };
    // The rows are built inside the test because they need the role's card ids, which exist only
    // after SetUp. The role has no team here. Naming one owned card twice is refused with the text
    // for a line-up that is too big.
    const std::vector<Row> rows = {
        {kCreate, Body().str("").str(""), FiveService::kBadName},
        {kCreate, Body().str("Banner 1001").str(""), FiveService::kBadName},
        {kCreate, Body().str("Wolves").str("a b"), FiveService::kBadKey},
        {kCards, Body().i16(1).str("not-mine"), FiveService::kNotYourCard},
        {kCards, Body().i16(2).str(role().cards[0].playerCardId).str(role().cards[0].playerCardId),
         FiveService::kLineUpTooBig},
        {kLeave, "", FiveService::kNoTeam},
        {kKick, Body().str("five-100"), FiveService::kNoTeam},
        {kDecide, Body().str("five-900").u8(1), FiveService::kNoTeam},
        {kSignUp, Body().i32(1001), FiveService::kNoTeam},
        {kApply, Body().i32(9999), FiveService::kNoSuchTeam},
        {kInfo, Body().i32(9999).str(""), FiveService::kNoSuchTeam},
        {kVoteInfo, Body().i32(9999), FiveService::kNoSuchTeam},
    };
    for (const Row& row : rows) {
        // The state is encoded anew for each row, so a row that changes something is reported by
        // its own number.
        const std::string before = StateFile::encode(world);
        EXPECT_EQ(ask(row.command, row.rest), refusal(row.command, row.text)) << row.command << " " << row.text;
        EXPECT_EQ(StateFile::encode(world), before) << row.command;
    }
}

TEST_F(FiveServiceTest, TheStateFileKeepsTheTournamentAndRefusesABadFiveKey)
{
    // The steps up to the round fill the fields checked below: 901 becomes a member, 900 stays an
    // applicant, one worship is counted, and one round is played after the sign-up.
    makeTeam("k9");
    ASSERT_EQ(ask(kDecide, Body().str("five-901").u8(1)), (std::vector<WireFrame>{yes(kDecide)}));
    ASSERT_EQ(ask(kWorship, Body().str("five-3"))[0].body.substr(0, 1), std::string(Body().u8(1)));
    signUp();
    ASSERT_EQ(commands(ask(kRound)), (std::vector<short>{kRound, kRound1}));
    std::optional<World> back = StateFile::decode(StateFile::encode(world), nullptr);
    ASSERT_TRUE(back);
    // Encoding the decoded world again must give the same text, which covers the fields that are
    // not checked one by one below.
    EXPECT_EQ(StateFile::encode(*back), StateFile::encode(world));
    const RoleFive& kept = back->findByPlayerId(me)->role->five;
    EXPECT_EQ(kept.teamId, myTeam());
    EXPECT_EQ(kept.teamKey, "k9");
    // Members and applicants are kept as bare numbers, so "five-901" is stored as 901. The worship
    // maps keep the full id as their key.
    EXPECT_EQ(kept.mates, std::vector<int>{901});
    EXPECT_EQ(kept.applicants, std::vector<int>{900});
    EXPECT_EQ(kept.worships.at("five-3"), 1);
    EXPECT_EQ(kept.nextWorship.at("five-3"), kNow + 3600);
    EXPECT_TRUE(kept.signedUp);
    EXPECT_EQ(kept.round, 1);

    const std::string text = StateFile::encode(world);
    // Each pair spoils one value: a round past the third, a number for a boolean, a number for a
    // string and a negative count. The left side must match the encoder's spacing exactly.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"\"round\" : 1", "\"round\" : 4"},
        {"\"leads\" : true", "\"leads\" : 1"},
        {"\"teamKey\" : \"k9\"", "\"teamKey\" : 9"},
        {"\"attempts\" : 0", "\"attempts\" : -1"},
    };
    for (const auto& [from, to] : bad) {
        std::string broken = text;
        // The search starts at the "five" key, so a key of the same name earlier in the file is
        // not changed by mistake. If either text is absent the result is npos, and the assertion
        // stops the test before replace could throw.
        const std::size_t at = broken.find(from, broken.find("\"five\" :"));
        ASSERT_NE(at, std::string::npos) << from;
        broken.replace(at, from.size(), to);
        std::string why;
        EXPECT_FALSE(StateFile::decode(broken, &why)) << to;
        EXPECT_NE(why.find("five"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace devserver::test
