// The guild model in a session logged in against the fake game server: the
// list kept by rank across answers, the own-guild answer without a guild,
// the lists of the search, applications, applicants, members and
// technologies, the six pushes, and the fetchers of the own guild that have
// nothing to name without one.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildTech.h"
#include "models/GuildModel.h"
#include "models/ModelPosts.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GuildRecords.h"

namespace {

using eng::test::Body;
using eng::test::friendForm;
using eng::test::guildListBody;
using eng::test::guildRecord;
using eng::test::guildRow;
using eng::test::memberForm;

GuildModel* model()
{
    return GuildModel::sharedGuildModel();
}

// Only the id and the post are set, so tests that use this entry compare nothing else of it.
Friend* memberNamed(const std::string& id, int post)
{
    Friend* entry = Friend::create();
    entry->setFriendId(eng::Text::create(id));
    entry->setMemberPost(post);
    return entry;
}

GuildInfo* guildNamed(const std::string& id)
{
    GuildInfo* entry = GuildInfo::create();
    entry->setGuildId(eng::Text::create(id));
    return entry;
}

// Serves lists of players and of guilds alike: the cast that fits picks the id, and an entry of
// neither type adds nothing. A space follows each id, the last one too, so two members read "m-1
// p-1 " and an empty list reads "".
std::string ids(const eng::List* list)
{
    std::string text;
    for (eng::Object* entry : *list) {
        if (auto* player = dynamic_cast<Friend*>(entry)) text += player->getFriendId()->str() + " ";
        if (auto* guild = dynamic_cast<GuildInfo*>(entry)) text += guild->getGuildId()->str() + " ";
    }
    return text;
}

// Each test gets its own session. A fatal failure in SetUp keeps the test body from running, so a
// body can rely on a role that has entered the game.
class GuildModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    static GuildModel* guilds() { return GuildModel::sharedGuildModel(); }
    // The key is the guild's rank, counted from 1 in these tests, not a position in a list.
    static GuildInfo* ranked(int rank) { return guilds()->getGuildListDict()->get<GuildInfo>(rank); }
    /// The server pushes `command` with `body`; the next frames dispatch it.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        // The push alone changes nothing in the model; the frames run by deliver() do. Callers
        // assert the result first, since the model's state afterwards means nothing if the
        // delivery failed.
        game.server().push(command, body);
        return game.deliver();
    }
    // A position in the session's log of posts. Take it right before the step under test, so that
    // posts from the login and the preparation are left out of what postedSince() sees.
    std::size_t mark() { return game.harness().posts().size(); }
    // Tells only whether the name was posted at or after `from`, not how often or in what order.
    bool postedSince(std::size_t from, const std::string& name)
    {
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k)
            if (posts[k].name == name) return true;
        return false;
    }
    // Puts the guild into the model directly, with no server answer involved, so no post or
    // request comes from a kCmdMyGuild push.
    static void holdOwnGuild(const std::string& id)
    {
        GuildInfo* mine = GuildInfo::create();
        mine->setGuildId(eng::Text::create(id));
        guilds()->setMyGuild(mine);
    }
    eng::test::GameSession game;
};

// SetUp has already entered the game here, so this also shows that the login by itself brings in
// no guild, no lists and no standing.
TEST_F(GuildModelTest, StartsEmptyWithTheStandingAtZero)
{
    EXPECT_EQ(guilds()->getMaxPage(), 0);
    EXPECT_EQ(guilds()->getMaxPage2(), 0);
    EXPECT_TRUE(guilds()->getIsNeedToResetList());
    EXPECT_TRUE(guilds()->getGuildListDict()->empty());
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);
    EXPECT_EQ(guilds()->getCurGuild(), nullptr);
    EXPECT_TRUE(guilds()->getSearchList()->empty());
    EXPECT_TRUE(guilds()->getMyApplyList()->empty());
    EXPECT_TRUE(guilds()->getGuildTechList()->empty());
    EXPECT_EQ(guilds()->getCurGuildTech(), nullptr);
    EXPECT_EQ(guilds()->getMyGuildExp(), 0);
    EXPECT_EQ(guilds()->getMyDonate(), 0);
    EXPECT_EQ(guilds()->getMyPrestige(), 0);
    EXPECT_EQ(guilds()->getMyPost(), 0);
}

