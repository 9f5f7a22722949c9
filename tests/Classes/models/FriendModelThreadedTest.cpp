// The friend model of a session logged in against the fake game server: the
// friend list asked for once, the reward mailbox, the trophy lists merged
// with the trophy table, the trophies reached and their notice, and the
// chat pushes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/InformLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/Inform.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/SocialReward.h"
#include "models/TalkInfo.h"
#include "models/TrophyReward.h"
#include "models/TrophyRewardData.h"
#include "scenes/BaseController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/FriendRows.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

using eng::test::friendRow;

// Starts each test with a login, which already leaves traces: the friend list has been asked for
// and notifications have been posted. Tests therefore count from a mark taken just before the
// frame they look at.
class FriendModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    FriendModel* model() const { return FriendModel::sharedFriendModel(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    /// The server pushes one frame; the next frames dispatch it.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    std::size_t mark() { return game.harness().posts().size(); }
    // Returns the matching names in posting order, duplicates included, so a notification posted
    // twice shows up twice in the comparison.
    std::vector<std::string> postsSince(std::size_t from, const std::string& prefix = "got")
    {
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            if (posts[k].name.rfind(prefix, 0) == 0) names.push_back(posts[k].name);
        }
        return names;
    }

    eng::test::GameSession game;
};

// --- the friend list ----------------------------------------------------------------

TEST_F(FriendModelTest, TheListAskedForAtLoginArrivesOnceAndIsThenHeld)
{
    // The login itself sends the first request for the list. Waiting for it here makes the request
    // below the second one, found at index 1.
    ASSERT_TRUE(game.waitForCommand(270));
    // Asked again before the answer: not held yet, so it asks again.
    EXPECT_TRUE(model()->lazyMyFriendList());
    ASSERT_TRUE(game.waitForCommand(270, 2));
    EXPECT_EQ(game.requestsOf(270)[1].body, Body().str("p-1").bytes());

    // Fixes the now against which the last online times are measured. The first friend was seen
    // 125 seconds ago, which is 2 full minutes with 5 seconds dropped. The second was seen 3 *
    // 86400 = 259200 seconds ago, so the timestamp sent is negative (-159200) and must still read
    // as 3 days.
    MainGameModel::sharedMainGameModel()->setServerTime(100000);
    const std::size_t before = mark();
    ASSERT_TRUE(push(270, Body()
                              .i16(2)
                              .raw(friendRow("f-1", "Zhao Yun", 12, 100000 - 125, "fc-1"))
                              .raw(friendRow("f-2", "Ma Chao", 30, 100000 - 3 * 86400, "fc-2"))));
    EXPECT_EQ(postsSince(before), std::vector<std::string>{kPostFriendList});

    eng::List* friends = model()->getFriendList();
    ASSERT_EQ(friends->size(), 2u);
    auto* first = friends->at<Friend>(0);
    EXPECT_EQ(first->getFriendId()->str(), "f-1");
    EXPECT_EQ(first->getFriendName()->str(), "Zhao Yun");
    EXPECT_EQ(first->getFriendLV(), 12);
    // The point, the help count and the search id are not arguments of the friendRow calls above;
    // they come from the row builder's own values.
    EXPECT_EQ(first->getFriendPoint(), 1);
    EXPECT_EQ(first->getFriendHelpCount(), 3);
    EXPECT_EQ(first->getFriendLastOnlineTime()->str(), "2 min. ago");
    EXPECT_EQ(first->getFriendSearchId()->str(), "S-f-1");
    EXPECT_TRUE(first->getIsUseAble());
    // Checked fatally because the next line goes through the pointer.
    ASSERT_NE(first->getFriendCard(), nullptr);
    EXPECT_EQ(first->getFriendCard()->getPlayerCardId()->str(), "fc-1");
    EXPECT_EQ(friends->at<Friend>(1)->getFriendLastOnlineTime()->str(), "3 days ago");

    // Held now: nothing more is asked for.
    EXPECT_FALSE(model()->lazyMyFriendList());
    // Lets a request that should not have been made reach the server, so that the unchanged count
    // of 2 means something.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(270).size(), 2u);
}

