// The friend model's services for the hub against the fake game server:
// the mailbox, daily-task, event and event-reward requests with their
// answers, the sign-in state and its board, the chat record and the
// social badge. One table: what the test calls, the request it sends, the
// server's answer, the notifications posted and what the fetcher returned.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Social/ActiveReward.h"
#include "models/SocialReward.h"
#include "models/TalkInfo.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

/// The task form: `i32 id | i32 progress | u8 got | str name | str desc |
/// i32 pic | i32 goal | i32 type | str desc2`.
std::string task(int id, int progress, bool got, int goal, int type)
{
    const std::string tag = std::to_string(id);
    return Body()
        .i32(id)
        .i32(progress)
        .u8(got ? 1 : 0)
        .str("task " + tag)
        .str("desc " + tag)
        .i32(id + 10)
        .i32(goal)
        .i32(type)
        .str("more " + tag);
}

/// The event form: `i32 id | i32 pic | str name | str desc`.
std::string event(int id)
{
    const std::string tag = std::to_string(id);
    return Body().i32(id).i32(id + 20).str("event " + tag).str("about " + tag);
}

/// `id` of each ActiveReward of `list` in order, claimable ones marked '*'.
std::vector<std::string> shown(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* o : *list) {
        auto* entry = static_cast<ActiveReward*>(o);
        ids.push_back(std::to_string(entry->getTrophyId()) + (entry->getIsGetAble() ? "*" : ""));
    }
    return ids;
}

// Looks for the sign-in popup by its tag on the main controller. Without a main controller the
// answer is false, the same as for a closed board.
bool boardOpen()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr && main->childByTag(BaseController::kSignPopupTag) != nullptr;
}

// Puts the model in the state it has after a complete sign-in answer, without any traffic. The got
// flag is what makes lazySign work from the held state instead of asking the server.
void holdSignState(FriendModel* model, bool signedToday)
{
    model->setIsGotSign(true);
    model->setIsSigned(signedToday);
}

// Columns: the state before, the call (its fetcher result, none for a
// plain request), the command it must send (0: none at all), the server's
// answer to it (empty: none), the "got" notifications that follow, the
// fetcher result expected, and the state after.
struct ServiceRow {
    std::string name;
    // May be null when a case needs no preparation; the test checks before calling it.
    std::function<void(FriendModel*)> before;
    // Returns nullopt for methods that return nothing, so that they can share the table with the
    // fetchers, whose bool is compared with the fetched column.
    std::function<std::optional<bool>(FriendModel*)> call;
    // A command named here must also be in the test's watched list. The loop there goes over that
    // list, so the request of an unlisted command would go unchecked.
    short command;
    std::string answer;
    // Compared as a whole, so the order counts and an extra "got" notification fails the case.
    std::vector<std::string> posts;
    std::optional<bool> fetched;
    std::function<void(FriendModel*)> after;
};

class FriendHubSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        // The hub asked for the sign-in state on entry and got it; these
        // cases start from a state not held yet.
        FriendModel::sharedFriendModel()->setIsGotSign(false);
        FriendModel::sharedFriendModel()->setIsSigned(false);
    }

    // The rfind from position 0 is a test for the prefix "got". Notifications with other names are
    // left out, so they neither help nor disturb a case.
    std::vector<std::string> postsSince(std::size_t from)
    {
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            if (posts[k].name.rfind("got", 0) == 0) names.push_back(posts[k].name);
        }
        return names;
    }

    eng::test::GameSession game;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one that FriendHubSession already derives from.
class FriendHubServices : public FriendHubSession, public ::testing::WithParamInterface<ServiceRow> {};