// An answer overwrites the ranks it names and leaves the others. The first brings ranks 1 to 3,
// the second a renamed 2 and a new 4, so four entries remain: 1 and 3 from the first answer, 2 and
// 4 from the second.
TEST_F(GuildModelTest, ListAnswersAreKeptByRankAcrossAnswers)
{
    ASSERT_TRUE(push(kCmdGuildList, guildListBody(1, 3)));
    eng::test::GuildRow renamed = guildRow(2);
    renamed.name = "Wu";
    ASSERT_TRUE(push(kCmdGuildList, guildListBody({renamed, guildRow(4)})));
    ASSERT_EQ(guilds()->getGuildListDict()->size(), 4u);
    EXPECT_EQ(ranked(1)->getGuildName()->str(), "Guild 1");
    EXPECT_EQ(ranked(2)->getGuildName()->str(), "Wu");
    EXPECT_EQ(ranked(3)->getGuildName()->str(), "Guild 3");
    EXPECT_EQ(ranked(4)->getGuildName()->str(), "Guild 4");
    // A page count other than 0, so that the zero expected below can only come from the reset.
    guilds()->setMaxPage(2);
    guilds()->resetGuildDict();
    EXPECT_TRUE(guilds()->getGuildListDict()->empty());
    EXPECT_EQ(guilds()->getMaxPage(), 0);
}

// The single byte 0 is the answer for a role without a guild. As the ranked list already has an
// entry, the model posts that list at once, in place of the own-guild post, and sends no list
// request.
TEST_F(GuildModelTest, NoGuildWithAHeldListPostsTheListWithoutAsking)
{
    guilds()->getGuildListDict()->set(1, guildNamed("g-1"));
    const std::size_t from = mark();
    ASSERT_TRUE(push(kCmdMyGuild, Body().u8(0)));
    EXPECT_TRUE(postedSince(from, kPostGuildList));
    EXPECT_FALSE(postedSince(from, kPostMyGuild));
    // Requests still on their way would make the check below pass for the wrong reason, so they
    // are flushed to the server first.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdGuildList).empty());
}

// A lower post number carries more rights: 0 is the leader, 1 still has officer rights, 2 has not.
// The name key counts from one, so post 0 gives "guild_post_1" and post 4 gives "guild_post_5";
// the numbers just outside, -1 and 5, give an empty key.
TEST_F(GuildModelTest, PostsNameTheirRights)
{
    EXPECT_TRUE(GuildModel::hasLeaderRights(0));
    EXPECT_FALSE(GuildModel::hasLeaderRights(1));
    EXPECT_TRUE(GuildModel::hasOfficerRights(1));
    EXPECT_FALSE(GuildModel::hasOfficerRights(2));
    EXPECT_EQ(GuildModel::postNameKey(0), "guild_post_1");
    EXPECT_EQ(GuildModel::postNameKey(4), "guild_post_5");
    EXPECT_EQ(GuildModel::postNameKey(5), "");
    EXPECT_EQ(GuildModel::postNameKey(-1), "");
}

// --- the answered lists -----------------------------------------------------------

struct ListAnswerRow {
    std::string name;
    short command;
    std::string body;
    const char* post;
    // A function rather than a pointer, because the table is built before a test has its session;
    // the list must be looked up while the test runs.
    std::function<eng::List*()> list;
    // In the form ids() returns, with the space after the last id.
    std::string ids;
};

// GoogleTest finds this overload through the row's namespace and prints the name in failure
// messages, where it would otherwise dump the row's bytes.
void PrintTo(const ListAnswerRow& row, std::ostream* out)
{
    *out << row.name;
}

class ListAnswer : public GuildModelTest, public ::testing::WithParamInterface<ListAnswerRow> {};

// One contract for all the list answers: the old content goes, the entries of the body take its
// place in order, and the screens are told even when the body is cut or empty.
TEST_P(ListAnswer, ReplacesItsListAndPosts)
{
    const ListAnswerRow& row = GetParam();
    // A leftover that has to vanish. If an answer were appended to the list, "stale " would stand
    // in front of the expected ids. A player entry does for the guild lists too, as ids() reads
    // both types.
    row.list()->push(memberNamed("stale", 0));
    const std::size_t from = mark();
    ASSERT_TRUE(push(row.command, row.body));
    // The list is fetched anew, so the check holds whether the model refills its list or puts
    // another in its place.
    EXPECT_EQ(ids(row.list()), row.ids);
    EXPECT_TRUE(postedSince(from, row.post));
}

// Keeps the front of a body, as if its last bytes had not arrived. `drop` must not exceed the
// length: the unsigned subtraction would wrap and the text would come back uncut.
std::string cut(const std::string& whole, std::size_t drop)
{
    return whole.substr(0, whole.size() - drop);
}

