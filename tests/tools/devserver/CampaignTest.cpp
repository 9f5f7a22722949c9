// The development server's campaign, request by request without the
// network: chapters and levels of a role (210, 211), the helpers (510), the
// friend request (273), the empty dungeon list (220), star rewards (212),
// level fights with their rewards and level pass (232, 234), explores
// (233), and the action points they cost.
#include <gtest/gtest.h>

#include "ActionPoints.h"
#include "CampaignRecords.h"
#include "GameService.h"
#include "ServiceFixture.h"
#include "Strangers.h"
#include "engine/core/Text.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/Player.h"
#include "models/PlayerReward.h"
#include "models/Reward.h"
#include "models/Social/Friend.h"
#include "support/TableTest.h"
#include "support/game/GameSingletons.h"
#include "util/ReadList.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// One reward as (type, count).
using Granted = std::pair<int, int>;

/// The items of a reward list (push 9002) and its target.
std::pair<std::vector<Granted>, short> readRewardList(const std::string& bytes)
{
    // Decodes the push through the client's own Reward reader, so a record layout the client could
    // not read fails here.
    eng::Text* body = eng::Text::create();
    body->assign(bytes);
    std::vector<Granted> items;
    // A record that cannot be parsed returns false from the callback, and the expectation around
    // the read reports it.
    EXPECT_TRUE(readList(*body, "rewards", [&items](eng::Text& b) {
        eng::Ref<Reward> reward = Reward::create();
        if (!reward->initWithData(&b)) return false;
        items.emplace_back(reward->getRewardType(), reward->getCount());
        return true;
    }));
    // Starts at -1, so a short that could not be read is not mistaken for the target 0 the tests
    // expect.
    short target = -1;
    EXPECT_TRUE(ParseUtil::readShort(*body, target));
    // Bytes left over would mean that the server wrote a field the reader does not know.
    EXPECT_EQ(body->size(), 0u);
    return {items, target};
}

// Gives each test a world with one role named Hero. Tests send requests through the fixture, then
// compare both the frames answered and the role in the world, which they may also change directly
// to set a scene.
class CampaignService : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        id = roleFor("mac-a", "Hero");
    }
    // readBattle files its battle in the shared battle model. Without the reset, one test's battle
    // would still be there for the next.
    void TearDown() override { eng::test::resetGameSingletons(); }

    // Looks the role up on each call and dereferences without a check, so it relies on SetUp
    // having made a role for user u1.
    Role& role() { return *world.findByUserId("u1")->role; }

    /// Starts level `levelId` (232) and wins it at once with every card of
    /// the group; the frames of the winning turn (501 and its pushes).
    std::vector<WireFrame> winLevel(int levelId, const std::string& helper = "")
    {
        // The level start must come first: its second frame, push 500, carries the battle id that
        // the turn has to name.
        const std::vector<WireFrame> start = send(232, Body().str(id).i32(levelId).str(helper));
        EXPECT_EQ(commands(start), (std::vector<short>{232, 500}));
        // An EXPECT does not leave the function, so this return keeps start[1] in range. The
        // caller then fails on its own check of the commands, because the list is empty.
        if (start.size() != 2u) return {};
        battle = readBattle(start[1]);
        Body turn;
        // Plays the whole of group 1 in a single turn. The body holds the player id, the battle
        // id, a 16-bit count and then that many card ids.
        const std::vector<std::string>& cards = role().groups.at(1);
        turn.str(id).str(battle->getBattleId()->str()).i16(static_cast<short>(cards.size()));
        for (const std::string& card : cards) turn.str(card);
        return send(501, turn);
    }

    /// The battle record of push 500 as the client reads it (and keeps it
    /// in the battle model, where its turns' cards are looked up).
    ::Battle* readBattle(const WireFrame& push)
    {
        // Also used without winLevel, by tests that look into the starting battle. Each call
        // builds a new Battle and makes it the current one in the model.
        eng::Text* body = eng::Text::create();
        body->assign(push.body);
        ::Battle* read = ::Battle::create();
        EXPECT_TRUE(read->initWithData(body));
        EXPECT_EQ(body->size(), 0u);
        BattleModel::shareBattleModel()->setBattle(read);
        return read;
    }

    /// The rewards of a 501 answer as the client reads them: (type, count).
    static std::vector<Granted> turnRewards(const WireFrame& answer)
    {
        // Call it after readBattle, as winLevel does: parsing the turns looks their cards up in
        // the battle model.
        eng::Text* body = eng::Text::create();
        body->assign(answer.body);
        // The turns are parsed and dropped. They come before the reward groups, so the reader has
        // to pass them to reach the part wanted.
        EXPECT_TRUE(readList(*body, "turns", [](eng::Text& b) {
            eng::Ref<BattleTurn> turn = BattleTurn::create();
            return turn->initWithData(&b);
        }));
        std::vector<Granted> items;
        EXPECT_TRUE(readList(*body, "groups", [&items](eng::Text& b) {
            eng::Ref<PlayerReward> group = PlayerReward::create();
            if (!group->initWithData(&b)) return false;
            // Flattens the groups into one list and keeps their order, so a test can compare the
            // rewards without knowing how they were grouped.
            for (eng::Object* o : *group->getRewardList()) {
                auto* reward = static_cast<Reward*>(o);
                items.emplace_back(reward->getRewardType(), reward->getCount());
            }
            return true;
        }));
        EXPECT_EQ(body->size(), 0u);
        return items;
    }

    // The player id from SetUp; the requests in these tests begin with it.
    std::string id;
    ::Battle* battle = nullptr;
};

