// The friend screens on their real layouts against the fake game server:
// the request list of the friend search with its refuse-all and redraw,
// the friend list, the action popup's buttons and requests, and the
// social page's rows, badges and switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/FriendApplyLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/MyFriendsLayer.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/SocialLayer.h"
#include "View/Social/SocialUnitNode.h"
#include "View/Social/TrophyListLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "models/BattleModel.h"
#include "models/FriendModel.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/FriendRows.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using eng::test::friendRow;
using eng::test::requestRow;

// Builds the body of a request list message: a 16-bit count, then that many rows. Count and rows
// come from the same n, so they can't disagree. requests(2) holds "r-0" named "Asker 0" and "r-1"
// named "Asker 1", in that order; requests(0) is the bare count. The tests below rely on these ids
// and names.
std::string requests(int n)
{
    Body body;
    body.i16(static_cast<short>(n));
    for (int k = 0; k < n; ++k) body.raw(requestRow("r-" + std::to_string(k), "Asker " + std::to_string(k)));
    return body.bytes();
}

// Same shape as requests(), but with ids "f-k", so a friend can't be mistaken for a requester in a
// check. friends(0) also serves as the empty friend list nested in the answer to a granted
// refuse-all.
std::string friends(int n)
{
    Body body;
    body.i16(static_cast<short>(n));
    for (int k = 0; k < n; ++k) body.raw(friendRow("f-" + std::to_string(k), "Friend " + std::to_string(k)));
    return body.bytes();
}

class FriendScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may take
        // an entered game for granted.
        ASSERT_TRUE(game.enterGame());
        // The login asks for the friend list by itself. Waiting for that request here means that a
        // later count of command 270 starts from one, not from zero.
        ASSERT_TRUE(game.waitForCommand(270));
        game.harness().advance(0.5);
        // The limit behind the "/30" in the friend list's title text.
        me()->setMaxFriendCount(30);
    }

    // The three accessors look the shared objects up on each call and keep no pointer, so a test
    // sees the current one after a screen switch as well.
    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    FriendModel* model() const { return FriendModel::sharedFriendModel(); }

    // Switches from the current screen to the named one and returns it as a T. The result is null
    // if the current layer is no BaseLayer or if the layer reached is of another type, so callers
    // assert on it before using it.
    template <typename T>
    T* open(const char* name, const char* file)
    {
        auto* current = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, file);
        // The switch takes time; the current layer is read only after 0.7 seconds have run, or the
        // old screen would be returned and fail the cast.
        game.harness().advance(0.7);
        return dynamic_cast<T*>(main()->getCurLayer());
    }

    // Sends a server message that no request asked for and has the game take it in. The result
    // must be looked at, because a message that was not delivered would make later checks fail for
    // a misleading reason.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    // Gives an empty string when no alert is up, so a comparison with the expected text fails
    // plainly and no null pointer is followed.
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }

    // Counts the requests of one command seen so far in the session, not since the last call.
    // Queued requests are flushed first, so a result of 0 means that nothing was sent and not that
    // it was still waiting. The flush is checked with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    std::size_t sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }

    // Counts over all posts the harness holds. Entering the game may already have posted the same
    // name, so tests take the count before an action and compare the difference.
    std::size_t countPosts(const std::string& name)
    {
        std::size_t n = 0;
        for (const auto& post : game.harness().posts()) n += post.name == name ? 1 : 0;
        return n;
    }

    // Finds the row node inside the cell by its tag. A null table, a row that is not on view and a
    // row of another class all give null, so one assertion in the test covers the three cases.
    template <typename Row>
    static Row* rowAt(eng::TableView* table, int idx)
    {
        eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }

    /// Touches row `idx` of `table` and lets the popup open.
    FriendApplyLayer* touchRow(eng::TableViewDelegate* screen, eng::TableView* table, int idx)
    {
        // Calls the screen's delegate method directly, without an injected touch. The cell comes
        // from visibleCell() unchecked, so `idx` has to be a row that is on view.
        screen->tableCellTouched(table, table->visibleCell(idx));
        game.harness().advance(0.2);
        return FriendApplyLayer::shown();
    }

    eng::test::GameSession game;
};

// --- the friend search's requests ------------------------------------------------------

