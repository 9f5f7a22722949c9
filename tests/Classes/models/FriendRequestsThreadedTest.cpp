// The friend model's requests against the fake game server: the friend and
// request lists, the accept and refuse answer, the removals both ways and
// the pushes of other players, each checked on the lists, the role's
// request flag and the notifications posted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/List.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/FriendRows.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using eng::test::friendRow;
using eng::test::requestRow;

/// A list answer of friend-form rows.
std::string friends(const std::vector<std::string>& ids)
{
    // The 16-bit count is taken from the ids themselves, so it agrees with the rows that follow.
    // An empty vector gives the count 0 alone, which still makes a complete answer.
    Body body;
    body.i16(static_cast<short>(ids.size()));
    for (const std::string& id : ids) body.raw(friendRow(id));
    return body.bytes();
}

/// A list answer of request-form rows.
std::string requests(const std::vector<std::string>& ids)
{
    Body body;
    body.i16(static_cast<short>(ids.size()));
    for (const std::string& id : ids) body.raw(requestRow(id));
    return body.bytes();
}

/// Answer 274: result, op and the answered players.
std::string answered(int result, int op, const std::vector<std::string>& ids)
{
    // A result of 0 goes out as a single byte, so op and ids are dropped here, whatever the caller
    // passed.
    if (result == 0) return Body().u8(0).bytes();
    // The answered players follow as a counted list of friend-form rows, even when they were held
    // as requests before.
    return Body().u8(static_cast<unsigned char>(result)).u8(static_cast<unsigned char>(op)).raw(friends(ids)).bytes();
}

class FriendRequestsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    FriendModel* model() const { return FriendModel::sharedFriendModel(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    // Each frame is delivered before the call returns, so a test can check the models right after
    // it. The result must be looked at, because the checks after an undelivered frame would run on
    // old state.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    // `from` is an index into the harness's posts, taken before the step under test. Only names
    // that begin with "got" are kept, so other posts cannot upset the exact comparison with a row.
    std::vector<std::string> postsSince(std::size_t from)
    {
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            if (posts[k].name.rfind("got", 0) == 0) names.push_back(posts[k].name);
        }
        return names;
    }

    /// The rows of `list` as "id:point".
    static std::vector<std::string> rows(eng::List* list)
    {
        std::vector<std::string> out;
        for (eng::Object* o : *list) {
            // The cast is unchecked, so the list handed in must hold Friend objects and nothing
            // else.
            auto* row = static_cast<Friend*>(o);
            out.push_back(row->getFriendId()->str() + ":" + std::to_string(row->getFriendPoint()));
        }
        return out;
    }

    eng::test::GameSession game;
};

// Columns: the frames the server sends in order, then the friends and
// requests held ("id:point"), the role's request flag and the posts.
struct FrameRow {
    std::string name;
    // Each pair is a command number and its body. The order is part of the case: a request pushed
    // before the list and one pushed after it are separate rows.
    std::vector<std::pair<short, std::string>> frames;
    std::vector<std::string> friendsHeld;
    std::vector<std::string> requestsHeld;
    bool requestFlag;
    std::vector<std::string> posts;
};

// The parameter comes through WithParamInterface because FriendRequestsTest already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class FriendFrames : public FriendRequestsTest, public ::testing::WithParamInterface<FrameRow> {};

TEST_P(FriendFrames, ListsFlagsAndPostsFollowTheServer)
{
    const FrameRow& row = GetParam();
    // Taken after the login and before the first frame, so posts made while entering the game are
    // not counted.
    const std::size_t from = game.harness().posts().size();
    for (const auto& frame : row.frames) ASSERT_TRUE(push(frame.first, frame.second));
    // The lists and the flag are compared once, after the last frame, while the posts cover all
    // the frames in their order.
    EXPECT_EQ(rows(model()->getFriendList()), row.friendsHeld);
    EXPECT_EQ(rows(model()->getRequestList()), row.requestsHeld);
    EXPECT_EQ(me()->getHasFriendReq(), row.requestFlag);
    EXPECT_EQ(postsSince(from), row.posts);
}