// ---- a new role ----

TEST_F(CampaignService, ANewRoleHasTheFirstChapterWithItsFirstLevelOpen)
{
    // One chapter, with id 1. The last number is 0 here and becomes 1 once level 101 is won, as
    // the won-level test checks with the same request.
    EXPECT_EQ(send(210, Body().str(id)), (std::vector<WireFrame>{{210, Body().i16(1).i32(1).u8(1).u8(0).i32(0)}}));
    // Two lists follow each other: three star tiers (300 to 302) of a number and two bytes each,
    // then one level, 101, with status 1. The closing number is the same 0 as in the chapter list.
    EXPECT_EQ(
        send(211, Body().str(id).i32(1)),
        (std::vector<WireFrame>{
            {211,
             Body().i16(3).i32(300).u8(0).u8(1).i32(301).u8(0).u8(1).i32(302).u8(0).u8(1).i16(1).i32(101).u8(1).i32(
                 0)}}));
    // A chapter that is not open is refused with an alert alone; no 211 frame comes with it.
    EXPECT_EQ(send(211, Body().str(id).i32(2)), std::vector<WireFrame>{alert(GameService::kChapterNotOpen)});
    EXPECT_EQ(send(220, Body().str(id)), (std::vector<WireFrame>{{220, Body().i16(0)}}));
    // The role starts with the level table's points, and the four requests above cost none of
    // them.
    EXPECT_EQ(role().assets.actionPoint, data->level(1)->actionCnt);
}