TEST_F(FriendHubSession, TheHubStateStartsEmptyAndLeavesWithTheSession)
{
    // One set of expectations serves both the model of the new session and the one made after the
    // purge, so the two are held to the same starting state.
    const auto expectFresh = [](FriendModel* m) {
        EXPECT_EQ(m->getRewardType(), 0);
        EXPECT_FALSE(m->getIsFromAllRewardList());
        EXPECT_FALSE(m->getHasGotTalk());
        EXPECT_EQ(m->getTalkCoolDownTimeAll(), 0);
        EXPECT_EQ(m->getTalkCoolDownTimeGuild(), 0);
        EXPECT_FALSE(m->getIsGotSign());
        EXPECT_FALSE(m->getIsForceShow());
        EXPECT_EQ(m->getDailyTrophyDesc()->str(), "");
        EXPECT_TRUE(m->getDailyTrophyList()->empty());
        EXPECT_TRUE(m->getEventList()->empty());
        EXPECT_TRUE(m->getEventRewardList()->empty());
    };
    FriendModel* model = FriendModel::sharedFriendModel();
    // The sign-in flag is false here because SetUp put it back. After the purge the same check
    // sees the new model's own starting value.
    expectFresh(model);
    model->setRewardType(2);
    model->setIsFromAllRewardList(true);
    model->setTalkCoolDownTimeAll(1700000000L);
    model->setTalkCoolDownTimeGuild(1700000060L);
    EXPECT_EQ(model->getTalkCoolDownTimeAll(), 1700000000L);
    EXPECT_EQ(model->getTalkCoolDownTimeGuild(), 1700000060L);
    // Sets the flag that the chat record has been got, so that the purge has this state to drop as
    // well.
    model->talkRecord();
    model->getEventList()->push(ActiveReward::create());
    // The old pointer is not used past this line; the model is fetched again through
    // sharedFriendModel(), which gives a fresh instance.
    FriendModel::purgeFriendModel();
    expectFresh(FriendModel::sharedFriendModel());
    // A fresh record shows picture 1 and empty texts until read.
    eng::Ref<ActiveReward> blank = ActiveReward::create();
    EXPECT_EQ(blank->getPic(), 1);
    EXPECT_EQ(blank->getActiveName()->str(), "");
    EXPECT_EQ(blank->getRewardDesc()->str(), "");
}

TEST_P(FriendHubServices, SendsItsRequestAndTakesTheAnswerIn)
{
    const ServiceRow& row = GetParam();
    FriendModel* model = FriendModel::sharedFriendModel();
    if (row.before) row.before(model);
    // The answer is set up before the call, so the server already has it when the request arrives.
    // A row without an answer sets up nothing and has nothing delivered later.
    if (row.command != 0 && !row.answer.empty()) game.server().answer(row.command, row.answer);
    // The friend list asked for at login is answered by nobody; wait for it
    // so that the requests counted below are the call's own.
    ASSERT_TRUE(game.waitForCommand(kCmdMyFriendList));
    // Taken after the wait, so notifications posted while the login was still settling do not
    // count as results of the call.
    const std::size_t from = game.harness().posts().size();
    const std::vector<short> watched = {kCmdFriendRewardList, kCmdDailyTrophyList, kCmdEventList,
                                        kCmdEventRewardList,  kCmdSignState,       kCmdTalkRecord};
    // What the hub sent on entry is not the call's.
    std::map<short, std::size_t> earlier;
    // Remembers how many requests of each watched command had arrived before the call. The loop
    // below skips that many, which leaves just the new ones.
    for (short command : watched) earlier[command] = game.requestsOf(command).size();

    const std::optional<bool> fetched = row.call(model);
    // Compares two optionals, so a row must say whether the call returns a value at all, not only
    // which one.
    EXPECT_EQ(fetched, row.fetched);
    // The heartbeat is the sentinel: what was sent before it has arrived.
    ASSERT_TRUE(game.flushRequests());
    for (short command : watched) {
        auto requests = game.requestsOf(command);
        requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(earlier[command]));
        // A watched command that is not the row's must have no new request. With command 0 this
        // holds for the whole watched list, which is how the cases that send nothing are proved.
        if (command != row.command) {
            EXPECT_TRUE(requests.empty()) << command;
            continue;
        }
        ASSERT_EQ(requests.size(), 1u) << command;
        // These requests carry the player's id and nothing more. State such as the reward type set
        // by the mailbox case therefore stays on the client.
        EXPECT_EQ(requests[0].body, Body().str("p-1").bytes());
    }
    // The answer is delivered after the requests are checked and before the notifications are
    // read. In rows without an answer, the expected notifications have to come from the call
    // itself.
    if (row.command != 0 && !row.answer.empty()) ASSERT_TRUE(game.deliver());
    EXPECT_EQ(postsSince(from), row.posts);
    if (row.after) row.after(model);
}