// Only the pushed request 276 raises the flag; the list 271 alone leaves it down. An accept (274
// with op 1) adds the player at point 2 and leaves the request in its list, but adds nobody before
// the friend list has come. A 274 with result 0 still posts got6, while a 275 with result 0 posts
// nothing. The pushes 277 and 278 change the lists without a post. A request list cut by one byte
// keeps its first row and still posts got9.
INSTANTIATE_TEST_SUITE_P(
    Rows, FriendFrames,
    ::testing::Values(
        FrameRow{"listTwiceReplaces",
                 {{270, friends({"f-1"})}, {270, friends({"f-1", "f-2"})}},
                 {"f-1:1", "f-2:1"},
                 {},
                 false,
                 {"got8", "got8"}},
        FrameRow{"requestPushedBeforeTheList",
                 {{276, requestRow("r-1")}, {271, requests({"r-1"})}},
                 {},
                 {"r-1:0"},
                 true,
                 {"got13", "got9"}},
        FrameRow{"requestPushedOnceHeld",
                 {{271, requests({"r-1"})}, {276, requestRow("r-2")}},
                 {},
                 {"r-1:0", "r-2:0"},
                 true,
                 {"got9", "got13"}},
        FrameRow{"acceptedByAFriend",
                 {{270, friends({"f-1"})}, {271, requests({"f-1", "r-2"})}, {277, friendRow("f-1")}},
                 {"f-1:1"},
                 {"r-2:0"},
                 false,
                 {"got8", "got9"}},
        FrameRow{"acceptedByANewFriend",
                 {{270, friends({"f-1"})}, {277, friendRow("f-3")}},
                 {"f-1:1", "f-3:1"},
                 {},
                 false,
                 {"got8"}},
        FrameRow{"acceptAnswered",
                 {{270, friends({"f-1"})}, {271, requests({"r-1"})}, {274, answered(1, 1, {"r-1"})}},
                 {"f-1:1", "r-1:2"},
                 {"r-1:0"},
                 false,
                 {"got8", "got9", "got6"}},
        FrameRow{"refuseAnswered",
                 {{270, friends({"f-1"})}, {274, answered(1, 0, {"r-1"})}},
                 {"f-1:1"},
                 {},
                 false,
                 {"got8", "got6"}},
        FrameRow{"acceptBeforeTheList", {{274, answered(1, 1, {"r-1"})}}, {}, {}, false, {"got6"}},
        FrameRow{"refused",
                 {{270, friends({"f-1"})}, {271, requests({"r-1"})}, {274, answered(0, 0, {})}},
                 {"f-1:1"},
                 {"r-1:0"},
                 false,
                 {"got8", "got9", "got6"}},
        FrameRow{"removed",
                 {{270, friends({"f-1", "f-2"})}, {275, Body().u8(1).str("f-1").bytes()}},
                 {"f-2:1"},
                 {},
                 false,
                 {"got8", "got7"}},
        FrameRow{
            "removeRefused", {{270, friends({"f-1"})}, {275, Body().u8(0).bytes()}}, {"f-1:1"}, {}, false, {"got8"}},
        FrameRow{"removedUnknown",
                 {{270, friends({"f-1"})}, {275, Body().u8(1).str("x-9").bytes()}},
                 {"f-1:1"},
                 {},
                 false,
                 {"got8", "got7"}},
        FrameRow{"removedByAFriend",
                 {{270, friends({"f-1", "f-2"})}, {278, Body().str("f-2").bytes()}},
                 {"f-1:1"},
                 {},
                 false,
                 {"got8"}},
        FrameRow{"removedByAStranger",
                 {{270, friends({"f-1"})}, {278, Body().str("x-9").bytes()}},
                 {"f-1:1"},
                 {},
                 false,
                 {"got8"}},
        FrameRow{"requestListCut",
                 {{271, requests({"r-1", "r-2"}).substr(0, requests({"r-1", "r-2"}).size() - 1)}},
                 {},
                 {"r-1:0"},
                 false,
                 {"got9"}},
        FrameRow{"answerCutBeforeTheOp", {{274, Body().u8(1).bytes()}}, {}, {}, false, {}}),
    eng::test::RowName());