TEST_F(CampaignService, TheHelperListOffersThreeStrangersWithTheirLeaderCards)
{
    const std::vector<WireFrame> frames = send(510, Body().str(id));
    ASSERT_EQ(commands(frames), std::vector<short>{510});
    eng::Text* body = eng::Text::create();
    body->assign(frames[0].body);
    // The refs keep the parsed friends alive after the callback has returned, for the checks
    // below.
    std::vector<eng::Ref<Friend>> helpers;
    ASSERT_TRUE(readList(*body, "helpers", [&helpers](eng::Text& b) {
        eng::Ref<Friend> helper = Friend::create();
        if (!helper->initWithData(&b)) return false;
        helpers.push_back(helper);
        return true;
    }));
    EXPECT_EQ(body->size(), 0u);
    // Asserted, since the loop uses the same index for the strangers' table.
    ASSERT_EQ(helpers.size(), 3u);
    for (std::size_t i = 0; i < helpers.size(); ++i) {
        // Compared by position, so the server must also keep the order of the table.
        const Stranger& stranger = Strangers::all()[i];
        Friend* helper = helpers[i].get();
        EXPECT_EQ(helper->getFriendId()->str(), stranger.friendId);
        EXPECT_EQ(helper->getFriendName()->str(), stranger.name);
        EXPECT_EQ(helper->getFriendLV(), stranger.level);
        EXPECT_TRUE(helper->getIsUseAble());
        Card* card = helper->getFriendCard();
        ASSERT_NE(card, nullptr);
        // Stops the test for a card id without a table row, since the attack below is worked out
        // from that table.
        ASSERT_NE(data->card(card->getCardId()), nullptr) << "a leader card of the card table";
        EXPECT_EQ(card->getCardId(), stranger.cardId);
        EXPECT_EQ(card->getLevel(), stranger.cardLevel);
        // The stats pair holds attack first and hit points second. The attack must fit the
        // stranger's card level, not merely the card.
        EXPECT_EQ(card->getAttack(), data->stats(stranger.cardId, stranger.cardLevel).first);
    }
}

TEST_F(CampaignService, AFriendRequestIsAnsweredAsSent)
{
    EXPECT_EQ(send(273, Body().str(id).str("s1")), (std::vector<WireFrame>{{273, Body().u8(0)}}));
    // The body ends after the player id. With no friend id to read, the request gets the silent
    // error in place of a 273 answer.
    EXPECT_EQ(send(273, Body().str(id)), std::vector<WireFrame>{alert(GameService::kSilentError)});
}

// ---- a won level ----

TEST_F(CampaignService, AWonLevelBringsItsRewardsThenTheAssetsThenTheLevelPass)
{
    // Read before the fight, because the win adds to it. Experience needs no such starting value:
    // a new role has none.
    const int silver = role().assets.silver;
    const std::vector<WireFrame> frames = winLevel(101, "s2");
    ASSERT_EQ(commands(frames), (std::vector<short>{501, 9003, 234}));
    // Chapter 1, tier 1.
    const int silverWon = GameService::kLevelSilverBase + GameService::kLevelSilverPerChapter * 1;
    const int expWon = GameService::kLevelExpPerTier * 1;
    // Type 1 carries the silver and type 5 the experience, in this order.
    EXPECT_EQ(turnRewards(frames[0]), (std::vector<Granted>{{1, silverWon}, {5, expWon}}));
    EXPECT_EQ(role().assets.silver, silver + silverWon);
    EXPECT_EQ(role().assets.exp, expWon);
    // Only the start of the asset push is built here: id, level, experience, silver, gold, a zero
    // and the action points. The comparison below cuts the frame to this length, so later fields
    // are not checked.
    const std::string assets = Body()
                                   .str(id)
                                   .i32(1)
                                   .i32(expWon)
                                   .i32(silver + silverWon)
                                   .i32(GameService::kStartGold)
                                   .i32(0)
                                   .i32(data->level(1)->actionCnt - ActionPoints::kCost);
    EXPECT_EQ(frames[1].body.substr(0, assets.size()), assets) << "the assets after the win, the fight's points spent";
    // The level pass names the level won and comes last, after the assets already include the
    // rewards.
    EXPECT_EQ(frames[2], (WireFrame{234, Body().u8(1).i32(101)}));

    // The next login sees what the client's level pass built.
    EXPECT_EQ(send(210, Body().str(id)), (std::vector<WireFrame>{{210, Body().i16(1).i32(1).u8(1).u8(0).i32(1)}}));
    const std::vector<WireFrame> levels = send(211, Body().str(id).i32(1));
    ASSERT_EQ(levels.size(), 1u);
    // Skips the star tiers: a 2-byte count and three entries of 4 + 1 + 1 bytes, 20 bytes in
    // total. What remains lists the newly opened 102 with status 1 before 101, now at status 3.
    EXPECT_EQ(levels[0].body.substr(2 + 3 * 6), std::string(Body().i16(2).i32(102).u8(1).i32(101).u8(3).i32(1)));
    const std::vector<WireFrame> entry = send(3, Body().str(id));
    ASSERT_FALSE(entry.empty());
    // Looks for three zero numbers directly followed by 101. Searching for 101 alone could match
    // other bytes of the long entry frame.
    EXPECT_NE(entry[0].body.find(Body().i32(0).i32(0).i32(0).i32(101).bytes()), std::string::npos)
        << "maxLevelId 101 after the VIP counters";
}