// The two cut rows still announce two entries but end inside the second one. The search loses 3
// bytes of g-6 and keeps "g-5 "; the members lose 4 bytes of m-2 and keep "m-1 ". A half-read
// entry is therefore dropped without losing the complete ones before it. A count of 0 is a valid
// answer and empties the list.
INSTANTIATE_TEST_SUITE_P(
    GuildModel, ListAnswer,
    ::testing::Values(
        ListAnswerRow{"searchResult", kCmdGuildSearch, guildListBody(5, 6), kPostGuildSearch,
                      [] { return GuildModel::sharedGuildModel()->getSearchList(); }, "g-5 g-6 "},
        ListAnswerRow{"searchCutKeepsTheWholeGuilds", kCmdGuildSearch, cut(guildListBody(5, 6), 3), kPostGuildSearch,
                      [] { return GuildModel::sharedGuildModel()->getSearchList(); }, "g-5 "},
        ListAnswerRow{"myApplications", kCmdGuildMyApplyList, guildListBody(1, 2), kPostGuildMyApplyList,
                      [] { return GuildModel::sharedGuildModel()->getMyApplyList(); }, "g-1 g-2 "},
        ListAnswerRow{"applicants", kCmdGuildApplyList,
                      Body().i16(2).raw(friendForm("a-1", "Ma Chao")).raw(friendForm("a-2", "Huang Zhong")),
                      kPostGuildApplyList, [] { return GuildModel::sharedGuildModel()->getApplyList(); }, "a-1 a-2 "},
        ListAnswerRow{
            "membersCutInTheStanding", kCmdGuildMemberList,
            Body().i16(2).raw(memberForm("m-1", "Pang Tong", 40, 1)).raw(cut(memberForm("m-2", "Fa Zheng", 9, 2), 4)),
            kPostGuildMemberList, [] { return GuildModel::sharedGuildModel()->getMemberList(); }, "m-1 "},
        ListAnswerRow{"noMembers", kCmdGuildMemberList, Body().i16(0), kPostGuildMemberList,
                      [] { return GuildModel::sharedGuildModel()->getMemberList(); }, ""}),
    eng::test::RowName());

TEST_F(GuildModelTest, TheMemberAnswerKeepsTheStandingAndCountsTheGuild)
{
    // The member count is written to the own guild, so one must be held for the checks on
    // getGuildMember().
    holdOwnGuild("g-7");
    // Set away from 0 to show that the member answer resets the second page count.
    guilds()->setMaxPage2(3);
    ASSERT_TRUE(
        push(kCmdGuildMemberList,
             Body().i16(2).raw(memberForm("m-1", "Pang Tong", 40, 1)).raw(memberForm("m-2", "Fa Zheng", 9, 2))));
    EXPECT_FALSE(guilds()->getIsNeedToResetList());
    EXPECT_EQ(guilds()->getMaxPage2(), 0);
    EXPECT_EQ(guilds()->getMyGuild()->getGuildMember(), 2);
    Friend* second = guilds()->getMemberList()->at<Friend>(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getFriendName()->str(), "Fa Zheng");
    EXPECT_EQ(second->getMemberDonate(), 10);
    EXPECT_EQ(second->getMemberPrestige(), 9);
    EXPECT_EQ(second->getMemberPost(), 2);
    // An empty member answer counts as well: the guild's number goes from 2 to 0 instead of
    // keeping the last one.
    ASSERT_TRUE(push(kCmdGuildMemberList, Body().i16(0)));
    EXPECT_EQ(guilds()->getMyGuild()->getGuildMember(), 0);
}

// After the count, each technology takes three numbers: its id, the guild's level and the role's
// own level. The first reads 1, 3, 2. The second has id 999, for which there is no configuration
// row; it stays in the list with null data, so readers of the list must check getData().
TEST_F(GuildModelTest, TheTechnologyAnswerFindsEachConfigurationRow)
{
    ASSERT_TRUE(push(kCmdGuildTechList, Body().i16(2).i32(1).i32(3).i32(2).i32(999).i32(1).i32(0)));
    ASSERT_EQ(guilds()->getGuildTechList()->size(), 2u);
    auto* first = guilds()->getGuildTechList()->at<GuildTech>(0);
    EXPECT_EQ(first->getTechId(), 1);
    EXPECT_EQ(first->getTechLev(), 3);
    EXPECT_EQ(first->getMyTechLev(), 2);
    ASSERT_NE(first->getData(), nullptr);
    EXPECT_EQ(first->getData()->getTechId(), 1);
    EXPECT_EQ(guilds()->getGuildTechList()->at<GuildTech>(1)->getData(), nullptr);
}