TEST_F(FriendRequestsTest, TheRequestsAreAskedForUntilTheirAnswerCame)
{
    // While no answer has come, each call returns true and sends another 271, so two calls make
    // two requests.
    EXPECT_TRUE(model()->lazyRequestList());
    EXPECT_TRUE(model()->lazyRequestList());
    ASSERT_TRUE(game.waitForCommand(271, 2));
    EXPECT_EQ(game.requestsOf(271)[0].body, Body().str("p-1").bytes());
    ASSERT_TRUE(push(271, requests({"r-1"})));
    EXPECT_FALSE(model()->lazyRequestList());
    // The flush comes before the count, since a third request still on its way would otherwise be
    // missed.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(271).size(), 2u);
}

TEST_F(FriendRequestsTest, TheFriendListIsAskedForUntilItsAnswerCame)
{
    // The login asked once already.
    ASSERT_TRUE(game.waitForCommand(270));
    // The login's 270 has had no answer yet, so this call asks again and the server sees two
    // requests.
    EXPECT_TRUE(model()->lazyMyFriendList());
    ASSERT_TRUE(game.waitForCommand(270, 2));
    // A list without friends counts as an answer too: the next call returns false and sends
    // nothing.
    ASSERT_TRUE(push(270, friends({})));
    EXPECT_FALSE(model()->lazyMyFriendList());
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(270).size(), 2u);
}

TEST_F(FriendRequestsTest, AnAcceptedFriendBecomesACampaignHelper)
{
    // The empty friend list has to come first, as an accept that arrives before it adds no friend.
    ASSERT_TRUE(push(270, friends({})));
    ASSERT_TRUE(push(274, answered(1, 1, {"r-1"})));
    // The helpers are kept by StageModel in a list of its own, so this checks that the accept
    // reaches beyond the friend model.
    eng::List* helpers = StageModel::sharedStageModel()->getFriendList();
    ASSERT_EQ(helpers->size(), 1u);
    EXPECT_EQ(helpers->at<Friend>(0)->getFriendId()->str(), "r-1");
}

TEST_F(FriendRequestsTest, ARequestRecordCarriesItsCardAndLastOnlineText)
{
    // The row below was last seen at 100000 - 7200, and 7200 / 3600 gives the "2 h ago" expected
    // at the end.
    MainGameModel::sharedMainGameModel()->setServerTime(100000);
    // The count of 1 is written by hand because requests() takes ids only and leaves the name,
    // level, time and card id at their defaults.
    ASSERT_TRUE(push(271, Body().i16(1).raw(requestRow("r-1", "Ma Chao", 20, 100000 - 7200, "rc-9"))));
    auto* request = model()->getRequestList()->at<Friend>(0);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getFriendName()->str(), "Ma Chao");
    EXPECT_EQ(request->getFriendLV(), 20);
    EXPECT_EQ(request->getFriendLastOnlineTime()->str(), "2 h ago");
    ASSERT_NE(request->getFriendCard(), nullptr);
    EXPECT_EQ(request->getFriendCard()->getPlayerCardId()->str(), "rc-9");
}

TEST_F(FriendRequestsTest, TheCurrentFriendIsAnEmptyPlayerAtFirst)
{
    // Nobody has been chosen yet, but the current friend is an object with an empty id and not
    // null, so its fields can be read straight after login.
    ASSERT_NE(model()->getCurFriend(), nullptr);
    EXPECT_TRUE(model()->getCurFriend()->getFriendId()->str().empty());
    EXPECT_TRUE(model()->getSelectList()->empty());
}

}  // namespace