TEST_F(CampaignService, TheHelpersCardFightsAsAReinforcementAndAnUnknownHelperLendsNone)
{
    std::vector<WireFrame> start = send(232, Body().str(id).i32(101).str("s3"));
    ASSERT_EQ(commands(start), (std::vector<short>{232, 500}));
    eng::List* helped = readBattle(start[1])->getDownPlayer()->getBattleCardGroup()->getReinforceCardList();
    // Asserted, because the next lines take element 0 of the list.
    ASSERT_EQ(helped->size(), 1u);
    // The lent card's id is an "h" put before the helper's id, so "s3" lends "hs3". It cannot be
    // confused with the role's own cards, which are named c1, c2 and so on.
    EXPECT_EQ(helped->at<Card>(0)->getPlayerCardId()->str(), "hs3");
    EXPECT_EQ(helped->at<Card>(0)->getCardId(), Strangers::find("s3")->cardId);

    // The client lays a ready reinforcement down with the turn's cards.
    const std::string fight = readBattle(start[1])->getBattleId()->str();
    // The turn lays down the lent card alone. An answer of 501 shows that the server accepts an id
    // the role does not own when a helper lent it.
    const std::vector<WireFrame> turn = send(501, Body().str(id).str(fight).i16(1).str("hs3"));
    ASSERT_FALSE(turn.empty());
    EXPECT_EQ(turn.front().command, 501);

    // An unknown helper does not refuse the fight; the level starts with an empty reinforcement
    // list.
    start = send(232, Body().str(id).i32(101).str("nobody"));
    ASSERT_EQ(commands(start), (std::vector<short>{232, 500}));
    EXPECT_EQ(readBattle(start[1])->getDownPlayer()->getBattleCardGroup()->getReinforceCardList()->size(), 0u);
}

TEST_F(CampaignService, AWonReplayOfAThreeStarLevelBringsTierThreeAndRaisesNothing)
{
    // The newest level stands first, as the server itself orders them. With 102 already open,
    // winning 101 again has nothing left to open.
    role().campaign.chapters[0].levels = {{102, LevelProgress::kNew}, {101, LevelProgress::kThreeStars}};
    // A copy, not a reference: the fight works on the live campaign, and comparing that with
    // itself would prove nothing.
    const Campaign before = role().campaign;
    const std::vector<WireFrame> frames = winLevel(101);
    // The client's pass of a replay only recomputes its totals.
    ASSERT_EQ(commands(frames), (std::vector<short>{501, 9003, 234}));
    // The experience is the last reward and shows the tier played: three times the base here,
    // against once for a first win.
    EXPECT_EQ(turnRewards(frames[0]).back(), (Granted{5, GameService::kLevelExpPerTier * 3}));
    // Compares the level records in the form the server sends them, so a changed status or an
    // added level would show.
    EXPECT_EQ(CampaignRecords::levels(role().campaign.chapters[0]), CampaignRecords::levels(before.chapters[0]));
}

// ---- star rewards ----

