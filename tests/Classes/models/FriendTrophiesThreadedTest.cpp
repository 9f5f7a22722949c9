// The friend model's invitation achievements, the orders of the goal lists,
// a trophy reached before its list, the friendly PK opponent's technology
// push and the chat lists under a flood, in a session logged in against the
// fake game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/Social/ActiveReward.h"
#include "models/Social/ApplyTrophyData.h"
#include "models/Social/ApplyTrophyReward.h"
#include "models/TalkInfo.h"
#include "models/TrophyReward.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

class FriendTrophiesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    FriendModel* model() const { return FriendModel::sharedFriendModel(); }

    // A Body can be passed where the string is expected, so the tests below hand their bodies over
    // without calling bytes().
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    // Take the mark before the push to be examined and give it to postsSince afterwards; posts
    // made earlier are then left out.
    std::size_t mark() { return game.harness().posts().size(); }
    std::vector<std::string> postsSince(std::size_t from)
    {
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            // Only names starting with "got" pass, so a post under another name would not show up
            // here, even in the tests that expect no posts at all.
            if (posts[k].name.rfind("got", 0) == 0) names.push_back(posts[k].name);
        }
        return names;
    }

    /// A second invitation chain (small type 2) in the invitation table.
    static void addInvitationRow(int id, int goal, int order)
    {
        // The row goes into the shared invitation table under its id. Add the rows before the push
        // whose list should show them. Small type 2 keeps them apart from the chain that starts
        // with id 1.
        ApplyTrophyData* row = ApplyTrophyData::create();
        row->setApplyTrophyId(id);
        row->setValueX(goal);
        row->setOrder(order);
        row->setSmallType(2);
        ConfigDataModel::shareConfigDataModel()->getApplyTrophyDict()->set(id, row);
    }

    static std::vector<std::string> shown(eng::List* list)
    {
        std::vector<std::string> ids;
        for (eng::Object* o : *list) {
            auto* entry = static_cast<ApplyTrophyReward*>(o);
            // A claimable entry gets a star after its id, so 11 reads "11*" when it can be claimed
            // and "11" when it cannot.
            ids.push_back(std::to_string(entry->getTrophyId()) + (entry->getIsGetAble() ? "*" : ""));
        }
        return ids;
    }

    eng::test::GameSession game;
};

// --- invitation achievements ------------------------------------------------------------

// Columns: the states the server sends (id, progress, claimed), then the
// ids shown ("*" claimable) and how many states are held.
struct InvitationRow {
    std::string name;
    // Each inner vector must hold three numbers, since the test reads s[0] to s[2] without a
    // check.
    std::vector<std::vector<int>> states;
    std::vector<std::string> shownIds;
    std::size_t held;
};

class InvitationMerge : public FriendTrophiesTest, public ::testing::WithParamInterface<InvitationRow> {};

TEST_P(InvitationMerge, EachChainShowsItsFirstUnclaimedStep)
{
    const InvitationRow& row = GetParam();
    Body body;
    // The leading 4 is the number read back through getMyApplyCnt. The 16-bit count of states
    // follows, then an id, a progress and a claimed byte for each.
    body.i32(4).i16(static_cast<short>(row.states.size()));
    for (const auto& s : row.states) body.i32(s[0]).i32(s[1]).u8(static_cast<unsigned char>(s[2]));
    const std::size_t before = mark();
    ASSERT_TRUE(push(310, body));
    EXPECT_EQ(postsSince(before), std::vector<std::string>{kPostInvitationList});
    EXPECT_EQ(model()->getMyApplyCnt(), 4);
    // What is shown and what is held are counted apart: a claimed step stays among the states but
    // leaves the shown list.
    EXPECT_EQ(shown(model()->getApplyTrophyList()), row.shownIds);
    EXPECT_EQ(model()->getApplyTrophyListData()->size(), row.held);
}

// Step 2 is claimable at progress 4 but not at 2, and it appears only once step 1 is claimed. A
// claimed step 1 at progress 9 brings up step 2 without a star, because step 2 has no state of its
// own. With steps 1 to 3 claimed the list is empty while three states are held. The unknown id 99
// is not held, so the chain stays at step 1.
INSTANTIATE_TEST_SUITE_P(Rows, InvitationMerge,
                         ::testing::Values(InvitationRow{"nothingYet", {}, {"1"}, 0},
                                           InvitationRow{"firstReached", {{1, 1, 0}}, {"1*"}, 1},
                                           InvitationRow{"firstClaimed", {{1, 4, 1}, {2, 4, 0}}, {"2*"}, 2},
                                           InvitationRow{"secondShortOfItsGoal", {{1, 2, 1}, {2, 2, 0}}, {"2"}, 2},
                                           InvitationRow{"allClaimed", {{1, 5, 1}, {2, 5, 1}, {3, 5, 1}}, {}, 3},
                                           InvitationRow{"aClaimedStateIsNotClaimable", {{1, 9, 1}}, {"2"}, 1},
                                           InvitationRow{"anUnknownIdIsSkipped", {{99, 9, 0}}, {"1"}, 0}),
                         eng::test::RowName());