TEST_F(FriendModelTest, TheAnswersOfTwoRequestsListEveryFriendOnce)
{
    // Together with the request of the login this puts two requests in flight, both of which the
    // server answers below.
    EXPECT_TRUE(model()->lazyMyFriendList());
    const std::string answer = Body().i16(1).raw(friendRow("f-1", "Zhao Yun", 12, 0, "fc-1"));
    ASSERT_TRUE(push(270, answer));
    ASSERT_TRUE(push(270, answer));
    // The same answer taken in twice leaves one friend: a later answer must not append to what the
    // earlier one listed.
    ASSERT_EQ(model()->getFriendList()->size(), 1u);
    EXPECT_EQ(model()->getFriendList()->at<Friend>(0)->getFriendId()->str(), "f-1");
}

TEST_F(FriendModelTest, ACountBeyondTheRowsReadsOnlyTheRowsThere)
{
    ASSERT_TRUE(push(270, Body().i16(5).raw(friendRow("f-1", "Zhao Yun", 12, 0, "fc-1"))));
    EXPECT_EQ(model()->getFriendList()->size(), 1u);
    // An answer with fewer rows than its count still makes the list held, so the model does not
    // ask again.
    EXPECT_FALSE(model()->lazyMyFriendList());
}

// --- the reward mailbox --------------------------------------------------------------

std::string mailEntry(const std::string& id, int pic, const std::string& name, int type, int time)
{
    // The time comes last, so dropping the final byte of an entry damages the time and leaves the
    // fields before it whole.
    return Body().str(id).i32(pic).str(name).str("desc " + id).i32(type).i32(time);
}

TEST_F(FriendModelTest, AMailboxCutInsideAnEntryKeepsTheEntriesBeforeAndStillPosts)
{
    const std::string second = mailEntry("m-2", 2, "Comp", 4, 600);
    const std::size_t before = mark();
    // The second entry lacks the last byte of its time: it is not listed.
    ASSERT_TRUE(
        push(32, Body().i16(2).raw(mailEntry("m-1", 1, "Gift", 0, 500)).raw(second.substr(0, second.size() - 1))));
    ASSERT_EQ(model()->getRewardList()->size(), 1u);
    EXPECT_EQ(model()->getRewardList()->at<SocialReward>(0)->getRewardId()->str(), "m-1");
    // A single notification is posted although the frame ended inside an entry.
    EXPECT_EQ(postsSince(before), std::vector<std::string>{"got12"});
    // Over-counted: only the entries there are listed.
    ASSERT_TRUE(push(32, Body().i16(32767).raw(mailEntry("m-3", 3, "System", 10, 700))));
    // The count is the largest an i16 can hold, yet reading ends where the bytes do. The entry
    // "m-1" from the first answer is gone, so a miscounted answer replaces the list like a correct
    // one.
    ASSERT_EQ(model()->getRewardList()->size(), 1u);
    EXPECT_EQ(model()->getRewardList()->at<SocialReward>(0)->getTime(), 700);
}

TEST_F(FriendModelTest, EveryMailboxAnswerReplacesTheList)
{
    ASSERT_TRUE(
        push(32, Body().i16(2).raw(mailEntry("m-1", 1, "Gift", 0, 500)).raw(mailEntry("m-2", 2, "Comp", 4, 600))));
    ASSERT_EQ(model()->getRewardList()->size(), 2u);

    // Taken after the first answer, so the notification of that one is not counted here.
    const std::size_t before = mark();
    ASSERT_TRUE(push(32, Body().i16(1).raw(mailEntry("m-3", 3, "System", 10, 700))));
    EXPECT_EQ(postsSince(before), std::vector<std::string>{kPostRewardMailbox});
    eng::List* mail = model()->getRewardList();
    // One entry, not three: the answer replaces the mailbox and does not add to it.
    ASSERT_EQ(mail->size(), 1u);
    auto* entry = mail->at<SocialReward>(0);
    EXPECT_EQ(entry->getRewardId()->str(), "m-3");
    EXPECT_EQ(entry->getRewardPic(), 3);
    EXPECT_EQ(entry->getRewardName()->str(), "System");
    EXPECT_EQ(entry->getRewardDesc()->str(), "desc m-3");
    EXPECT_EQ(entry->getType(), 10);
    EXPECT_EQ(entry->getTime(), 700);
}