// The list mixes the cases that matter: task 1 is at 5 of 10, task 2 is finished at 10 of 10, task
// 3 is already claimed and task 4 is at 0 of 5. The 7 before the count is the overall daily
// progress, separate from the progress of any task.
const std::string kDailyAnswer = Body()
                                     .str("Finish tasks every day")
                                     .i32(7)
                                     .i16(4)
                                     .raw(task(1, 5, false, 10, 2))
                                     .raw(task(2, 10, false, 10, 3))
                                     .raw(task(3, 99, true, 10, 1))
                                     .raw(task(4, 0, false, 5, 1));

// The reward type is set to 2 beforehand and must still be 2 afterwards, although the one reward
// in the answer has type 4. The two are separate values: one belongs to the model, the other to
// the entry.
INSTANTIATE_TEST_SUITE_P(Mailbox, FriendHubServices,
                         ::testing::Values(ServiceRow{
                             "rewardListAsksAndTheAnswerReplacesTheMailbox",
                             [](FriendModel* m) { m->setRewardType(2); },
                             [](FriendModel* m) {
                                 m->rewardList();
                                 return std::optional<bool>();
                             },
                             kCmdFriendRewardList,
                             Body().i16(1).str("m-1").i32(2).str("Gift").str("100").i32(4).i32(500),
                             {kPostRewardMailbox},
                             std::nullopt,
                             [](FriendModel* m) {
                                 // The model's reward type is the one set before the call; taking
                                 // in the answer leaves it alone.
                                 EXPECT_EQ(m->getRewardType(), 2);
                                 ASSERT_EQ(m->getRewardList()->size(), 1u);
                                 EXPECT_EQ(m->getRewardList()->at<SocialReward>(0)->getType(), 4);
                             }}),
                         eng::test::RowName());