TEST_F(CampaignService, AClaimableStarTierIsGrantedOnceWithItsSilver)
{
    // A reference into the live role, so the checks after the request see what the server wrote.
    ChapterProgress& chapter = role().campaign.chapters[0];
    // The statuses stand in the order of tiers 300, 301 and 302, so index 1 is tier 301, the one
    // claimed below.
    chapter.rewardStatus = {ChapterProgress::kClaimed, ChapterProgress::kClaimable, ChapterProgress::kNotEarned};
    chapter.hasNewReward = true;
    const int silver = role().assets.silver;

    const std::vector<WireFrame> frames = send(212, Body().str(id).i32(1).i32(301).i32(1));
    // The answer comes first, then the reward list, then the assets with the silver added.
    ASSERT_EQ(commands(frames), (std::vector<short>{212, 9002, 9003}));
    EXPECT_EQ(frames[0], (WireFrame{212, Body().u8(1).i32(1).u8(2)}));
    EXPECT_EQ(readRewardList(frames[1].body),
              (std::pair<std::vector<Granted>, short>{{{1, GameService::kStarRewardSilver}}, 0}));
    EXPECT_EQ(role().assets.silver, silver + GameService::kStarRewardSilver);
    EXPECT_EQ(chapter.rewardStatus[1], ChapterProgress::kClaimed);
    EXPECT_FALSE(chapter.hasNewReward) << "no reward waits any more";

    // The same chapter again, now with no tier to claim: the answer is 0 and the silver stays as
    // it was. This body names just the chapter, which is enough for a claim.
    EXPECT_EQ(send(212, Body().str(id).i32(1)), (std::vector<WireFrame>{{212, Body().u8(0)}}));
    EXPECT_EQ(role().assets.silver, silver + GameService::kStarRewardSilver);
}

// Columns: name, the claim's body after the player id.
struct NoClaim {
    const char* name;
    // Encoded bytes, appended as they are after the player id.
    std::string rest;
};

// Builds on the campaign fixture, so each row starts with a new role and a new world.
class NoClaims : public CampaignService, public ::testing::WithParamInterface<NoClaim> {};

TEST_P(NoClaims, AreAnsweredWithZeroAndGrantNothing)
{
    // The number of saves so far. A claim that grants nothing must not write the state file
    // either.
    const int savesBefore = saves;
    // These requests are well formed, so they get a 212 answer with 0. A body too short to hold
    // the chapter gets an alert, as a row of CampaignRefusals shows.
    EXPECT_EQ(send(212, Body().str(id).raw(GetParam().rest)), (std::vector<WireFrame>{{212, Body().u8(0)}}));
    EXPECT_EQ(role().assets.silver, GameService::kStartSilver);
    EXPECT_EQ(saves, savesBefore);
}

// A new role has earned no star tier in chapter 1, has not opened chapter 2, and 77 is no chapter;
// the client cannot tell the three cases apart.
INSTANTIATE_TEST_SUITE_P(StarReward, NoClaims,
                         ::testing::Values(NoClaim{"nothingEarned", Body().i32(1)},
                                           NoClaim{"chapterNotOpen", Body().i32(2)},
                                           NoClaim{"unknownChapter", Body().i32(77)}),
                         eng::test::RowName());

// ---- explores ----

TEST_F(CampaignService, ExploringAClearedLevelGrantsItsRewardsAsAList)
{
    role().campaign.chapters[0].levels[0].status = 3;  // one star: tier 2 is played next
    const int points = role().assets.actionPoint;
    const std::vector<WireFrame> frames = send(233, Body().str(id).i32(101).str("s1"));
    // No battle is started: the rewards come as a 9002 list, where a won fight carries them inside
    // its 501 answer.
    ASSERT_EQ(commands(frames), (std::vector<short>{233, 9002, 9003}));
    EXPECT_EQ(frames[0], (WireFrame{233, Body().u8(1)}));
    const int silverWon = GameService::kLevelSilverBase + GameService::kLevelSilverPerChapter * 1;
    // Silver depends on the chapter and matches that of a first win; experience follows the tier,
    // so it is doubled.
    EXPECT_EQ(readRewardList(frames[1].body),
              (std::pair<std::vector<Granted>, short>{{{1, silverWon}, {5, GameService::kLevelExpPerTier * 2}}, 0}));
    EXPECT_EQ(role().assets.actionPoint, points - ActionPoints::kCost);
    EXPECT_EQ(role().campaign.chapters[0].levels[0].status, 3) << "an explore raises nothing";
}

// ---- refusals ----

