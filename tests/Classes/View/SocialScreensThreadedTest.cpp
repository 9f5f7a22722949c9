// The social screens of a session logged in against the fake game server:
// the social page, the friend search with its request and answer, and the
// trophy screen's tutorial claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/SocialLayer.h"
#include "View/Social/TrophyListLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "models/TrophyReward.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

// Every test here starts from a main scene that a login has already brought up, and the login
// itself must have asked for the friend list. The usual path is to script a server answer, trigger
// the screen, let the session deliver, then read the current layer and the shared models.
// FriendModel and StageModel carry state between server messages and screens, so values a screen
// depends on are set before it opens. FindFriendTest adds an opened search screen; TrophyClaimTest
// adds a pushed trophy state and the list screen.
class SocialScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        // The friend list asked for at login.
        ASSERT_TRUE(game.waitForCommand(270));
        game.harness().advance(0.5);
    }

    // Looked up on each call instead of being cached, so the helpers work with whatever controller
    // the login has put in place.
    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    /// Switches the current screen to `name` from `file` and lets it slide in.
    eng::Node* open(const char* name, const char* file)
    {
        // The switch is asked of the layer now shown, so that layer has to be a BaseLayer.
        // Anything else gives null, which callers catch when they assert on the cast result.
        auto* current = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, file);
        game.harness().advance(0.7);
        return main()->getCurLayer();
    }

    // Queues an unrequested server message and delivers it in one step. The result is deliver's
    // own, and nodiscard makes the compiler warn when a test drops it.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    // No alert and an alert without text both come back as an empty string, which lets the table
    // rows write "" for "no alert".
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }

    // gtest builds a new fixture object for each test, so each test, and each row of a table, has
    // its own session.
    eng::test::GameSession game;
};

TEST_F(SocialScreensTest, TheSocialPageOpensFromTheHubAndSlidesIn)
{
    ASSERT_NE(dynamic_cast<HomeLayer*>(main()->getCurLayer()), nullptr);
    main()->changeLayerToSocial();
    // At 0.35 the social page is already the current layer, though the slide is not checked as
    // finished. Only after the further 0.4, 0.75 in total, are the end of movement and the enabled
    // touch expected.
    game.harness().advance(0.35);
    auto* social = dynamic_cast<SocialLayer*>(main()->getCurLayer());
    ASSERT_NE(social, nullptr);
    game.harness().advance(0.4);
    EXPECT_FALSE(social->getIsMoving());
    EXPECT_TRUE(social->isTouchEnabled());
    EXPECT_TRUE(main()->getIsBottomWillShow());
}

// --- the friend search -----------------------------------------------------------------

class FindFriendTest : public SocialScreensTest {
protected:
    void SetUp() override
    {
        SocialScreensTest::SetUp();
        // Set before the screen opens, because its label must show this id. It is also the id that
        // the own-ID rows type.
        me()->setSearchId(eng::Text::create("S-me"));
        // A limit of 2 keeps the full-list rows small: one friend leaves room, two fill the list.
        me()->setMaxFriendCount(2);
        search = dynamic_cast<FindFriendLayer*>(open("FindFriendLayer", "findFriendLayer.ccbi"));
        ASSERT_NE(search, nullptr);
    }

    /// Types the id into the field and presses the search button.
    void searchFor(const std::string& id)
    {
        ASSERT_NE(search->getInput(), nullptr);
        // An empty id skips the typing, so the field stays as the screen opened it and the
        // empty-field rule is what gets tested.
        if (!id.empty()) eng::test::typeInto(search->getInput(), id);
        // Calls the button's handler directly, so this covers the search rules and not the hit
        // area of the button.
        search->onClickSearch(nullptr);
    }

    FindFriendLayer* search = nullptr;
};

TEST_F(FindFriendTest, ShowsTheRolesOwnIdAndAnEmptyField)
{
    ASSERT_NE(search->getRollIdLabel(), nullptr);
    EXPECT_EQ(search->getRollIdLabel()->text(), "S-me");
    ASSERT_NE(search->getSearchBar(), nullptr);
    EXPECT_EQ(search->getInput()->parent(), search->getSearchBar());
    EXPECT_EQ(search->getInput()->hint(), "Player ID");
    EXPECT_EQ(search->getInput()->maxLength(), FindFriendLayer::kSearchIdMaxLength);
    EXPECT_TRUE(search->getSearchID().empty());
}