class RequestListTest : public FriendScreensTest {
protected:
    // The requests are pushed before the screen opens, so it is built on a list that is already
    // held. `pending` may be 0, which gives an empty but known list.
    FindFriendLayer* openWith(int pending)
    {
        if (!push(271, requests(pending))) return nullptr;
        // Raised after the push and before the switch, so that a flag found cleared afterwards was
        // cleared by opening the screen.
        me()->setHasFriendReq(true);
        return open<FindFriendLayer>("FindFriendLayer", "findFriendLayer.ccbi");
    }
};

TEST_F(RequestListTest, ListsTheRequestsUnderTheSearchBarAndClearsTheBadge)
{
    const std::size_t offBefore = countPosts(kPostSocialDotOff);
    FindFriendLayer* search = openWith(2);
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(me()->getHasFriendReq());
    EXPECT_EQ(countPosts(kPostSocialDotOff), offBefore + 2) << "clearNew and the screen's own post";
    eng::TableView* table = search->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tag(), ScreenList::kListTag);
    // The table is 50 points shorter here than the 340 expected of the friend list below.
    EXPECT_EQ(table->viewSize().height, 290);
    EXPECT_EQ(search->getRowCount(), 2);
    // Index 1 is the second request of the message, which shows that the rows keep the order they
    // were sent in.
    auto* row = rowAt<SocialFriendUnitNode>(table, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->text(), "Asker 1");
    EXPECT_EQ(row->getLvLabel()->text(), "Lv.20");
    EXPECT_EQ(row->getTimeLabel()->text(), "Last online: Long ago");
    // The title bar reports its menu to the open screen. That is why the tests below can call
    // menuDelegate() on the screen itself in place of a press. The cast names the base the bar
    // holds.
    EXPECT_EQ(ScreenTitle::bar()->getSwordMenuDelegate(), static_cast<SwordMenuDelegate*>(search));
}

TEST_F(RequestListTest, RefuseAllWithNothingPendingSendsNothingAndRedraws)
{
    FindFriendLayer* search = openWith(0);
    ASSERT_NE(search, nullptr);
    const std::size_t before = countPosts(kPostFriendRequestsChanged);
    // Entry 1 is the refuse-all. The next check follows without any delivery, so the redraw has to
    // be posted within this call.
    search->menuDelegate(1);
    EXPECT_EQ(countPosts(kPostFriendRequestsChanged), before + 1);
    EXPECT_EQ(sent(274), 0u);
    EXPECT_EQ(search->getRowCount(), 0);
}