// The daily tasks and event rewards share the task form and the same treatment: claimed entries
// are dropped and claimable ones come first. The cut cases differ by where the body ends. Before
// the list is reached the old entries stay and nothing is posted; inside the list the whole
// entries are kept and the notification still goes out.
INSTANTIATE_TEST_SUITE_P(
    Tasks, FriendHubServices,
    ::testing::Values(
        ServiceRow{"dailyTasksClaimableFirstClaimedDropped",
                   nullptr,
                   [](FriendModel* m) {
                       m->dailyTrophyList();
                       return std::optional<bool>();
                   },
                   kCmdDailyTrophyList,
                   kDailyAnswer,
                   {kPostDailyTrophyList},
                   std::nullopt,
                   [](FriendModel* m) {
                       // Task 3 is gone because it was claimed, in spite of its 99 of 10. Task 2
                       // leads as the finished one. Of the two unfinished, task 4 with type 1
                       // stands before task 1 with type 2, although it was sent later.
                       EXPECT_EQ(shown(m->getDailyTrophyList()), (std::vector<std::string>{"2*", "4", "1"}));
                       EXPECT_EQ(m->getDailyTrophyProgress(), 7);
                       EXPECT_EQ(m->getDailyTrophyDesc()->str(), "Finish tasks every day");
                       auto* first = m->getDailyTrophyList()->at<ActiveReward>(0);
                       // The remaining checks follow task 2 from its row to the fields: progress
                       // 10, picture 2 + 10 = 12, goal 10 as the Y value and type 3.
                       EXPECT_EQ(first->getProgress(), 10);
                       EXPECT_EQ(first->getActiveName()->str(), "task 2");
                       EXPECT_EQ(first->getDesc()->str(), "desc 2");
                       EXPECT_EQ(first->getDesc2()->str(), "more 2");
                       EXPECT_EQ(first->getPic(), 12);
                       EXPECT_EQ(first->getValueY(), 10);
                       EXPECT_EQ(first->getType(), 3);
                   }},
        ServiceRow{"dailyTasksCutBeforeTheListKeepTheOldOnesAndPostNothing",
                   [](FriendModel* m) { m->getDailyTrophyList()->push(ActiveReward::create()); },
                   [](FriendModel* m) {
                       m->dailyTrophyList();
                       return std::optional<bool>();
                   },
                   kCmdDailyTrophyList,
                   Body().str("Half").i16(3),
                   {},
                   std::nullopt,
                   [](FriendModel* m) {
                       // The body has its text and then 2 bytes where the 4 of the progress should
                       // be. The text is therefore taken over, the progress stays at 0 and the
                       // entry pushed beforehand survives.
                       EXPECT_EQ(m->getDailyTrophyDesc()->str(), "Half");
                       EXPECT_EQ(m->getDailyTrophyProgress(), 0);
                       EXPECT_EQ(m->getDailyTrophyList()->size(), 1u);
                   }},
        ServiceRow{"dailyTasksCutInsideTheListKeepTheWholeOnes",
                   nullptr,
                   [](FriendModel* m) {
                       // The second task in this answer is cut to 9 bytes: its id, its progress
                       // and its got byte. With no name to read it is dropped, and task 1 before
                       // it is kept.
                       m->dailyTrophyList();
                       return std::optional<bool>();
                   },
                   kCmdDailyTrophyList,
                   Body().str("d").i32(1).i16(2).raw(task(1, 0, false, 3, 1)).raw(task(2, 0, false, 3, 1).substr(0, 9)),
                   {kPostDailyTrophyList},
                   std::nullopt,
                   [](FriendModel* m) { EXPECT_EQ(shown(m->getDailyTrophyList()), std::vector<std::string>{"1"}); }},
        ServiceRow{"eventRewardsReplacedClaimableFirst",
                   [](FriendModel* m) { m->getEventRewardList()->push(ActiveReward::create()); },
                   [](FriendModel* m) {
                       m->eventRewardList();
                       return std::optional<bool>();
                   },
                   kCmdEventRewardList,
                   Body().i16(3).raw(task(5, 1, false, 2, 2)).raw(task(6, 2, false, 2, 9)).raw(task(7, 2, true, 2, 1)),
                   {kPostEventRewardList},
                   std::nullopt,
                   [](FriendModel* m) {
                       // Entry 6 is finished at 2 of 2 and moves ahead of entry 5 at 1 of 2. Entry
                       // 7 is finished too but already claimed, so it is left out. The blank entry
                       // pushed before the call is gone as well, which shows that the list is
                       // replaced.
                       EXPECT_EQ(shown(m->getEventRewardList()), (std::vector<std::string>{"6*", "5"}));
                   }}),
    eng::test::RowName());