TEST_F(FriendTrophiesTest, ClaimableInvitationsComeFirstThenByOrder)
{
    // Step 10 has goal 1 and order 0, step 11 has goal 2 and order 7. Step 1 sorts between them,
    // which lets the two halves of the test put it first and then last.
    addInvitationRow(10, 1, 0);
    addInvitationRow(11, 2, 7);
    // Chain 2's first step (order 0) is claimed; its next one (order 7) and
    // chain 1's first step are claimable: order decides between them.
    ASSERT_TRUE(push(310, Body().i32(3).i16(3).i32(10).i32(3).u8(1).i32(11).i32(3).u8(0).i32(1).i32(3).u8(0)));
    EXPECT_EQ(shown(model()->getApplyTrophyList()), (std::vector<std::string>{"1*", "11*"}));
    // This answer names step 11 alone, at 1 of its goal 2. It replaces the earlier states as a
    // whole, so the claim on 10 and the progress of 1 are gone, and 11 is hidden again behind 10.
    ASSERT_TRUE(push(310, Body().i32(1).i16(1).i32(11).i32(1).u8(0)));
    // 10 is open again (the server no longer says it is claimed); nothing is
    // claimable, so order alone: 10 (order 0) before 1.
    EXPECT_EQ(shown(model()->getApplyTrophyList()), (std::vector<std::string>{"10", "1"}));
}

TEST_F(FriendTrophiesTest, AnInvitationAnswerCutBeforeItsCountKeepsTheOldStatesAndPostsNothing)
{
    // A whole answer comes first, so that there is a state to lose: step 1 at progress 2,
    // unclaimed and claimable.
    ASSERT_TRUE(push(310, Body().i32(2).i16(1).i32(1).i32(2).u8(0)));
    const std::size_t before = mark();
    // These two bytes are too short even for the leading 32-bit number, so the answer is dropped
    // before the held states are touched.
    ASSERT_TRUE(push(310, Body().i16(1)));
    EXPECT_TRUE(postsSince(before).empty());
    ASSERT_EQ(model()->getApplyTrophyListData()->size(), 1u);
    EXPECT_EQ(shown(model()->getApplyTrophyList()), std::vector<std::string>{"1*"});
}

TEST_F(FriendTrophiesTest, AnInvitationListCutInsideAStateKeepsTheStatesBefore)
{
    const std::size_t before = mark();
    // The count promises two states, but the second ends before its claimed byte. Its progress of
    // 5 would have made step 2 claimable; since the state is dropped, step 2 shows without a star.
    // The list is still posted, unlike after a cut in front of the count.
    ASSERT_TRUE(push(310, Body().i32(5).i16(2).i32(1).i32(5).u8(1).i32(2).i32(5)));
    EXPECT_EQ(postsSince(before), std::vector<std::string>{kPostInvitationList});
    EXPECT_EQ(model()->getApplyTrophyListData()->size(), 1u);
    EXPECT_EQ(shown(model()->getApplyTrophyList()), std::vector<std::string>{"2"});
}

TEST_F(FriendTrophiesTest, TheInvitationListIsAskedForEveryTime)
{
    // This call keeps no note of an earlier request or answer, so two calls in a row send two
    // requests.
    model()->applyTrophyList();
    model()->applyTrophyList();
    ASSERT_TRUE(game.flushRequests());
    const auto asked = game.requestsOf(310);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].body, Body().str("p-1").bytes());
}

// --- the orders of the goal lists ---------------------------------------------------------

TEST_F(FriendTrophiesTest, DailyTasksAndEventRewardsGoClaimableFirstThenByEndTimeThenType)
{
    const auto task = [](bool claimable, int end, int type) {
        ActiveReward* entry = ActiveReward::create();
        entry->setIsGetAble(claimable);
        entry->setTimeEnd(end);
        entry->setType(type);
        return entry;
    };
    // This entry has the latest end time and the highest type, so it can only come first because
    // it is claimable.
    ActiveReward* open = task(true, 50, 9);
    ActiveReward* early = task(false, 10, 5);
    // This entry and the next share the end time 20, which leaves the type to decide between them:
    // 1 before 2.
    ActiveReward* lateLow = task(false, 20, 1);
    ActiveReward* lateHigh = task(false, 20, 2);
    for (auto* order : {&FriendModel::compareDailyRewardList, &FriendModel::compareEventRewardList}) {
        eng::List* list = eng::List::create();
        // The entries go in out of order, so a comparison that does nothing would fail the check.
        for (ActiveReward* entry : {lateHigh, early, open, lateLow}) list->push(entry);
        list->sort(order);
        // The check compares the objects themselves, so the sort has to move the entries and not
        // copy them.
        EXPECT_EQ(list->items(), (std::vector<eng::Object*>{open, early, lateLow, lateHigh}));
    }
}