// Columns: the answer to the refuse-all, then the requests left.
struct RefuseAllRow {
    std::string name;
    // The whole body the server sends back for command 274.
    std::string answer;
    // Both the model's list and the screen's row count are compared with this one number.
    std::size_t left;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class RefuseAll : public RequestListTest, public ::testing::WithParamInterface<RefuseAllRow> {};

TEST_P(RefuseAll, SendsEveryRequesterAndDropsThemOnlyOnceTheServerDid)
{
    FindFriendLayer* search = openWith(2);
    ASSERT_NE(search, nullptr);
    // Prepared before the refuse-all is pressed, so that the answer is there when the request
    // arrives.
    game.server().answer(274, GetParam().answer);
    search->menuDelegate(1);
    ASSERT_TRUE(game.waitForCommand(274));
    // The body is the player's id, a 0 for refusing, the count, then the ids in list order. An
    // accept sends the same layout with a 1 in place of the 0.
    EXPECT_EQ(game.requestsOf(274)[0].body, Body().str("p-1").u8(0).i16(2).str("r-0").str("r-1").bytes());
    ASSERT_TRUE(game.deliver());
    // Two requests were pending. A granted answer leaves 0 and a refused one leaves 2, so it is
    // the answer that decides and not the press.
    EXPECT_EQ(model()->getRequestList()->size(), GetParam().left);
    EXPECT_EQ(search->getRowCount(), static_cast<int>(GetParam().left));
    // The list of selected requesters ends up empty after either answer, so the next action
    // doesn't carry these ids along.
    EXPECT_TRUE(model()->getSelectList()->empty());
}

// The granted body is a 1, then a 0 and an empty friend list. The refused body stops after its
// first byte, a 0, and both requests stay.
INSTANTIATE_TEST_SUITE_P(Rows, RefuseAll,
                         ::testing::Values(RefuseAllRow{"granted", Body().u8(1).u8(0).raw(friends(0)).bytes(), 0},
                                           RefuseAllRow{"refused", Body().u8(0).bytes(), 2}),
                         eng::test::RowName());

// Columns: the rows listed, then whether a redraw keeps the scroll offset.
struct RedrawRow {
    std::string name;
    int rows;
    bool keepsOffset;
};

// Runs with six and with seven rows, two neighbouring counts on which the redraw behaves
// differently.
class Redraw : public RequestListTest, public ::testing::WithParamInterface<RedrawRow> {};

TEST_P(Redraw, ALongListKeepsItsScrollOffset)
{
    FindFriendLayer* search = openWith(GetParam().rows);
    ASSERT_NE(search, nullptr);
    eng::TableView* table = search->getTableView();
    // Read right after opening, so this is the offset a redraw falls back to when it doesn't keep
    // the scroll position.
    const eng::Point top = table->offset();
    const eng::Point scrolled{top.x, top.y + 30};
    eng::test::scrollTableTo(table, scrolled);
    // Without this check a scroll that had no effect would leave both offsets equal, and the
    // comparison at the end would prove nothing.
    ASSERT_EQ(table->offset().y, scrolled.y);
    eng::Notifications::shared().post(kPostFriendRequestsChanged);
    EXPECT_EQ(search->getRowCount(), GetParam().rows);
    // With six rows the list jumps back to its first offset; with seven it stays 30 points further
    // on.
    EXPECT_EQ(table->offset().y, GetParam().keepsOffset ? scrolled.y : top.y);
}

INSTANTIATE_TEST_SUITE_P(Rows, Redraw, ::testing::Values(RedrawRow{"six", 6, false}, RedrawRow{"seven", 7, true}),
                         eng::test::RowName());

// --- the action popup ------------------------------------------------------------------

TEST_F(RequestListTest, ARequestsPopupAcceptsAndClosesWithTheRedraw)
{
    // An empty friend list is held first, so the single friend found at the end can only have come
    // from the accept.
    ASSERT_TRUE(push(270, friends(0)));
    FindFriendLayer* search = openWith(2);
    ASSERT_NE(search, nullptr);
    // Row 1 is "r-1", not the first row. That way the check that "r-0" is left over proves that
    // the touched row was the one handled.
    FriendApplyLayer* popup = touchRow(search, search->getTableView(), 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), FriendApplyLayer::kZ);
    EXPECT_EQ(popup->getKind(), FriendApplyLayer::kKindRequest);
    EXPECT_EQ(popup->getFriend()->getFriendId()->str(), "r-1");
    // The model and the popup point at the same friend object, not at two equal ones.
    EXPECT_EQ(model()->getCurFriend(), popup->getFriend());
    // A request shows the first button group and hides the second, which the popup of a friend
    // shows further down.
    EXPECT_TRUE(popup->_menu1Node->isVisible());
    EXPECT_FALSE(popup->_menu2Node->isVisible());
    EXPECT_EQ(popup->_cardTypeLabel->text(), "Reinforcement card");
    EXPECT_EQ(popup->_nameLabel->text(), "Asker 1");

    // The answer is a 1, then a 1 for an accept, then a friend list with one row. The nested body
    // is that list: the count 1 and the row of "r-1".
    game.server().answer(274, Body().u8(1).u8(1).raw(Body().i16(1).raw(friendRow("r-1")).bytes()).bytes());
    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(274));
    EXPECT_EQ(game.requestsOf(274)[0].body, Body().str("p-1").u8(1).i16(1).str("r-1").bytes());
    ASSERT_TRUE(game.deliver());
    // Gives the popup time to close after the answer; shown() is null only once it has gone.
    game.harness().advance(0.3);
    EXPECT_EQ(FriendApplyLayer::shown(), nullptr);
    ASSERT_EQ(search->getRowCount(), 1);
    EXPECT_EQ(search->getTempFriendList()->at<Friend>(0)->getFriendId()->str(), "r-0");
    ASSERT_EQ(model()->getFriendList()->size(), 1u);
    EXPECT_EQ(model()->getFriendList()->at<Friend>(0)->getFriendPoint(), 2);
}