// --- the trophy lists ------------------------------------------------------------------

// The sample trophy table: 1 and 2 are one chain (goals 1 and 50, kind 2),
// 3 a chain of its own (goal 20, kind 3), 4 and 5 level missions (goals 10
// and 20, kind 1), 6 a chain of its own (goal 100000, kind 4).
// Columns: the states (id, claimed), the progress (kind, progress), then
// the trophies and level missions shown, claimable ones marked with '*'.
struct MergeRow {
    std::string name;
    // A claimed flag of 0 is a state the server knows of but which has not been collected; it must
    // not move the chain on to its next step.
    std::vector<std::pair<int, int>> states;
    std::vector<std::pair<int, int>> progress;
    std::vector<std::string> trophies;
    std::vector<std::string> missions;
};

class TrophyMerge : public FriendModelTest, public ::testing::WithParamInterface<MergeRow> {};

// Turns a list into short labels in display order, such as "3*" for trophy 3 when it can be
// claimed and "1" when it cannot. The cast is unchecked, so the list must hold TrophyReward
// entries.
std::vector<std::string> shown(eng::List* list)
{
    std::vector<std::string> ids;
    for (eng::Object* o : *list) {
        auto* entry = static_cast<TrophyReward*>(o);
        ids.push_back(std::to_string(entry->getTrophyId()) + (entry->getIsGetAble() ? "*" : ""));
    }
    return ids;
}

TEST_P(TrophyMerge, ShowsTheOpenStepOfEachChainClaimableFirst)
{
    const MergeRow& row = GetParam();
    Body body;
    // The frame holds two counted lists: the states (i32 id, u8 claimed), then the progress (i32
    // kind, i32 value). Both counts are sent even when 0, since the second list starts where the
    // first one ends.
    body.i16(static_cast<short>(row.states.size()));
    for (auto [id, got] : row.states) body.i32(id).u8(got);
    body.i16(static_cast<short>(row.progress.size()));
    for (auto [kind, value] : row.progress) body.i32(kind).i32(value);
    const std::size_t before = mark();
    ASSERT_TRUE(push(300, body));
    EXPECT_EQ(postsSince(before), std::vector<std::string>{kPostTrophyList});
    EXPECT_EQ(shown(model()->getTrophyList()), row.trophies);
    EXPECT_EQ(shown(model()->getLevelMessionList()), row.missions);
    // The raw data keeps one record for each state sent, claimed ones included, although claimed
    // steps are gone from the two lists shown.
    EXPECT_EQ(model()->getTrophyListData()->size(), row.states.size());
}