TEST_F(FindFriendTest, ASearchSendsTheTypedIdAndAFoundPlayerOpensTheFriendBox)
{
    eng::test::CardRow card;
    card.playerCardId = "fc-7";
    // The leading 1 announces a found player whose record follows; NobodyFoundChangesNothing sends
    // a lone 0 instead. The answer is scripted before the search so that it is ready when the
    // request comes in.
    game.server().answer(272, Body()
                                  .u8(1)
                                  .str("f-7")
                                  .str("Huang Zhong")
                                  .i32(40)
                                  .i32(2)
                                  .i32(0)
                                  .i32(0)
                                  .str("S-7")
                                  .u8(1)
                                  .raw(eng::test::cardRecord(card)));
    // Switched on beforehand so that the later check for false proves that finding a player clears
    // it.
    StageModel::sharedStageModel()->setIsExplore(true);
    searchFor("S-7");
    // The wait has to come before the next line, which indexes the first recorded request and
    // would have nothing to read if none had arrived.
    ASSERT_TRUE(game.waitForCommand(272));
    // The request is the role's id followed by the typed id, with nothing after them: the
    // comparison covers the whole body.
    EXPECT_EQ(game.requestsOf(272)[0].body, Body().str("p-1").str("S-7").bytes());
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.7);

    auto* box = dynamic_cast<FriendBoxLayer*>(main()->getCurLayer());
    ASSERT_NE(box, nullptr);
    Friend* found = StageModel::sharedStageModel()->getCurFriend();
    ASSERT_NE(found, nullptr);
    // A pointer comparison: the box must show the very object stored as the current friend, not an
    // equal copy.
    EXPECT_EQ(box->getFriend(), found);
    EXPECT_EQ(found->getFriendId()->str(), "f-7");
    EXPECT_EQ(found->getFriendType(), Friend::kTypeSearch);
    EXPECT_FALSE(StageModel::sharedStageModel()->getIsExplore());
    EXPECT_TRUE(FriendModel::sharedFriendModel()->getIsSearchFriend());

    // The box leads back to the search.
    box->onClickCancel(nullptr);
    game.harness().advance(0.7);
    // Checked by type and not against `search`, so the test accepts a newly created search screen
    // as well.
    EXPECT_NE(dynamic_cast<FindFriendLayer*>(main()->getCurLayer()), nullptr);
}

TEST_F(FindFriendTest, NobodyFoundChangesNothing)
{
    game.server().answer(272, Body().u8(0));
    searchFor("S-404");
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.7);
    // Here the pointer is compared, so replacing the search screen with another of the same type
    // would fail.
    EXPECT_EQ(main()->getCurLayer(), search);
    EXPECT_EQ(StageModel::sharedStageModel()->getCurFriend(), nullptr);
    EXPECT_FALSE(FriendModel::sharedFriendModel()->getIsSearchFriend());
}

// Columns: the friends held, the typed id, then the alert shown ("" none)
// and whether the search was sent.
struct SearchRow {
    std::string name;
    int friends;
    std::string typed;
    std::string alert;
    bool sent;
};

class SearchRules : public FindFriendTest, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(SearchRules, OwnIdAndFullListAlertAnEmptyFieldDoesNothing)
{
    const SearchRow& row = GetParam();
    // Blank friends are enough, since these rows vary only how many are held.
    for (int k = 0; k < row.friends; ++k) FriendModel::sharedFriendModel()->getFriendList()->push(Friend::create());
    searchFor(row.typed);
    game.harness().step(2);
    EXPECT_EQ(alertText(), row.alert);
    // Requests are flushed before counting, so that a count of 0 means the search was not sent
    // rather than not sent yet.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(272).size(), row.sent ? 1u : 0u);
}

// The rows with two rules broken at once fix the order of the checks. Two friends and "S-me" give
// the own-ID alert, so that check beats the full list; two friends and an empty field give the
// full-list alert, so that one beats the silent return for an empty field.
INSTANTIATE_TEST_SUITE_P(Rows, SearchRules,
                         ::testing::Values(SearchRow{"another", 1, "S-2", "", true},
                                           SearchRow{"ownId", 0, "S-me", "That is your own ID.", false},
                                           SearchRow{"ownIdWithAFullList", 2, "S-me", "That is your own ID.", false},
                                           SearchRow{"fullList", 2, "S-2", "Your friend list is full.", false},
                                           SearchRow{"emptyWithAFullList", 2, "", "Your friend list is full.", false},
                                           SearchRow{"empty", 0, "", "", false}),
                         eng::test::RowName());

// --- the trophy screen's tutorial claim -------------------------------------------------