// --- the pushes ---------------------------------------------------------------------

struct PushRow {
    std::string name;
    short command;
    std::string body;
    // Runs inside the test, once the session exists; it fills the model with what the push is to
    // change.
    std::function<void()> before;
    std::function<void()> check;
    bool removed;  // "got26" posted
};

void PrintTo(const PushRow& row, std::ostream* out)
{
    *out << row.name;
}

class GuildPush : public GuildModelTest, public ::testing::WithParamInterface<PushRow> {};

// The order matters: prepare, mark, push, check. Marking after the preparation leaves only posts
// caused by the push to be counted.
TEST_P(GuildPush, ChangesOnlyWhatItNames)
{
    const PushRow& row = GetParam();
    row.before();
    const std::size_t from = mark();
    ASSERT_TRUE(push(row.command, row.body));
    row.check();
    // Compared both ways, so a row with `removed` false also fails if the removal is posted
    // without cause.
    EXPECT_EQ(postedSince(from, kPostGuildRemoved), row.removed);
}

// g-1 is held twice on purpose: only then can a rejection show whether it takes out one entry or
// all with that id.
void holdApplications()
{
    model()->getMyApplyList()->push(guildNamed("g-1"));
    model()->getMyApplyList()->push(guildNamed("g-2"));
    model()->getMyApplyList()->push(guildNamed("g-1"));
}

void holdApplicants()
{
    model()->getApplyList()->push(memberNamed("a-1", 0));
    model()->getApplyList()->push(memberNamed("a-2", 0));
}

// The session's role is p-1, listed here as a member with the same post as the model's own. The
// guild, the members and an applicant are all held, so a row can show which of them a departure
// clears and which it leaves.
void holdMembers()
{
    model()->setMyGuild(guildNamed("g-7"));
    model()->setMyPost(2);
    model()->getMemberList()->push(memberNamed("m-1", 2));
    model()->getMemberList()->push(memberNamed("p-1", 2));
    model()->getApplyList()->push(memberNamed("a-1", 0));
}

// A rejection of g-1 in "g-1 g-2 g-1 " removes the first match and leaves "g-2 g-1 ". A new
// applicant is appended only to a list that already has entries; on an empty one the push is
// ignored, so one applicant is never taken for the full list. A post update changes the role's own
// post even when no member list is held.
INSTANTIATE_TEST_SUITE_P(
    GuildModel, GuildPush,
    ::testing::Values(PushRow{"applicationsCleared", kCmdGuildApplyClear, "", holdApplications,
                              [] { EXPECT_EQ(ids(model()->getMyApplyList()), ""); }, false},
                      PushRow{"applicantRemoved", kCmdGuildApplyGone, Body().str("a-1"), holdApplicants,
                              [] { EXPECT_EQ(ids(model()->getApplyList()), "a-2 "); }, false},
                      PushRow{"applicationRejectedLeavesTheFirstOnly", kCmdGuildRejected, Body().str("g-1"),
                              holdApplications, [] { EXPECT_EQ(ids(model()->getMyApplyList()), "g-2 g-1 "); }, false},
                      PushRow{"rejectionOnAnEmptyListIsIgnored", kCmdGuildRejected, Body().str("g-1"), [] {},
                              [] { EXPECT_EQ(ids(model()->getMyApplyList()), ""); }, false},
                      PushRow{"postsOfMembersAndTheRole", kCmdGuildPostUpdate,
                              Body().i16(3).str("m-1").i32(1).str("p-1").i32(0).str("x-9").i32(1), holdMembers,
                              [] {
                                  // The push names three players: m-1 gets post 1, p-1 gets 0 and
                                  // x-9 gets 1. As p-1 is the role, its 0 lands both in the
                                  // model's own post and in its member entry; x-9 is in no list
                                  // and changes neither.
                                  EXPECT_EQ(model()->getMyPost(), 0);
                                  EXPECT_EQ(model()->getMemberList()->at<Friend>(0)->getMemberPost(), 1);
                                  EXPECT_EQ(model()->getMemberList()->at<Friend>(1)->getMemberPost(), 0);
                              },
                              false},
                      PushRow{"postOfTheRoleOnlyWhenNotAMember", kCmdGuildPostUpdate, Body().i16(1).str("p-1").i32(1),
                              [] {}, [] { EXPECT_EQ(model()->getMyPost(), 1); }, false},
                      PushRow{"applicantAdded", kCmdGuildApplyAdded, friendForm("a-3", "Wei Yan"), holdApplicants,
                              [] { EXPECT_EQ(ids(model()->getApplyList()), "a-1 a-2 a-3 "); }, false},
                      PushRow{"applicantOnAnEmptyListIsIgnored", kCmdGuildApplyAdded, friendForm("a-3", "Wei Yan"),
                              [] {}, [] { EXPECT_EQ(ids(model()->getApplyList()), ""); }, false},
                      PushRow{"otherMemberRemoved", kCmdGuildMemberLeft, Body().str("m-1"), holdMembers,
                              [] {
                                  // When somebody else leaves, just that entry goes; the guild and
                                  // the applicants stay.
                                  EXPECT_EQ(ids(model()->getMemberList()), "p-1 ");
                                  EXPECT_NE(model()->getMyGuild(), nullptr);
                                  EXPECT_EQ(ids(model()->getApplyList()), "a-1 ");
                              },
                              false},
                      PushRow{"theRoleRemoved", kCmdGuildMemberLeft, Body().str("p-1"), holdMembers,
                              [] {
                                  // When the role itself leaves, the guild and both lists go
                                  // together, so nothing of the former guild can still be shown.
                                  EXPECT_EQ(model()->getMyGuild(), nullptr);
                                  EXPECT_EQ(ids(model()->getMemberList()), "");
                                  EXPECT_EQ(ids(model()->getApplyList()), "");
                              },
                              true}),
    eng::test::RowName());