// In "progressReachesAGoal", kind 3 at 20 meets the goal of trophy 3, which moves ahead of 1; kind
// 2 at 0 is short of goal 1. In "levelMissionReached", 15 meets goal 10 but not 20, so just 4 is
// marked. In "levelMissionClaimed", 25 meets both goals, but 4 has been claimed and leaves the
// list. In "secondStepClaimable", 2 appears because 1 was claimed, and 60 meets its goal of 50.
INSTANTIATE_TEST_SUITE_P(
    Rows, TrophyMerge,
    ::testing::Values(MergeRow{"nothingYet", {}, {}, {"1", "3", "6"}, {"4", "5"}},
                      MergeRow{"firstStepClaimed", {{1, 1}}, {}, {"2", "3", "6"}, {"4", "5"}},
                      MergeRow{"aStateNotClaimedKeepsItsStep", {{1, 0}}, {}, {"1", "3", "6"}, {"4", "5"}},
                      MergeRow{"wholeChainClaimed", {{1, 1}, {2, 1}}, {}, {"3", "6"}, {"4", "5"}},
                      MergeRow{"progressReachesAGoal", {}, {{3, 20}, {2, 0}}, {"3*", "1", "6"}, {"4", "5"}},
                      MergeRow{"levelMissionReached", {}, {{1, 15}}, {"1", "3", "6"}, {"4*", "5"}},
                      MergeRow{"levelMissionClaimed", {{4, 1}}, {{1, 25}}, {"1", "3", "6"}, {"5*"}},
                      MergeRow{"secondStepClaimable", {{1, 1}}, {{2, 60}}, {"2*", "3", "6"}, {"4", "5"}}),
    eng::test::RowName());

TEST_F(FriendModelTest, StepsOfAChainWithTheSameGoalAreShownSideBySide)
{
    // A second first step of chain 1 (goal 1), and a step of the same type
    // with another x value: a chain of its own.
    eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getTrophyRewardDict();
    // Adds a row to the trophy table under its own id, with type and small type fixed, so the rows
    // differ just in x, goal and order. The rows must be in before the 300 answer is pushed, as
    // that is when the lists are built from the table.
    const auto row = [rows](int id, int x, int y, int order) {
        TrophyRewardData* data = TrophyRewardData::create();
        data->setTrophyId(id);
        data->setTrophyType(1);
        data->setValueX(x);
        data->setValueY(y);
        data->setOrder(order);
        data->setSmallType(2);
        rows->set(id, data);
    };
    // Shares x 0 and goal 1 with trophy 1. Neither comes after the other, so both are shown.
    row(7, 0, 1, 7);
    // Has the same goal of 50 as trophy 2, which stays hidden behind trophy 1. The x value of 5
    // makes this row the first step of another chain, so it is shown right away.
    row(8, 5, 50, 8);
    ASSERT_TRUE(push(300, Body().i16(0).i16(0)));
    EXPECT_EQ(shown(model()->getTrophyList()), (std::vector<std::string>{"1", "3", "6", "7", "8"}));
}

TEST_F(FriendModelTest, ALaterProgressRecordOfAKindReplacesTheOlderOne)
{
    ASSERT_TRUE(push(300, Body().i16(0).i16(1).i32(3).i32(5)));
    // The second record of kind 3 brings the value from 5 to 20, exactly the goal of trophy 3.
    // Were the older record kept and found first, the trophy would stay unclaimable.
    ASSERT_TRUE(push(300, Body().i16(0).i16(1).i32(3).i32(20)));
    EXPECT_EQ(shown(model()->getTrophyList()), (std::vector<std::string>{"3*", "1", "6"}));
}

// --- trophies reached -------------------------------------------------------------------

TEST_F(FriendModelTest, AReachedTrophyOnTheMainSceneShowsItsNoticeAtOnce)
{
    // An empty answer is enough to make the list held. Without it the trophies reached below would
    // not enter the lists, as TrophyNoticeScenes shows.
    ASSERT_TRUE(push(300, Body().i16(0).i16(0)));
    ASSERT_NE(MainGameController::sharedMainGameController(), nullptr);
    const std::size_t before = mark();
    // The pairs here are trophy id and progress, not kind and progress: trophy 1 is at its goal of
    // 1, trophy 3 at 4 of 20.
    ASSERT_TRUE(push(302, Body().i16(2).i32(1).i32(1).i32(3).i32(4)));
    // The same notification is expected twice for this one frame, though just one of its two
    // trophies has reached its goal.
    EXPECT_EQ(postsSince(before), (std::vector<std::string>{kPostSocialDotOn, kPostSocialDotOn}));
    EXPECT_TRUE(me()->getHasTrophyReward());
    EXPECT_FALSE(me()->getHasLevelReward());

    eng::List* notices = InformModel::sharedInformModel()->getInformList();
    // One notice for two records: trophy 3, still short of its goal, gets none.
    ASSERT_EQ(notices->size(), 1u);
    auto* notice = notices->at<Inform>(0);
    EXPECT_EQ(notice->getType(), 7);
    EXPECT_EQ(notice->getTitle()->str(), "New trophy");
    EXPECT_EQ(notice->getDesc()->str(), "You earned the trophy First Blood.");
    // The banner is looked up by its tag and then by its type, so another node under the same tag
    // would not pass.
    EXPECT_NE(dynamic_cast<InformLayer*>(
                  MainGameController::sharedMainGameController()->childByTag(BaseController::kNoticeBannerTag)),
              nullptr);

    // Held once the list is: the reached step is claimable, 3 is still on its way.
    EXPECT_EQ(model()->getTrophyListData()->size(), 2u);
    EXPECT_EQ(shown(model()->getTrophyList()), (std::vector<std::string>{"1*", "3", "6"}));
}