// lazyEventList() returns true when it had to ask and false when events are held already. Held
// means that the list is not empty: one blank entry is enough to stop the request. In the cut case
// the second event has its two numbers and 2 bytes more, so it is dropped while the first is kept
// and the notification is still posted.
INSTANTIATE_TEST_SUITE_P(
    Events, FriendHubServices,
    ::testing::Values(ServiceRow{"askedWhileEmpty",
                                 nullptr,
                                 [](FriendModel* m) { return std::optional<bool>(m->lazyEventList()); },
                                 kCmdEventList,
                                 Body().i16(2).raw(event(1)).raw(event(2)),
                                 {kPostEventList},
                                 true,
                                 [](FriendModel* m) {
                                     // A fatal check, because the lines below read the first entry
                                     // and need it to be there.
                                     ASSERT_EQ(m->getEventList()->size(), 2u);
                                     auto* first = m->getEventList()->at<ActiveReward>(0);
                                     EXPECT_EQ(first->getTrophyId(), 1);
                                     EXPECT_EQ(first->getPic(), 21);
                                     EXPECT_EQ(first->getActiveName()->str(), "event 1");
                                     EXPECT_EQ(first->getDesc()->str(), "about 1");
                                 }},
                      ServiceRow{"heldSendsNothing",
                                 [](FriendModel* m) { m->getEventList()->push(ActiveReward::create()); },
                                 [](FriendModel* m) { return std::optional<bool>(m->lazyEventList()); },
                                 0,
                                 "",
                                 {},
                                 false,
                                 [](FriendModel* m) { EXPECT_EQ(m->getEventList()->size(), 1u); }},
                      ServiceRow{
                          "aCutEventIsDroppedTheOthersAppended",
                          nullptr,
                          [](FriendModel* m) { return std::optional<bool>(m->lazyEventList()); },
                          kCmdEventList,
                          Body().i16(2).raw(event(1)).raw(event(2).substr(0, 10)),
                          {kPostEventList},
                          true,
                          [](FriendModel* m) { EXPECT_EQ(shown(m->getEventList()), std::vector<std::string>{"1"}); }}),
    eng::test::RowName());

// The answer holds the days, the signed byte and the sign-again byte. lazySign() returns true when
// it sends a request and false when the state is held. The board opens if today is not signed or
// the argument forces it, either once the answer is in or at once from a held state. No case here
// expects a "got" notification, so the board itself is the visible result.
INSTANTIATE_TEST_SUITE_P(
    SignIn, FriendHubServices,
    ::testing::Values(ServiceRow{"notSignedTodayOpensTheBoard",
                                 nullptr,
                                 [](FriendModel* m) { return std::optional<bool>(m->lazySign(false)); },
                                 kCmdSignState,
                                 Body().i32(3).u8(0).u8(2),
                                 {},
                                 true,
                                 [](FriendModel* m) {
                                     EXPECT_TRUE(m->getIsGotSign());
                                     EXPECT_EQ(m->getsignDays(), 3);
                                     EXPECT_FALSE(m->getIsSigned());
                                     // The byte sent is 2, not 1, and still reads as true.
                                     EXPECT_TRUE(m->getIsGetAgainAble());
                                     EXPECT_TRUE(boardOpen());
                                 }},
                      ServiceRow{"signedTodayOpensNoBoard",
                                 nullptr,
                                 [](FriendModel* m) { return std::optional<bool>(m->lazySign(false)); },
                                 kCmdSignState,
                                 Body().i32(4).u8(1).u8(0),
                                 {},
                                 true,
                                 [](FriendModel* m) {
                                     EXPECT_TRUE(m->getIsSigned());
                                     EXPECT_FALSE(boardOpen());
                                     // Held now: asked again, nothing is sent.
                                     EXPECT_FALSE(m->lazySign(false));
                                 }},
                      ServiceRow{"signedTodayForcedOpensTheBoard",
                                 nullptr,
                                 [](FriendModel* m) { return std::optional<bool>(m->lazySign(true)); },
                                 kCmdSignState,
                                 Body().i32(4).u8(1).u8(0),
                                 {},
                                 true,
                                 [](FriendModel*) { EXPECT_TRUE(boardOpen()); }},
                      ServiceRow{"aCutStateIsNotHeldAndOpensNoBoard",
                                 nullptr,
                                 [](FriendModel* m) { return std::optional<bool>(m->lazySign(false)); },
                                 kCmdSignState,
                                 Body().i32(5).u8(0),
                                 {},
                                 true,
                                 [](FriendModel* m) {
                                     // The last byte is missing from this answer. The days were
                                     // read whole and are kept, but the state does not count as
                                     // held, so a later lazySign() can ask again. The board stays
                                     // closed even though the signed byte that did arrive is 0.
                                     EXPECT_FALSE(m->getIsGotSign());
                                     EXPECT_EQ(m->getsignDays(), 5);
                                     EXPECT_FALSE(boardOpen());
                                 }},
                      ServiceRow{"heldAndSignedSendsNothing",
                                 [](FriendModel* m) { holdSignState(m, true); },
                                 [](FriendModel* m) { return std::optional<bool>(m->lazySign(false)); },
                                 0,
                                 "",
                                 {},
                                 false,
                                 [](FriendModel*) { EXPECT_FALSE(boardOpen()); }},
                      ServiceRow{"heldAndSignedForcedOpensTheBoardAtOnce",
                                 [](FriendModel* m) { holdSignState(m, true); },
                                 [](FriendModel* m) { return std::optional<bool>(m->lazySign(true)); },
                                 0,
                                 "",
                                 {},
                                 false,
                                 [](FriendModel* m) {
                                     // The force argument is kept in the model, not just used for
                                     // this one call.
                                     EXPECT_TRUE(m->getIsForceShow());
                                     EXPECT_TRUE(boardOpen());
                                 }},
                      ServiceRow{"heldNotSignedOpensTheBoardAtOnce",
                                 [](FriendModel* m) { holdSignState(m, false); },
                                 [](FriendModel* m) { return std::optional<bool>(m->lazySign(false)); },
                                 0,
                                 "",
                                 {},
                                 false,
                                 [](FriendModel*) { EXPECT_TRUE(boardOpen()); }}),
    eng::test::RowName());