// Columns: name, command, body after the player id, action points the role
// has, the alert.
struct CampaignRefusal {
    const char* name;
    short command;
    std::string rest;
    // Set before the request. Rows that test something else have 30, so that too few points cannot
    // be the cause.
    int points;
    const char* alert;
};

class CampaignRefusals : public CampaignService, public ::testing::WithParamInterface<CampaignRefusal> {};

TEST_P(CampaignRefusals, AlertAndSpendNothing)
{
    const CampaignRefusal& c = GetParam();
    // Must come before the snapshot, or the changed points would themselves make the two states
    // differ.
    role().assets.actionPoint = c.points;
    // Encodes the whole world as text, so a change to any saved field is noticed without naming
    // the fields one by one.
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(send(c.command, Body().str(id).raw(c.rest)), std::vector<WireFrame>{alert(c.alert)});
    EXPECT_EQ(StateFile::encode(world), before);
    // No battle was filed: the next one is still "b1".
    role().assets.actionPoint = ActionPoints::kCost;
    // The role now has exactly the cost of a fight, which must be enough. Had the refused request
    // used up a battle number, this battle would not be "b1".
    const std::vector<WireFrame> next = send(232, Body().str(id).i32(101).str(""));
    ASSERT_EQ(commands(next), (std::vector<short>{232, 500}));
    EXPECT_EQ(readBattle(next[1])->getBattleId()->str(), "b1");
}

// The rows also fix the order of checks. The same dungeon request alerts about points with 1 point
// and about the dungeon with 30, so points come first. An explore without the helper field gets
// the silent error although level 101 is not cleared, so the body is read before the level is
// judged.
INSTANTIATE_TEST_SUITE_P(
    Campaign, CampaignRefusals,
    ::testing::Values(
        CampaignRefusal{"fightWithOnePoint", 232, Body().i32(101).str(""), 1, GameService::kTooFewActionPoints},
        CampaignRefusal{"fightOnALevelNotOpen", 232, Body().i32(102).str(""), 30, GameService::kLevelNotOpen},
        CampaignRefusal{"exploreOnALevelNotCleared", 233, Body().i32(101).str(""), 30, GameService::kLevelNotCleared},
        CampaignRefusal{"exploreOnALevelNotOpen", 233, Body().i32(203).str(""), 30, GameService::kLevelNotOpen},
        CampaignRefusal{"exploreWithoutHelper", 233, Body().i32(101), 30, GameService::kSilentError},
        CampaignRefusal{"dungeonFightWithOnePoint", 221, Body().i32(1).i32(1).i32(3).i32(7).str(""), 1,
                        GameService::kTooFewActionPoints},
        CampaignRefusal{"dungeonFightInNoOpenDungeon", 221, Body().i32(1).i32(1).i32(3).i32(7).str(""), 30,
                        GameService::kUnknownDungeon},
        CampaignRefusal{"levelsWithoutChapter", 211, Body(), 30, GameService::kSilentError},
        CampaignRefusal{"claimWithoutChapter", 212, Body().i16(1), 30, GameService::kSilentError}),
    eng::test::RowName());

TEST_F(CampaignService, ExploringAClearedLevelWithOnePointIsRefused)
{
    // Clears the level first, so the missing points are the one reason left for a refusal.
    role().campaign.chapters[0].levels[0].status = 3;
    role().assets.actionPoint = 1;
    EXPECT_EQ(send(233, Body().str(id).i32(101).str("")),
              std::vector<WireFrame>{alert(GameService::kTooFewActionPoints)});
    EXPECT_EQ(role().assets.actionPoint, 1);
}

// ---- action points over time ----

// Columns: name, points after the spend, seconds after it, points at the next
// asset push.
struct Recovery {
    const char* name;
    int points;
    int later;
    int expected;
};

class Recoveries : public CampaignService, public ::testing::WithParamInterface<Recovery> {};