TEST_F(RequestListTest, ARequestGoneMeanwhileSendsNothingAndThePopupCloses)
{
    FindFriendLayer* search = openWith(1);
    ASSERT_NE(search, nullptr);
    FriendApplyLayer* popup = touchRow(search, search->getTableView(), 0);
    ASSERT_NE(popup, nullptr);
    // The requester accepted the role's own request meanwhile.
    ASSERT_TRUE(push(277, friendRow("r-0")));
    // The popup still holds the friend it was opened for, but the pushed message has taken that
    // request off the list. The refusal finds nothing to send, and popup and row must go without
    // an answer from the server.
    popup->onClickDelete(nullptr);
    game.harness().advance(0.3);
    EXPECT_EQ(sent(274), 0u);
    EXPECT_EQ(FriendApplyLayer::shown(), nullptr);
    EXPECT_EQ(search->getRowCount(), 0);
}

TEST_F(FriendScreensTest, TheFriendListCountsAgainstTheLimitAndARemovalAlerts)
{
    ASSERT_TRUE(push(270, friends(2)));
    auto* list = open<MyFriendsLayer>("MyFriendsLayer", "myFriendsLayer.ccbi");
    ASSERT_NE(list, nullptr);
    // The number of friends held, then the limit set in SetUp.
    EXPECT_STREQ(list->textLeftInfoLabel(), "Friends 2/30");
    EXPECT_EQ(list->getTableView()->viewSize().height, 340);
    auto* row = rowAt<SocialFriendUnitNode>(list->getTableView(), 0);
    ASSERT_NE(row, nullptr);
    // The row displays "S-f-0", while the removal below sends plain "f-0". The displayed id and
    // the id used in requests are two different values.
    EXPECT_EQ(row->getIdLabel()->text(), "ID:S-f-0");

    FriendApplyLayer* popup = touchRow(list, list->getTableView(), 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getKind(), FriendApplyLayer::kKindFriend);
    EXPECT_TRUE(popup->_menu2Node->isVisible());
    // The answer names the friend who was removed, and the screen drops from two rows to one after
    // it.
    game.server().answer(275, Body().u8(1).str("f-0").bytes());
    popup->onClickRemove(nullptr);
    ASSERT_TRUE(game.waitForCommand(275));
    EXPECT_EQ(game.requestsOf(275)[0].body, Body().str("p-1").str("f-0").bytes());
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.3);
    EXPECT_EQ(list->getRowCount(), 1);
    // The title text is rewritten along with the rows, from 2/30 to 1/30.
    EXPECT_STREQ(list->textLeftInfoLabel(), "Friends 1/30");
    EXPECT_EQ(alertText(), "The friend was removed.");
    EXPECT_EQ(FriendApplyLayer::shown(), nullptr);
}

TEST_F(FriendScreensTest, AFriendlyPkSetsTheBattleTypeAndSendsTheOpponent)
{
    ASSERT_TRUE(push(270, friends(1)));
    auto* list = open<MyFriendsLayer>("MyFriendsLayer", "myFriendsLayer.ccbi");
    ASSERT_NE(list, nullptr);
    FriendApplyLayer* popup = touchRow(list, list->getTableView(), 0);
    ASSERT_NE(popup, nullptr);
    popup->onClickPK(nullptr);
    ASSERT_TRUE(game.waitForCommand(280));
    EXPECT_EQ(game.requestsOf(280)[0].body, Body().str("p-1").str("f-0").bytes());
    // The press sets type 3 in both the battle model and the stage model. The opponent is named by
    // the request, while the stage model's own current friend stays null.
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), 3);
    EXPECT_EQ(StageModel::sharedStageModel()->getStageType(), 3);
    EXPECT_EQ(StageModel::sharedStageModel()->getCurFriend(), nullptr);
}

// Columns: the role's own guild post, whether the row is the role's own,
// then the transfer, kick, PK and befriend buttons' states.
struct PostRow {
    std::string name;
    // 0 is the leader, 1 an officer and 2 a plain member, as the rows of the table name them.
    int myPost;
    bool ownRow;
    bool transfer;
    bool kick;
    // One column for two buttons: PK and befriend are enabled and disabled together.
    bool others;
};

class GuildButtons : public FriendScreensTest, public ::testing::WithParamInterface<PostRow> {};