class TrophyClaimTest : public SocialScreensTest {
protected:
    /// The trophy list with trophy 3 (kind 3, goal 20) and level mission 4
    /// (kind 1, goal 10) reached, then the screen on `page`.
    TrophyListLayer* openOn(int page)
    {
        // The 2 counts the pairs that follow, each a kind and a goal. Trophy ids are not sent: the
        // pair 1 and 10 is what later shows up as mission 4.
        if (!push(300, Body().i16(0).i16(2).i32(3).i32(20).i32(1).i32(10))) return nullptr;
        // The page is passed through the shared model, so it has to be set before the screen
        // opens. The rows below use 1 for daily tasks, 2 for trophies and 3 for level missions.
        FriendModel::sharedFriendModel()->setTrophyType(page);
        return dynamic_cast<TrophyListLayer*>(open("TrophyListLayer", "trophyListLayer.ccbi"));
    }

    // Keeps the list's order, so comparing the result also checks which entry comes first. The
    // unchecked cast requires a list that holds nothing but TrophyReward objects.
    static std::vector<int> ids(eng::List* list)
    {
        std::vector<int> out;
        for (eng::Object* o : *list) out.push_back(static_cast<TrophyReward*>(o)->getTrophyId());
        return out;
    }
};

// Columns: the page, the trophy claimed (0: none sent), then the ids the
// page shows after a granted claim.
struct ClaimRow {
    std::string name;
    int page;
    int claimed;
    std::vector<int> after;
};

class TrophyClaims : public TrophyClaimTest, public ::testing::WithParamInterface<ClaimRow> {};

TEST_P(TrophyClaims, TheTutorialClaimsTheFirstEntryOfATrophyPage)
{
    const ClaimRow& row = GetParam();
    TrophyListLayer* screen = openOn(row.page);
    ASSERT_NE(screen, nullptr);
    game.server().answer(301, Body().u8(1));
    // Goes through the notification, as the tutorial does, so the screen's subscription is tested
    // too; other tests call guideSelect directly.
    eng::Notifications::shared().post("guide53");
    ASSERT_TRUE(game.flushRequests());
    const auto claims = game.requestsOf(301);
    // Rows without a claim stop here, so their `after` list is not compared.
    if (row.claimed == 0) {
        EXPECT_TRUE(claims.empty());
        return;
    }
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].body, Body().str("p-1").i32(row.claimed).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(ids(screen->shownList()), row.after);
}

// On page 2 the list starts as 3, 1, 6; claiming 3 leaves 1, 6. On page 3 mission 4 goes and 5
// remains.
INSTANTIATE_TEST_SUITE_P(Rows, TrophyClaims,
                         ::testing::Values(ClaimRow{"trophies", 2, 3, {1, 6}}, ClaimRow{"levelMissions", 3, 4, {5}},
                                           ClaimRow{"dailyTasks", 1, 0, {}}),
                         eng::test::RowName());

TEST_F(TrophyClaimTest, NothingClaimableFirstSendsNothing)
{
    // A count of zero means no trophy is reached, so the page's first entry cannot be claimed.
    ASSERT_TRUE(push(300, Body().i16(0).i16(0)));
    FriendModel::sharedFriendModel()->setTrophyType(2);
    TrophyListLayer* screen = dynamic_cast<TrophyListLayer*>(open("TrophyListLayer", "trophyListLayer.ccbi"));
    ASSERT_NE(screen, nullptr);
    screen->guideSelect();
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(301).empty());
}

TEST_F(TrophyClaimTest, ARefusedClaimChangesNothing)
{
    TrophyListLayer* screen = openOn(2);
    ASSERT_NE(screen, nullptr);
    game.server().answer(301, Body().u8(0));
    screen->guideSelect();
    ASSERT_TRUE(game.deliver());
    // The refused trophy 3 keeps its place at the head of the list, so it is still the entry a new
    // attempt would pick.
    EXPECT_EQ(ids(screen->shownList()), (std::vector<int>{3, 1, 6}));
    EXPECT_TRUE(FriendModel::sharedFriendModel()->getTrophyListData()->empty());
}

TEST_F(TrophyClaimTest, AClaimedTrophyStaysClaimedThroughLaterMerges)
{
    TrophyListLayer* screen = openOn(2);
    ASSERT_NE(screen, nullptr);
    game.server().answer(301, Body().u8(1));
    screen->guideSelect();
    ASSERT_TRUE(game.deliver());
    // A later trophy reached merges again: 3 does not come back.
    ASSERT_TRUE(push(302, Body().i16(1).i32(6).i32(5)));
    EXPECT_EQ(ids(screen->shownList()), (std::vector<int>{1, 6}));
}

TEST_F(TrophyClaimTest, AGoneScreenNoLongerAnswersTheTutorial)
{
    ASSERT_NE(openOn(2), nullptr);
    main()->changeLayerToHome();
    // The switch must be over before the post, so that the trophy screen is gone by then. Trophy 3
    // is still claimable, so the missing request comes from the screen's absence and not from an
    // empty page.
    game.harness().advance(0.7);
    eng::Notifications::shared().post("guide53");
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(301).empty());
}

}  // namespace