// --- fetchers ----------------------------------------------------------------------

TEST_F(GuildModelTest, FetchersOfTheOwnGuildSendNothingWithoutOne)
{
    // False means that no request was sent. These requests carry the own guild's id, and there is
    // none to name.
    EXPECT_FALSE(guilds()->lazyApplyList());
    EXPECT_FALSE(guilds()->lazyMemberList());
    guilds()->techList();
    // The sentinel: a request sent after them arrives, theirs did not.
    EXPECT_TRUE(guilds()->lazyMyApplyList());
    // Waiting for the later request gives the earlier ones time to arrive; without it the empty
    // checks could pass too soon.
    ASSERT_TRUE(game.waitForCommand(kCmdGuildMyApplyList));
    EXPECT_TRUE(game.requestsOf(kCmdGuildApplyList).empty());
    EXPECT_TRUE(game.requestsOf(kCmdGuildMemberList).empty());
    EXPECT_TRUE(game.requestsOf(kCmdGuildTechList).empty());
    EXPECT_TRUE(eng::Log::shared().contains("member list asked for without an own guild, nothing sent"));
}

TEST_F(GuildModelTest, FetchersOfTheOwnGuildNameIt)
{
    holdOwnGuild("g-7");
    EXPECT_TRUE(guilds()->lazyApplyList());
    EXPECT_TRUE(guilds()->lazyMemberList());
    guilds()->techList();
    // The technology request is the last of the three, so once it has arrived the other two can be
    // counted.
    ASSERT_TRUE(game.waitForCommand(kCmdGuildTechList));
    ASSERT_EQ(game.requestsOf(kCmdGuildApplyList).size(), 1u);
    // The role's id comes first, then the guild's; the member request adds the numbers 0 and 120.
    EXPECT_EQ(game.requestsOf(kCmdGuildApplyList).front().body, std::string(Body().str("p-1").str("g-7")));
    ASSERT_EQ(game.requestsOf(kCmdGuildMemberList).size(), 1u);
    EXPECT_EQ(game.requestsOf(kCmdGuildMemberList).front().body,
              std::string(Body().str("p-1").str("g-7").i32(0).i32(120)));
    EXPECT_EQ(game.requestsOf(kCmdGuildTechList).front().body, std::string(Body().str("p-1").str("g-7")));
    // Held lists are not asked for again; the member list always is.
    guilds()->getApplyList()->push(memberNamed("a-1", 0));
    // Filled before lazyMyApplyList() is called for the first time in this test, hence no such
    // request at all at the end, whereas the applicants keep their single earlier one.
    guilds()->getMyApplyList()->push(guildNamed("g-1"));
    EXPECT_FALSE(guilds()->lazyApplyList());
    EXPECT_FALSE(guilds()->lazyMyApplyList());
    EXPECT_TRUE(guilds()->lazyMemberList());
    // Waits for the second member request, sent although the first was never answered here.
    ASSERT_TRUE(game.waitForCommand(kCmdGuildMemberList, 2));
    EXPECT_EQ(game.requestsOf(kCmdGuildApplyList).size(), 1u);
    EXPECT_TRUE(game.requestsOf(kCmdGuildMyApplyList).empty());
}

}  // namespace