TEST_P(GuildButtons, FollowTheRolesPostAndItsOwnRow)
{
    const PostRow& row = GetParam();
    // Set before openFor(), so that the popup finds the post when it opens.
    GuildModel::sharedGuildModel()->setMyPost(row.myPost);
    Friend* member = Friend::create();
    // "p-1" is the id of the player in this session, so a member with this id is the role's own
    // row; "m-1" is somebody else.
    member->setFriendId(eng::Text::create(row.ownRow ? "p-1" : "m-1"));
    member->setMemberPost(2);
    FriendApplyLayer* popup = FriendApplyLayer::openFor(member, FriendApplyLayer::kKindGuildMember);
    ASSERT_NE(popup, nullptr);
    // A guild member's popup shows two button groups at once, the third and the fifth.
    EXPECT_TRUE(popup->_menu3Node->isVisible());
    EXPECT_TRUE(popup->_menu5Node->isVisible());
    EXPECT_FALSE(popup->_menu1Node->isVisible());
    EXPECT_EQ(popup->_transferBtn->isEnabled(), row.transfer);
    EXPECT_EQ(popup->_kickBtn->isEnabled(), row.kick);
    EXPECT_EQ(popup->_pKInGuildBtn->isEnabled(), row.others);
    EXPECT_EQ(popup->_friendInGuildBtn->isEnabled(), row.others);
}

// Transfer is left to the leader, kick to leader and officer, and the other two buttons to any
// post. On the role's own row all four are off, even for the leader, so the row check goes before
// the post.
INSTANTIATE_TEST_SUITE_P(Rows, GuildButtons,
                         ::testing::Values(PostRow{"leader", 0, false, true, true, true},
                                           PostRow{"officer", 1, false, false, true, true},
                                           PostRow{"member", 2, false, false, false, true},
                                           PostRow{"ownRowOfTheLeader", 0, true, false, false, false}),
                         eng::test::RowName());

TEST_F(FriendScreensTest, TheGuildPopupConfirmsAKickAndDecidesAnApplication)
{
    Friend* member = Friend::create();
    member->setFriendId(eng::Text::create("m-1"));
    FriendApplyLayer* popup = FriendApplyLayer::openFor(member, FriendApplyLayer::kKindGuildMember);
    ASSERT_NE(popup, nullptr);
    popup->onClickKick(nullptr);
    // The press alone only notes what is to be confirmed, 2 for a kick. The request goes out when
    // the alert's OK reaches the popup.
    EXPECT_EQ(popup->getPendingConfirm(), 2);
    popup->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(332));
    EXPECT_EQ(game.requestsOf(332)[0].body, Body().str("p-1").str("m-1").bytes());

    // The same popup is used again. The transfer goes through the same OK method but ends in
    // another command, so the pending value must have changed from the kick's.
    popup->onClickTransfer(nullptr);
    popup->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(340));

    FriendApplyLayer* applicant = FriendApplyLayer::openFor(member, FriendApplyLayer::kKindGuildApplicant);
    ASSERT_NE(applicant, nullptr);
    // The popup takes itself off its parent when the answer comes. This reference keeps the object
    // alive, so that parent() can still be read at the end.
    eng::Ref<FriendApplyLayer> keep(applicant);
    EXPECT_TRUE(applicant->_menu4Node->isVisible());
    EXPECT_FALSE(applicant->_cardTypeLabel->isVisible());
    game.server().answer(328, Body().u8(1).str("m-1").bytes());
    applicant->onClickDoNotApply(nullptr);
    ASSERT_TRUE(game.waitForCommand(328));
    // The 0 after the player's id stands for turning the applicant down; the applicant's id comes
    // last.
    EXPECT_EQ(game.requestsOf(328)[0].body, Body().str("p-1").u8(0).str("m-1").bytes());
    ASSERT_TRUE(game.deliver());
    game.harness().step(2);
    EXPECT_EQ(applicant->parent(), nullptr);
}

// --- the social page -------------------------------------------------------------------

class SocialPageTest : public FriendScreensTest {
protected:
    // Uses the main scene's own operation, as the social page is not reached by a layout name
    // here. The result is null if another screen is current after the switch.
    SocialLayer* openPage()
    {
        main()->changeLayerToSocial();
        game.harness().advance(0.8);
        return dynamic_cast<SocialLayer*>(main()->getCurLayer());
    }
};