// Columns: the scene running when the trophy is reached, then whether its
// banner opens at once (else the notice waits in the queue).
struct NoticeSceneRow {
    std::string name;
    // A function and not a ready scene, because the table of rows is built when the tests are
    // registered, before SetUp has logged a session in.
    std::function<eng::Scene*()> scene;
    bool banner;
};

class TrophyNoticeScenes : public FriendModelTest, public ::testing::WithParamInterface<NoticeSceneRow> {};

TEST_P(TrophyNoticeScenes, TheNoticeShowsOnTheMainAndDungeonScenesElseWaits)
{
    const NoticeSceneRow& row = GetParam();
    eng::SceneRunner::shared().replace(row.scene());
    // Runs two frames so that the replacement is in effect before the trophy arrives; the notice
    // depends on the scene running at that moment.
    game.harness().step(2);
    ASSERT_TRUE(push(302, Body().i16(1).i32(3).i32(20)));
    eng::List* notices = InformModel::sharedInformModel()->getInformList();
    // The notice is queued in both cases; the scene decides just whether the banner is opened for
    // it.
    ASSERT_EQ(notices->size(), 1u);
    EXPECT_EQ(notices->at<Inform>(0)->getDesc()->str(), "You earned the trophy Collector.");
    // No child under the tag gives null, and the cast below keeps it null, which is what the row
    // without a banner expects.
    eng::Node* banner = game.harness().runningScene()->childByTag(BaseController::kNoticeBannerTag);
    EXPECT_EQ(dynamic_cast<InformLayer*>(banner) != nullptr, row.banner);
    // The list was never asked for: the reached trophy waits for it.
    EXPECT_TRUE(model()->getTrophyListData()->empty());
    // The flag does not depend on the list being held, so the player is told of a reward before
    // the list is ever opened.
    EXPECT_TRUE(me()->getHasTrophyReward());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TrophyNoticeScenes,
    ::testing::Values(NoticeSceneRow{"dungeon", [] { return static_cast<eng::Scene*>(DungeonController::create()); },
                                     true},
                      NoticeSceneRow{"other", [] { return eng::Scene::create(); }, false}),
    eng::test::RowName());

TEST_F(FriendModelTest, AReachedLevelMissionOnlyRaisesItsFlag)
{
    const std::size_t before = mark();
    // Trophy 4 is a level mission, here exactly at its goal of 10.
    ASSERT_TRUE(push(302, Body().i16(1).i32(4).i32(10)));
    // No dot and no notice, unlike a trophy of the other kind: the flag on the player is the sole
    // sign looked for here.
    EXPECT_TRUE(postsSince(before).empty());
    EXPECT_TRUE(me()->getHasLevelReward());
    EXPECT_FALSE(me()->getHasTrophyReward());
    EXPECT_TRUE(InformModel::sharedInformModel()->getInformList()->empty());
}