TEST_P(Recoveries, OnePointComesBackAtEachTenMinuteMarkUpToThePoolsSize)
{
    // Recovery follows fixed marks on the clock, not the time since the spend. From 200 s past a
    // mark the next one is 400 s away, and each later one another 600 s.
    static_assert(kNow % ActionPoints::kRecoverySeconds == 200, "the rows count from 200 s past a mark");
    const Recovery& c = GetParam();
    // The fight takes its cost off again, which leaves exactly the row's points, spent at kNow.
    role().assets.actionPoint = c.points + ActionPoints::kCost;
    ASSERT_EQ(commands(send(232, Body().str(id).i32(101).str(""))), (std::vector<short>{232, 500}));
    ASSERT_EQ(role().assets.actionPoint, c.points);
    now = kNow + c.later;
    // Makes a tier claimable, so that the claim below brings an asset push without spending
    // points.
    role().campaign.chapters[0].rewardStatus[0] = ChapterProgress::kClaimable;
    const std::vector<WireFrame> frames = send(212, Body().str(id).i32(1));
    ASSERT_EQ(commands(frames), (std::vector<short>{212, 9002, 9003}));
    EXPECT_EQ(role().assets.actionPoint, c.expected);
    // Gold, a zero and the points stand next to each other in the asset push. Finding them
    // together shows that the client is told the recovered number too.
    EXPECT_NE(frames[2].body.find(Body().i32(GameService::kStartGold).i32(0).i32(c.expected).bytes()),
              std::string::npos);
}

// Marks fall 400, 1000 and 1600 s after the spend, so 399 s bring nothing, 400 s one point and
// 1600 s three. Six hours pass 36 marks, but 29 points stop at 31. A clock set back takes nothing
// away.
INSTANTIATE_TEST_SUITE_P(ActionPoints, Recoveries,
                         ::testing::Values(Recovery{"beforeTheNextMark", 5, 399, 5},
                                           Recovery{"atTheNextMark", 5, 400, 6},
                                           Recovery{"threeMarksLater", 5, 1600, 8},
                                           Recovery{"neverBeyondThePool", 29, 6 * 3600, 31},
                                           Recovery{"aClockGoneBack", 5, -3600, 5}),
                         eng::test::RowName());

TEST_F(CampaignService, EnteringTheGameFillsThePool)
{
    role().assets.actionPoint = 3;
    const std::vector<WireFrame> frames = send(3, Body().str(id));
    // Asserted before frame 1 is used: the entry answer comes first and the asset push directly
    // after it.
    ASSERT_GE(frames.size(), 2u);
    ASSERT_EQ(frames[1].command, 9003);
    // The pool's size is the level's points plus the bonus of the server's VIP level.
    const int full = data->level(1)->actionCnt + data->vipActionBonus(ActionPoints::kVipLevel);
    EXPECT_EQ(role().assets.actionPoint, full);
    EXPECT_NE(frames[1].body.find(Body().i32(GameService::kStartGold).i32(0).i32(full).bytes()), std::string::npos);
    // Searches the text last saved. The spaces around the colon belong to the file's format, so a
    // change of the writer's layout would break this check.
    EXPECT_NE(saved.find("\"actionPoint\" : " + std::to_string(full)), std::string::npos) << "and saves it";
}

TEST_F(CampaignService, ARoleSavedWithoutACampaignGetsAFreshOneAndAFullPoolAtItsEntry)
{
    // Takes away the campaign, the time of the points and the points themselves, leaving a role
    // that has none of them.
    role().campaign = Campaign{};
    role().actionTime = 0;
    role().assets.actionPoint = 0;
    // The frames do not matter here; the entry is sent for what it does to the role.
    send(3, Body().str(id));
    EXPECT_EQ(role().assets.actionPoint, data->level(1)->actionCnt);
    // The same answer a new role gets: chapter 1 alone, with nothing won.
    EXPECT_EQ(send(210, Body().str(id)), (std::vector<WireFrame>{{210, Body().i16(1).i32(1).u8(1).u8(0).i32(0)}}));
    EXPECT_NE(saved.find("\"levelId\" : 101"), std::string::npos) << "and saves it";
}

}  // namespace
}  // namespace devserver::test