TEST_F(SocialPageTest, ShowsFiveEntriesInOrderWithTheirBadges)
{
    // The three flags are set before the page opens and map to rows 0, 2 and 3: request and trophy
    // badges on, reward badge off.
    me()->setHasFriendReq(true);
    me()->setHasReward(false);
    me()->setHasTrophyReward(true);
    SocialLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->onClickHelp(), 9);
    const std::vector<std::string> names{"Find friend", "My friends", "Reward", "Reward target", "Coupon"};
    const std::vector<bool> badges{true, false, false, true, false};
    // The loop runs to the page's own row count but indexes two lists of five. A row added to the
    // page needs an entry in both, or the index runs past their end.
    for (int k = 0; k < SocialLayer::kRowCount; ++k) {
        auto* row = rowAt<SocialUnitNode>(page->getTableView(), k);
        ASSERT_NE(row, nullptr) << k;
        EXPECT_EQ(row->getNameLabel()->text(), names[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(row->getTextNewBg()->isVisible(), badges[static_cast<std::size_t>(k)]) << k;
        EXPECT_FALSE(row->getBuyCountLabel()->isVisible()) << k;
    }
    EXPECT_EQ(SocialLayer::kindAt(4), SocialLayer::kCoupon);
}

TEST_F(SocialPageTest, TheRequestsEntryAsksFirstAndSwitchesOnTheAnswer)
{
    SocialLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    page->touchKind(SocialLayer::kRequests);
    ASSERT_TRUE(game.waitForCommand(271));
    // The same wait that completes a switch elsewhere. The page is still current after it, so the
    // touch alone doesn't switch.
    game.harness().advance(0.7);
    EXPECT_EQ(main()->getCurLayer(), page);
    ASSERT_TRUE(push(271, requests(1)));
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<FindFriendLayer*>(main()->getCurLayer()), nullptr);
}

TEST_F(SocialPageTest, TheFriendsEntrySwitchesAtOnceOnceTheListIsHeld)
{
    // Pushed before the touch, so the entry has no reason to ask the server and can switch
    // directly.
    ASSERT_TRUE(push(270, friends(1)));
    SocialLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    page->touchKind(SocialLayer::kFriends);
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<MyFriendsLayer*>(main()->getCurLayer()), nullptr);
    // The login's request accounts for the one; a second would mean that the touch had asked
    // again.
    EXPECT_EQ(sent(270), 1u) << "only the login's request";
}

TEST_F(SocialPageTest, TheMailboxEntryAlwaysAsksAndTheShareCountIsRewritten)
{
    SocialLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    page->touchKind(SocialLayer::kMailbox);
    // The second touch comes with no answer in between and still sends its own request, so neither
    // a held list nor an open request holds it back.
    page->touchKind(SocialLayer::kMailbox);
    EXPECT_EQ(sent(32), 2u);
    EXPECT_EQ(model()->getRewardType(), 2);

    // Changing the player's value alone redraws nothing; the post that follows makes the page read
    // it.
    me()->setSysCntType2(3);
    eng::Notifications::shared().post(kPostShareRewarded);
    EXPECT_EQ(page->getShareCount(), 3);
    auto* row = rowAt<SocialUnitNode>(page->getTableView(), SocialLayer::kShareCountRow);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getBuyCountLabel()->text(), "3");
    // The text is kept up to date although the label stays hidden.
    EXPECT_FALSE(row->getBuyCountLabel()->isVisible());
}

TEST_F(SocialPageTest, TheShareEntryWithoutSharesAlerts)
{
    SocialLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    page->touchKind(SocialLayer::kShare);
    game.harness().step(2);
    EXPECT_EQ(alertText(), "There is nothing to share yet.");
}

TEST_F(SocialPageTest, TheTrophiesEntrySwitchesOnTheirList)
{
    SocialLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    page->touchKind(SocialLayer::kTrophies);
    ASSERT_TRUE(game.waitForCommand(300));
    // Two zero 16-bit fields and no rows: an answer without trophies is enough to switch the
    // screen.
    ASSERT_TRUE(push(300, Body().i16(0).i16(0)));
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<TrophyListLayer*>(main()->getCurLayer()), nullptr);
    EXPECT_EQ(model()->getTrophyType(), 2);
}

}  // namespace