TEST_F(FriendTrophiesTest, TheDailyAnswerListsTheUnclaimedTasksInThatOrder)
{
    Body body;
    body.str("desc").i32(2).i16(3);
    // Task 1 stands at 0, task 2 at 5, and task 3 carries the claimed byte 1. Task 3 is left out,
    // and task 2 moves ahead of task 1 because it is claimable.
    body.i32(1).i32(0).u8(0).str("a").str("d").i32(1).i32(1).i32(3).str("");
    body.i32(2).i32(5).u8(0).str("b").str("d").i32(1).i32(5).i32(2).str("");
    body.i32(3).i32(1).u8(1).str("c").str("d").i32(1).i32(1).i32(1).str("");
    ASSERT_TRUE(push(306, body));
    eng::List* tasks = model()->getDailyTrophyList();
    ASSERT_EQ(tasks->size(), 2u);
    EXPECT_EQ(tasks->at<ActiveReward>(0)->getTrophyId(), 2);
    EXPECT_TRUE(tasks->at<ActiveReward>(0)->getIsGetAble());
    EXPECT_EQ(tasks->at<ActiveReward>(1)->getTrophyId(), 1);
}

// --- a trophy reached before the list ---------------------------------------------------

TEST_F(FriendTrophiesTest, ATrophyReachedBeforeTheListArrivesWithItOnce)
{
    // The trophy list has not come yet, so trophy 1 is remembered without appearing in the list
    // data.
    ASSERT_TRUE(push(302, Body().i16(1).i32(1).i32(1)));
    EXPECT_TRUE(model()->getTrophyListData()->empty());
    // This answer does not name trophy 1 as reached. It still comes first and claimable in the
    // list of three, so the earlier push was merged in, and it takes up one progress entry only.
    ASSERT_TRUE(push(300, Body().i16(0).i16(1).i32(2).i32(1)));
    ASSERT_EQ(model()->getTrophyList()->size(), 3u);
    auto* first = model()->getTrophyList()->at<TrophyReward>(0);
    EXPECT_EQ(first->getTrophyId(), 1);
    EXPECT_TRUE(first->getIsGetAble());
    EXPECT_EQ(model()->getTrophyProgressDic()->size(), 1u);
}

// --- the friendly PK opponent's technology ------------------------------------------------

TEST_F(FriendTrophiesTest, TechnologyPushesKeepEachSlotsLatestLevel)
{
    // The body holds a count and then pairs of slot and level: slot 1 at level 4, slot 3 at level
    // 7.
    ASSERT_TRUE(push(520, Body().i16(2).i32(1).i32(4).i32(3).i32(7)));
    eng::Map* levels = model()->getPkTechDict();
    ASSERT_NE(levels->get<eng::Int>(1), nullptr);
    EXPECT_EQ(levels->get<eng::Int>(1)->intValue(), 4);
    EXPECT_EQ(levels->get<eng::Int>(3)->intValue(), 7);
    EXPECT_EQ(levels->get<eng::Int>(2), nullptr);
    // 4 is the level of slot 1 and not a slot, so a value found here would mean that a pair was
    // read the wrong way round.
    EXPECT_EQ(levels->get<eng::Int>(4), nullptr);
    // A later push replaces its slot and keeps the others; a cut pair adds nothing.
    ASSERT_TRUE(push(520, Body().i16(2).i32(1).i32(9).i32(2)));
    // The map fetched before the second push is read again here, so the model has to update that
    // same map in place. Slot 1 goes from 4 to 9, and slot 2, whose level was cut off, is not
    // added.
    EXPECT_EQ(levels->get<eng::Int>(1)->intValue(), 9);
    EXPECT_EQ(levels->get<eng::Int>(3)->intValue(), 7);
    EXPECT_EQ(levels->size(), 2u);
}

// --- chat under a flood -------------------------------------------------------------------

TEST_F(FriendTrophiesTest, FortyGuildMessagesKeepElevenToFortyInBothLists)
{
    // Forty messages are ten more than a list keeps, so the oldest ten have to drop out of both
    // lists.
    for (int k = 1; k <= 40; ++k) {
        ASSERT_TRUE(push(600, Body()
                                  .u8(1)
                                  .u8(2)
                                  .str("p-9")
                                  .str("Sun Quan")
                                  .i32(3)
                                  .str("g" + std::to_string(k))
                                  .i16(255)
                                  .i16(128)
                                  .i16(0)));
    }
    for (eng::List* list : {model()->getTalkListAll(), model()->getTalkListGuild()}) {
        ASSERT_EQ(list->size(), FriendModel::kTalkListMax);
        // The newest message stands at index 0 and the oldest kept one at index 29: 40 - 29 = 11.
        // These numbers are written out for a limit of 30 and have to change together with
        // kTalkListMax.
        EXPECT_EQ(list->at<TalkInfo>(0)->getInfo()->str(), "g40");
        EXPECT_EQ(list->at<TalkInfo>(29)->getInfo()->str(), "g11");
    }
    EXPECT_EQ(model()->getNewTalkType(), 2);
}

}  // namespace