// These calls do their work on the client without waiting for the server. talkRecord() does send a
// request, but the row has no answer, so the emptied lists and the notification come from the
// call. clearNew() sends nothing and turns the dot off only when neither a mail reward nor a
// friend request is pending.
INSTANTIATE_TEST_SUITE_P(
    ChatAndBadge, FriendHubServices,
    ::testing::Values(
        ServiceRow{"talkRecordEmptiesBothListsAndPostsAtOnce",
                   [](FriendModel* m) {
                       // Both lists get an entry first; otherwise finding them empty afterwards
                       // would prove nothing.
                       m->getTalkListAll()->push(TalkInfo::create());
                       m->getTalkListGuild()->push(TalkInfo::create());
                   },
                   [](FriendModel* m) {
                       // Checked inside the call column, right before the method runs, so that the
                       // true seen afterwards is known to come from talkRecord().
                       EXPECT_FALSE(m->getHasGotTalk());
                       m->talkRecord();
                       return std::optional<bool>();
                   },
                   kCmdTalkRecord,
                   "",
                   {kPostTalkRecord},
                   std::nullopt,
                   [](FriendModel* m) {
                       EXPECT_TRUE(m->getHasGotTalk());
                       EXPECT_TRUE(m->getTalkListAll()->empty());
                       EXPECT_TRUE(m->getTalkListGuild()->empty());
                   }},
        ServiceRow{"clearNewWithNothingPendingTurnsTheDotOff",
                   nullptr,
                   [](FriendModel* m) {
                       // Relies on the player of a new session having neither pending flag set.
                       // The two cases after this one each set one flag and expect no
                       // notification.
                       m->clearNew();
                       return std::optional<bool>();
                   },
                   0,
                   "",
                   {kPostSocialDotOff},
                   std::nullopt,
                   nullptr},
        ServiceRow{"clearNewWithAMailRewardPendingDoesNothing",
                   [](FriendModel*) { MainGameModel::sharedMainGameModel()->getPlayer()->setHasReward(true); },
                   [](FriendModel* m) {
                       // The pending reward alone must hold the dot, with no friend request set.
                       m->clearNew();
                       return std::optional<bool>();
                   },
                   0,
                   "",
                   {},
                   std::nullopt,
                   nullptr},
        ServiceRow{"clearNewWithAFriendRequestPendingDoesNothing",
                   [](FriendModel*) { MainGameModel::sharedMainGameModel()->getPlayer()->setHasFriendReq(true); },
                   [](FriendModel* m) {
                       // The counterpart with just the friend request pending: either flag is
                       // enough to keep the dot on.
                       m->clearNew();
                       return std::optional<bool>();
                   },
                   0,
                   "",
                   {},
                   std::nullopt,
                   nullptr}),
    eng::test::RowName());

}  // namespace