TEST_F(FriendModelTest, ProgressShortOfTheGoalOrATrophyWithoutARowRaisesNothing)
{
    const std::size_t before = mark();
    // Trophy 2 stands one short, 49 of 50, and 999 has no row in the table. The frame must be
    // taken in all the same, with the unknown id passed over.
    ASSERT_TRUE(push(302, Body().i16(2).i32(2).i32(49).i32(999).i32(5)));
    EXPECT_TRUE(postsSince(before).empty());
    EXPECT_FALSE(me()->getHasTrophyReward());
    EXPECT_TRUE(InformModel::sharedInformModel()->getInformList()->empty());
}

// --- chat ------------------------------------------------------------------------------

/// `u8 type | u8 channel | str id | str name | i32 vip | str info | i16 r,
/// g, b` and, for a system message, `str link`.
std::string talk(int type, int channel, const std::string& info)
{
    Body body;
    body.u8(type).u8(channel).str("p-9").str("Sun Quan").i32(3).str(info).i16(255).i16(128).i16(0);
    // The link follows only when the type is 4, so a reader has to decide by the type byte at the
    // start whether to expect it.
    if (type == 4) body.str("http://example.test/news");
    return body;
}

TEST_F(FriendModelTest, ChatKeepsTheThirtyNewestFirst)
{
    // Delivered one at a time, so the order in which the messages are listed is the order of
    // sending.
    for (int k = 1; k <= 40; ++k) ASSERT_TRUE(push(600, talk(1, 1, "m" + std::to_string(k))));
    eng::List* all = model()->getTalkListAll();
    ASSERT_EQ(all->size(), FriendModel::kTalkListMax);
    EXPECT_EQ(all->at<TalkInfo>(0)->getInfo()->str(), "m40");
    // The list starts with the newest, so index 29 holds number 40 - 29 = 11, and the ten oldest,
    // "m1" to "m10", have been dropped.
    EXPECT_EQ(all->at<TalkInfo>(29)->getInfo()->str(), "m11");
    EXPECT_TRUE(model()->getTalkListGuild()->empty());
    EXPECT_EQ(model()->getNewTalkType(), 1);
    EXPECT_TRUE(model()->gethasNewTalk());
}

TEST_F(FriendModelTest, AGuildMessageIsListedInBothChannels)
{
    ASSERT_TRUE(push(600, talk(1, 1, "world")));
    // Taken after the world message, so the two notifications found below belong to the guild
    // message alone.
    const std::size_t before = mark();
    ASSERT_TRUE(push(600, talk(1, 2, "guild")));
    EXPECT_EQ(postsSince(before), (std::vector<std::string>{kPostNewTalk, kPostNewTalkHub}));
    EXPECT_EQ(model()->getTalkListAll()->size(), 2u);
    ASSERT_EQ(model()->getTalkListGuild()->size(), 1u);
    EXPECT_EQ(model()->getTalkListGuild()->at<TalkInfo>(0)->getInfo()->str(), "guild");
    // The message was sent with type 1 and channel 2, so the value kept here is the channel and
    // not the type.
    EXPECT_EQ(model()->getNewTalkType(), 2);
}

TEST_F(FriendModelTest, ASystemMessageBecomesTheLatestOneFirst)
{
    const std::size_t before = mark();
    ASSERT_TRUE(push(600, talk(4, 1, "maintenance")));
    // The notification for the system message has to come before the two that any new message
    // posts; the comparison fails on another order.
    EXPECT_EQ(postsSince(before), (std::vector<std::string>{kPostSystemTalk, kPostNewTalk, kPostNewTalkHub}));
    TalkInfo* last = model()->getLastSystemTalk();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getInfo()->str(), "maintenance");
    EXPECT_EQ(last->getLink()->str(), "http://example.test/news");
    // Compares pointers: the latest system message and the head of the chat list are the same
    // object, so a change to one is seen through the other.
    EXPECT_EQ(model()->getTalkListAll()->at<TalkInfo>(0), last);
}

}  // namespace
