// The own guild's screens on their real layouts in a session logged in
// against the fake game server: the guild's own screen with its notice,
// leaving and dissolving, the guild tabs, the members by prestige with the
// post, kick and hand-over answers, the applicants and refusing them all,
// and the removal from the guild on each of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/FriendApplyLayer.h"
#include "View/Guild/GuildApplyLayer.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Guild/GuildMemberLayer.h"
#include "View/Guild/GuildTabs.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GuildRecords.h"
#include "support/game/MainScenePages.h"
#include "util/GameConstants.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::friendForm;
using eng::test::guildListBody;
using eng::test::guildRecord;
using eng::test::guildRow;
using eng::test::memberForm;

// The id of the player logged in. It opens the expected request bodies and also stands in server
// messages and member lists wherever the player himself is meant.
constexpr const char* kMe = "p-1";

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

std::string alertOf(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// Without an argument this is the whole body of a command that needs only the player, such as
// leaving, dissolving or refusing all applicants.
std::string withPid(const std::string& rest = std::string())
{
    return Body().str(kMe).raw(rest);
}

/// `i16 n | n × member form` of `members`.
std::string membersBody(const std::vector<std::string>& members)
{
    // The count goes first as 16 bits and the forms follow in the order given, which need not be
    // the order the screen shows.
    Body b;
    b.i16(static_cast<short>(members.size()));
    for (const std::string& member : members) b.raw(member);
    return b;
}

/// `i16 n | n × (str id | i32 post)`.
std::string postPairs(const std::vector<std::pair<std::string, int>>& pairs)
{
    Body b;
    b.i16(static_cast<short>(pairs.size()));
    for (const auto& pair : pairs) b.str(pair.first).i32(pair.second);
    return b;
}

// The common ground of the own-guild tests. `joinGuild` pushes the player's guild into the model
// and `openOwnGuild` then shows it; `openMembers` and `openApplicants` go on from there through
// the guild tabs, with the list they need scripted as the server's answer. The parameterised
// suites below derive from this class to run one scenario over several posts, answers or screens.
class OwnGuildScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(1.0);
        ASSERT_NE(eng::test::shown<HomeLayer>(), nullptr);
    }

    static GuildModel* guilds() { return GuildModel::sharedGuildModel(); }
    eng::test::Harness& h() { return game.harness(); }

    /// The own guild "g-1" arrives with the role at `post`.
    void joinGuild(int post)
    {
        // The guild comes as a push, without a request from the client, and is in the model only
        // once delivered. The last number is the player's post, which decides what the screens
        // allow. A failed assertion ends this helper only, not the test that called it.
        game.server().push(kCmdMyGuild, Body().u8(1).raw(guildRecord(guildRow(1))).i32(5).i32(7).i32(post));
        ASSERT_TRUE(game.deliver());
        ASSERT_NE(guilds()->getMyGuild(), nullptr);
    }
    /// Switches the current screen to `name` and lets it slide in.
    template <class T>
    T* open(const char* name, const char* file)
    {
        // Null comes back when the layer shown cannot switch or the new one is not reached, so the
        // helpers built on this pass a null on for the test to assert.
        auto* current = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, file);
        return eng::test::arriveAt<T>(h(), name);
    }
    GuildInfoLayer* openOwnGuild(int post)
    {
        joinGuild(post);
        return open<GuildInfoLayer>("GuildInfoLayer", "guildInfoLayer.ccbi");
    }
    /// The member list of `members` arrives through the members tab of the own guild's screen.
    GuildMemberLayer* openMembers(int post, const std::vector<std::string>& members)
    {
        GuildInfoLayer* info = openOwnGuild(post);
        if (info == nullptr) return nullptr;
        // The answer has to be ready before the tab is pressed, because pressing it is what sends
        // the request. The member screen follows once the list has been delivered.
        game.server().answer(kCmdGuildMemberList, membersBody(members));
        info->menuDelegate(GuildTabs::kMembers);
        if (!game.deliver()) return nullptr;
        return eng::test::arriveAt<GuildMemberLayer>(h(), "GuildMemberLayer");
    }
    GuildApplyLayer* openApplicants(const std::vector<std::string>& applicants)
    {
        // The post is fixed to officer, since a plain member who presses this tab gets an alert
        // and no list.
        GuildInfoLayer* info = openOwnGuild(GuildModel::kPostOfficer);
        if (info == nullptr) return nullptr;
        game.server().answer(kCmdGuildApplyList, membersBody(applicants));
        info->menuDelegate(GuildTabs::kApplicants);
        if (!game.deliver()) return nullptr;
        return eng::test::arriveAt<GuildApplyLayer>(h(), "GuildApplyLayer");
    }
    static std::string alertText()
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    void pressAlertOk()
    {
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        ok->activate();
        h().advance(0.5);
    }
    static TitleLayer* bar() { return eng::test::mainScene()->getTitleLayer(); }
    /// The requests of `command` once every request sent so far has arrived.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        // Flushing first lets a test claim that a command was not sent, since nothing can still be
        // on its way. It is an EXPECT because the fatal assertions of GoogleTest can be used only
        // in functions returning void.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    static SocialFriendUnitNode* rowOf(eng::TableViewDataSource* screen, eng::TableView* table, int idx)
    {
        // The cell is asked of the data source itself, so it reflects what the screen would show
        // for that index now. The result is null when the row is of another kind.
        return dynamic_cast<SocialFriendUnitNode*>(
            screen->tableCellAtIndex(table, idx)->childByTag(ScreenList::kRowTag));
    }

    eng::test::GameSession game;
};

// --- the own guild's screen -------------------------------------------------------

TEST_F(OwnGuildScreensTest, TheOwnGuildShowsItsFiguresAndTheTabs)
{
    GuildInfoLayer* screen = openOwnGuild(GuildModel::kPostOfficer);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isPopup());
    EXPECT_EQ(screen->_guildNameLabel->text(), "Guild 1");
    EXPECT_EQ(screen->_leaderNameLabel->text(), "Zhao Yun");
    EXPECT_EQ(screen->_memberLabel->text(), "18/30");
    EXPECT_EQ(screen->_descLabel->text(), "Train at dawn");
    // Of the three menus only the second belongs to the own guild; the first and third are for the
    // popups of other guilds.
    EXPECT_FALSE(screen->_menu1Node->isVisible());
    EXPECT_TRUE(screen->_menu2Node->isVisible());
    EXPECT_FALSE(screen->_menu3Node->isVisible());
    EXPECT_EQ(screen->_editNode->tag(), BaseLayer::kEditBoxHolderTag);
    ASSERT_NE(screen->getInput(), nullptr);
    // The input box exists from the start but stays hidden until the notice is edited. The label
    // shows the guild's notice while the typed text is still empty.
    EXPECT_FALSE(screen->getInput()->isVisible());
    EXPECT_EQ(screen->getDesc(), "");
    EXPECT_EQ(screen->onClickHelp(), 19);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->getTitle()->str(), text(kTitleMyGuild));
    EXPECT_EQ(bar()->getButtonName()->str(), text(kTitleGuildGuide));
    ASSERT_NE(bar()->getButtonList(), nullptr);
    ASSERT_EQ(bar()->getButtonList()->size(), 5u);
    EXPECT_EQ(bar()->getButtonList()->at<eng::Text>(4)->str(), text(kTitleGuildApplyList));
    EXPECT_EQ(bar()->getSwordMenuDelegate(), static_cast<SwordMenuDelegate*>(screen));
    EXPECT_EQ(std::string(screen->textLeftMenuItemLabel()), text(kTitleGuildList));
    EXPECT_EQ(std::string(screen->textRightMenuItemLabel()), text(kMenu21));
}

TEST_F(OwnGuildScreensTest, AnEmptyNoticeShowsItsHint)
{
    // The record is the usual one with its notice cleared. A lambda called on the spot makes that
    // change inside the expression, so the body can still be written as one chain.
    game.server().push(kCmdMyGuild, Body()
                                        .u8(1)
                                        .raw(guildRecord([] {
                                            eng::test::GuildRow row = guildRow(1);
                                            row.desc.clear();
                                            return row;
                                        }()))
                                        .i32(0)
                                        .i32(0)
                                        .i32(0));
    ASSERT_TRUE(game.deliver());
    auto* screen = open<GuildInfoLayer>("GuildInfoLayer", "guildInfoLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_descLabel->text(), text(kEditBoxInfo3));
    // The last number pushed was post 0, the leader's, so the right button has another label here
    // than for the officer in the test above.
    EXPECT_EQ(std::string(screen->textRightMenuItemLabel()), text(kMenu22));
}

// One case of leaving: the post held, the question it must raise and the command its OK must send.
// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct LeaveRow {
    const char* name;
    int post;
    const char* alertKey;
    short command;
};

// Takes the session and helpers from the fixture and the row from GoogleTest's parameter
// interface.
class LeavingTest : public OwnGuildScreensTest, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(LeavingTest, TheConfirmedCommandLeavesForTheGuildList)
{
    const LeaveRow& row = GetParam();
    GuildInfoLayer* screen = openOwnGuild(row.post);
    ASSERT_NE(screen, nullptr);
    // A member and an applicant are planted so that the checks for emptiness after leaving have
    // something to prove.
    guilds()->getMemberList()->push(Friend::create());
    guilds()->getApplyList()->push(Friend::create());
    screen->onClickRight();
    EXPECT_EQ(alertText(), alertOf(row.alertKey));
    game.server().answer(row.command, Body().u8(1));
    // Two answers are needed before the OK: one for leaving and one for the guild list, which the
    // client asks for next and then opens. Ranks 1 to 3 make the three guilds checked below.
    game.server().answer(kCmdGuildList, guildListBody(1, 3));
    pressAlertOk();
    ASSERT_NE(eng::test::arriveAt<GuildListLayer>(h(), "GuildListLayer"), nullptr);
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);
    EXPECT_TRUE(guilds()->getMemberList()->empty());
    EXPECT_TRUE(guilds()->getApplyList()->empty());
    EXPECT_EQ(guilds()->getGuildListDict()->size(), 3u);
    const auto asked = sent(row.command);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, withPid());
    // Only the command of the post went.
    const short other = row.command == kCmdGuildLeave ? kCmdGuildDissolve : kCmdGuildLeave;
    // The flush inside `sent` above covers this command as well, so looking at what has arrived is
    // enough.
    EXPECT_TRUE(game.requestsOf(other).empty());
}

// Only post 0 dissolves. Posts 1 and 3 raise the same question and send the same command, so the
// second rank is treated as any other member here.
INSTANTIATE_TEST_SUITE_P(Posts, LeavingTest,
                         ::testing::Values(LeaveRow{"LeaderDissolves", 0, kAlertInfo52, kCmdGuildDissolve},
                                           LeaveRow{"SecondRankLeaves", 1, kAlertInfo51, kCmdGuildLeave},
                                           LeaveRow{"MemberLeaves", 3, kAlertInfo51, kCmdGuildLeave}),
                         [](const ::testing::TestParamInfo<LeaveRow>& info) { return info.param.name; });

TEST_F(OwnGuildScreensTest, ARefusedLeaveKeepsTheGuildAndTheScreen)
{
    GuildInfoLayer* screen = openOwnGuild(2);
    ASSERT_NE(screen, nullptr);
    game.server().answer(kCmdGuildLeave, Body().u8(0));
    // The confirmation is called directly, without raising the alert first, because this test is
    // about the answer and not the question.
    screen->onClickAlertOK();
    ASSERT_TRUE(game.deliver());
    // A whole second leaves time for a change of screen, so finding the same screen afterwards
    // shows that none was started.
    h().advance(1.0);
    EXPECT_NE(guilds()->getMyGuild(), nullptr);
    EXPECT_EQ(eng::test::shown<GuildInfoLayer>(), screen);
    // The guild list is fetched only after a successful leave, so a refusal must not cause that
    // request.
    EXPECT_TRUE(sent(kCmdGuildList).empty());
}

TEST_F(OwnGuildScreensTest, TheLeftButtonOpensTheGuildListHeldOrAskedFor)
{
    GuildInfoLayer* screen = openOwnGuild(2);
    ASSERT_NE(screen, nullptr);
    // No guilds are held at this point, so the button has to ask for them first. The own guild
    // stays, since looking at the list is not leaving.
    game.server().answer(kCmdGuildList, guildListBody(1, 2));
    screen->onClickLeft();
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(eng::test::arriveAt<GuildListLayer>(h(), "GuildListLayer"), nullptr);
    EXPECT_NE(guilds()->getMyGuild(), nullptr);
    EXPECT_EQ(guilds()->getGuildListDict()->size(), 2u);
}

// --- the notice -------------------------------------------------------------------

struct NoticeRow {
    const char* name;
    // The raw body of the answer. An empty one carries no result at all and has to count as taken,
    // which is why the row states the expected outcome separately.
    std::string answer;
    bool taken;
};

// Runs the whole edit once for each kind of answer, with the fixture's session and helpers at
// hand.
class NoticeTest : public OwnGuildScreensTest, public ::testing::WithParamInterface<NoticeRow> {};

TEST_P(NoticeTest, TheTypedNoticeStaysOnTheScreenUntilTheAnswer)
{
    const NoticeRow& row = GetParam();
    GuildInfoLayer* screen = openOwnGuild(GuildModel::kPostLeader);
    ASSERT_NE(screen, nullptr);
    // The own guild is also put into the guild list. A taken notice has to empty that list, so
    // that it is fetched anew instead of keeping the old text, while a refused one leaves it
    // alone.
    guilds()->getGuildListDict()->set(1, guilds()->getMyGuild());
    // The first press starts the editing: the box is filled with the present notice, the menu
    // gives way to it and the button gets another text.
    screen->onClickEdit(nullptr);
    ASSERT_TRUE(screen->isEditing());
    EXPECT_EQ(screen->getInput()->text(), "Train at dawn");
    EXPECT_FALSE(screen->_menu2Node->isVisible());
    EXPECT_EQ(screen->_editText->text(), text(kTextInfo24));
    screen->getInput()->typeText("March at dusk");
    EXPECT_EQ(screen->_descLabel->text(), "March at dusk");
    // Typing changes nothing the server has not taken.
    EXPECT_EQ(guilds()->getMyGuild()->getGuildDesc()->str(), "Train at dawn");
    EXPECT_EQ(guilds()->getGuildListDict()->size(), 1u);
    screen->getInput()->closeKeyboard();
    // Closing the keyboard brings the menu back and hides the box, but sends nothing. The typed
    // text waits for the second press of the edit button.
    EXPECT_TRUE(screen->_menu2Node->isVisible());
    EXPECT_FALSE(screen->getInput()->isVisible());

    game.server().answer(kCmdGuildNotice, row.answer);
    // The second press sends the guild's id and the typed text, and the answer ends the editing
    // whether it is yes or no.
    screen->onClickEdit(nullptr);
    ASSERT_TRUE(game.deliver());
    const auto asked = sent(kCmdGuildNotice);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, withPid(Body().str("g-1").str("March at dusk")));
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(screen->_editText->text(), text(kTextInfo25));
    EXPECT_TRUE(screen->_menu2Node->isVisible());
    // After a refusal the label has to fall back to the old notice, so label and model are
    // compared with the same text.
    const std::string shown = row.taken ? "March at dusk" : "Train at dawn";
    EXPECT_EQ(screen->_descLabel->text(), shown);
    EXPECT_EQ(guilds()->getMyGuild()->getGuildDesc()->str(), shown);
    EXPECT_EQ(guilds()->getGuildListDict()->empty(), row.taken);
}

// The third row shows that an answer without a result byte is handled like a yes.
INSTANTIATE_TEST_SUITE_P(Answers, NoticeTest,
                         ::testing::Values(NoticeRow{"Taken", Body().u8(1), true},
                                           NoticeRow{"Refused", Body().u8(0), false},
                                           NoticeRow{"WithoutResult", std::string(), true}),
                         [](const ::testing::TestParamInfo<NoticeRow>& info) { return info.param.name; });

TEST_F(OwnGuildScreensTest, WhileEditingATouchOnTheNoticeOpensTheKeyboardAgain)
{
    GuildInfoLayer* screen = openOwnGuild(GuildModel::kPostOfficer);
    ASSERT_NE(screen, nullptr);
    // The label's position is given in the space of its parent, so the parent's transform turns it
    // into the world point needed for a touch.
    const eng::Point notice = screen->_descLabel->parent()->toWorld().apply(screen->_descLabel->position());
    // Not editing: a touch on the notice does nothing.
    h().step(h().tap(notice.x, notice.y));
    h().step();
    // Without this first half the test would also pass if a touch on the notice opened the
    // keyboard at any time.
    EXPECT_FALSE(screen->getInput()->isEditing());
    screen->onClickEdit(nullptr);
    // Editing goes on with the keyboard closed and the box hidden, which is the state from which a
    // touch has to bring both back.
    screen->getInput()->closeKeyboard();
    ASSERT_FALSE(screen->getInput()->isVisible());
    h().step(h().tap(notice.x, notice.y));
    h().step();
    EXPECT_TRUE(screen->getInput()->isVisible());
    // The box and the screen each have an editing state: the box's follows the keyboard, while the
    // screen's lasts until the notice is answered.
    EXPECT_TRUE(screen->getInput()->isEditing());
    EXPECT_TRUE(screen->isEditing());
}

TEST_F(OwnGuildScreensTest, AnEmptyNoticeIsNotSentAndMembersMayNotEdit)
{
    GuildInfoLayer* screen = openOwnGuild(GuildModel::kPostOfficer);
    ASSERT_NE(screen, nullptr);
    screen->onClickEdit(nullptr);
    screen->getInput()->typeText("");
    // With all text removed the label shows the hint, as it does for a guild that never had a
    // notice.
    EXPECT_EQ(screen->_descLabel->text(), text(kEditBoxInfo3));
    // The second press would normally send the text. With nothing typed it sends nothing and
    // leaves the player in the editor.
    screen->onClickEdit(nullptr);
    EXPECT_TRUE(screen->isEditing());
    EXPECT_TRUE(sent(kCmdGuildNotice).empty());

    // The post is lowered in the middle of an edit. The press after it is refused with an alert,
    // which shows that the right is checked at each press and not only when the editing starts.
    guilds()->setMyPost(2);
    screen->getInput()->closeKeyboard();
    screen->onClickEdit(nullptr);
    EXPECT_EQ(alertText(), alertOf(kAlertInfo54));
    EXPECT_TRUE(sent(kCmdGuildNotice).empty());
}

// --- the tabs ---------------------------------------------------------------------

TEST_F(OwnGuildScreensTest, TheTabsLeadToTheMembersTheApplicantsAndBack)
{
    GuildMemberLayer* members = openMembers(GuildModel::kPostOfficer, {memberForm("m-1", "Ma Chao", 5, 2)});
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(bar()->getTitle()->str(), text(kTitleGuildMemberList));
    EXPECT_EQ(std::string(members->textRightMenuItemLabel()), text(kMenu28));
    // The screen's own tab does nothing.
    members->menuDelegate(GuildTabs::kMembers);
    // The one request is the one that opened this screen, so pressing its own tab did not ask
    // again.
    EXPECT_EQ(sent(kCmdGuildMemberList).size(), 1u);
    // Applicants held: their screen opens at once.
    guilds()->getApplyList()->push(Friend::create());
    members->menuDelegate(GuildTabs::kApplicants);
    auto* applicants = eng::test::arriveAt<GuildApplyLayer>(h(), "GuildApplyLayer");
    ASSERT_NE(applicants, nullptr);
    // The applicant planted above makes the list non-empty, so the tab has no need to ask the
    // server. With an empty list it would send the request, which is how `openApplicants` gets
    // there.
    EXPECT_TRUE(sent(kCmdGuildApplyList).empty());
    EXPECT_EQ(bar()->getTitle()->str(), text(kTitleGuildApplyList));
    EXPECT_EQ(std::string(applicants->textRightMenuItemLabel()), text(kMenu23));
    applicants->menuDelegate(GuildTabs::kOwnGuild);
    auto* info = eng::test::arriveAt<GuildInfoLayer>(h(), "GuildInfoLayer");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isPopup());
}

TEST_F(OwnGuildScreensTest, APlainMemberIsRefusedTheApplicants)
{
    GuildInfoLayer* screen = openOwnGuild(2);
    ASSERT_NE(screen, nullptr);
    screen->menuDelegate(GuildTabs::kApplicants);
    EXPECT_EQ(alertText(), alertOf(kAlertInfo50));
    // A second passes so that a change of screen started in spite of the alert would show.
    h().advance(1.0);
    EXPECT_EQ(eng::test::shown<GuildInfoLayer>(), screen);
    EXPECT_TRUE(sent(kCmdGuildApplyList).empty());
}

// One screen from which the player can be removed, with the way to open it. The function takes the
// base fixture because the derived one is declared only after this struct.
struct RemovedRow {
    const char* name;
    std::function<bool(OwnGuildScreensTest&)> open;
};

// The helpers of the fixture are protected, so the lambdas in the parameter list cannot call them.
// These public wrappers open the screens for them and tell whether it worked.
class RemovedTest : public OwnGuildScreensTest, public ::testing::WithParamInterface<RemovedRow> {
public:
    bool openInfo() { return openOwnGuild(2) != nullptr; }
    bool openMemberList() { return openMembers(2, {memberForm(kMe, "Hero", 1, 2)}) != nullptr; }
    bool openApplicantList() { return openApplicants({friendForm("a-1", "Pang De")}) != nullptr; }
};

TEST_P(RemovedTest, RemovalFromTheGuildReturnsToTheHubWithAnAlert)
{
    ASSERT_TRUE(GetParam().open(*this));
    // The message names the player himself as the one who left. It comes unasked, so it can arrive
    // on any of the three screens, and each must give up the guild and go home.
    game.server().push(kCmdGuildMemberLeft, Body().str(kMe));
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(eng::test::arriveAt<HomeLayer>(h(), "HomeLayer"), nullptr);
    EXPECT_EQ(alertText(), alertOf(kAlertInfo60));
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);
}

// The downcasts are valid because the test body passes itself, and each of these tests is a
// RemovedTest.
INSTANTIATE_TEST_SUITE_P(
    Screens, RemovedTest,
    ::testing::Values(
        RemovedRow{"OwnGuild", [](OwnGuildScreensTest& t) { return static_cast<RemovedTest&>(t).openInfo(); }},
        RemovedRow{"Members", [](OwnGuildScreensTest& t) { return static_cast<RemovedTest&>(t).openMemberList(); }},
        RemovedRow{"Applicants",
                   [](OwnGuildScreensTest& t) { return static_cast<RemovedTest&>(t).openApplicantList(); }}),
    [](const ::testing::TestParamInfo<RemovedRow>& info) { return info.param.name; });

// --- the members ------------------------------------------------------------------

TEST_F(OwnGuildScreensTest, TwentyOneMembersByPrestigeFillTwoPages)
{
    std::vector<std::string> members;
    for (int k = 1; k <= 21; ++k) {
        // Prestige rises with k but peaks at member 7.
        const int prestige = k == 7 ? 1000 : 10 * k;
        // The post cycles through 0 to 4 with k, so member 7 gets 7 % 5 = 2.
        members.push_back(memberForm("m-" + std::to_string(k), "Member " + std::to_string(k), prestige, k % 5));
    }
    GuildMemberLayer* screen = openMembers(GuildModel::kPostOfficer, members);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->total(), 21);
    TripleTableView* list = screen->pagedList();
    ASSERT_NE(list, nullptr);
    eng::TableView* page1 = list->tableWithTag(TripleTableView::kCurTableTag);
    EXPECT_EQ(screen->numberOfCellsInTableView(page1), 20);
    // Member 7 leads with 1000, ahead of member 21 with 210. The rest follow downwards, so the
    // order of the server's list, which starts with m-1, is not the order shown.
    EXPECT_EQ(screen->memberAt(page1, 0)->getFriendId()->str(), "m-7");
    EXPECT_EQ(screen->memberAt(page1, 1)->getFriendId()->str(), "m-21");
    SocialFriendUnitNode* first = rowOf(screen, page1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_nameLabel->text(), "Member 7");
    EXPECT_EQ(first->_lvLabel->text(), "Lv.12");
    // The text keys are numbered one above the post, so post 2 shows kGuildPost3.
    EXPECT_EQ(first->_timeLabel->text(), text(kGuildPost3));
    EXPECT_TRUE(first->_idLabel->isVisible());
    EXPECT_EQ(first->_idLabel->text(), eng::text::replaceFirst(text(kTextInfo62), "<cnt>", "1000"));
    list->nextpage();
    h().advance(0.5);
    eng::TableView* page2 = list->tableWithTag(TripleTableView::kCurTableTag);
    // 21 members leave one for the second page: m-1, whose prestige of 10 is the lowest.
    EXPECT_EQ(screen->numberOfCellsInTableView(page2), 1);
    EXPECT_EQ(screen->memberAt(page2, 0)->getFriendId()->str(), "m-1");
}

TEST_F(OwnGuildScreensTest, PostsUpdateInPlaceAndAKickedMemberLeaves)
{
    GuildMemberLayer* screen = openMembers(
        GuildModel::kPostOfficer, {memberForm("m-1", "Ma Chao", 30, 2), memberForm("m-2", "Pang Tong", 20, 3)});
    ASSERT_NE(screen, nullptr);
    // The answer names one member the guild does not have, which has to be passed over without
    // spoiling the next pair. It leaves out m-1, who therefore keeps post 2, while m-2 goes from 3
    // to 1.
    game.server().answer(kCmdGuildPostRefresh, Body().u8(1).raw(postPairs({{"nobody", 0}, {"m-2", 1}})));
    screen->onClickRight();
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdGuildPostRefresh)[0].body, withPid());
    EXPECT_EQ(guilds()->memberWithId("m-2")->getMemberPost(), 1);
    EXPECT_EQ(guilds()->memberWithId("m-1")->getMemberPost(), 2);
    eng::TableView* page = screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
    // Row 1 is m-2, since rows follow prestige, 30 before 20, and a new post does not move them.
    EXPECT_EQ(rowOf(screen, page, 1)->_timeLabel->text(), text(kGuildPost2));

    // The member popup kicks m-1; the answer closes it and shortens the list.
    ASSERT_NE(FriendApplyLayer::openFor(guilds()->memberWithId("m-1"), FriendApplyLayer::kKindGuildMember), nullptr);
    h().advance(0.5);
    game.server().answer(kCmdGuildKick, Body().u8(1).str("m-1"));
    FriendApplyLayer* popup = FriendApplyLayer::shown();
    ASSERT_NE(popup, nullptr);
    // The kick only raises a question; the request goes out with its OK.
    popup->onClickKick(nullptr);
    // The confirmation shares its tag with the popup: its OK is pressed in its stead.
    popup->onClickAlertOK();
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdGuildKick)[0].body, withPid(Body().str("m-1")));
    // The screen's own total and the count held by the paged list both have to fall, or the list
    // would keep a row with no member behind it.
    EXPECT_EQ(screen->total(), 1);
    EXPECT_EQ(screen->pagedList()->getTotalUnitCount(), 1);
    EXPECT_EQ(guilds()->memberWithId("m-1"), nullptr);
    h().advance(0.5);
    EXPECT_EQ(FriendApplyLayer::shown(), nullptr);

    // A refused kick changes nothing.
    game.server().push(kCmdGuildKick, Body().u8(0).str("m-2"));
    // This refusal comes as a push and names m-2, the only member left, so a kick carried out in
    // spite of it would bring the total to 0.
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->total(), 1);
}

TEST_F(OwnGuildScreensTest, TheHandOverAnswerCanMakeThePlayerTheLeader)
{
    GuildMemberLayer* screen =
        openMembers(GuildModel::kPostOfficer, {memberForm("m-1", "Zhao Yun", 30, 0), memberForm(kMe, "Hero", 20, 1)});
    ASSERT_NE(screen, nullptr);
    // The answer carries both new posts, and the player is one of the two. Three things follow
    // from it: the player's own post, the posts in the member list and the leader's name, which is
    // taken over from the player's entry.
    game.server().push(kCmdGuildTransfer, Body().u8(1).raw(postPairs({{kMe, 0}, {"m-1", 1}})));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(guilds()->getMyPost(), GuildModel::kPostLeader);
    EXPECT_EQ(guilds()->getMyGuild()->getGuildLeaderName()->str(), "Hero");
    EXPECT_EQ(guilds()->memberWithId(kMe)->getMemberPost(), 0);
    EXPECT_EQ(guilds()->memberWithId("m-1")->getMemberPost(), 1);
    eng::TableView* page = screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
    // Row 0 is still m-1, whose prestige is higher, now showing the text for post 1.
    EXPECT_EQ(rowOf(screen, page, 0)->_timeLabel->text(), text(kGuildPost2));
    // Back on the own guild's screen the leader dissolves.
    screen->menuDelegate(GuildTabs::kOwnGuild);
    auto* info = eng::test::arriveAt<GuildInfoLayer>(h(), "GuildInfoLayer");
    ASSERT_NE(info, nullptr);
    // The screen is built anew with the changed post, so the button has the leader's label and no
    // longer the officer's.
    EXPECT_EQ(std::string(info->textRightMenuItemLabel()), text(kMenu22));
}

// --- the applicants ---------------------------------------------------------------

struct RefuseAllRow {
    // One answer to refusing all applicants: its raw body and whether the list has to be empty
    // afterwards.
    const char* name;
    std::string answer;
    bool emptied;
};

// Runs the refusal once for each kind of answer, on top of the common fixture.
class RefuseAllTest : public OwnGuildScreensTest, public ::testing::WithParamInterface<RefuseAllRow> {};

TEST_P(RefuseAllTest, TheApplicantsStayUntilTheServerRefusesThem)
{
    const RefuseAllRow& row = GetParam();
    GuildApplyLayer* screen = openApplicants({friendForm("a-1", "Pang De"), friendForm("a-2", "Ma Dai")});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->table()), 2);
    SocialFriendUnitNode* second = rowOf(screen, screen->table(), 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->_nameLabel->text(), "Ma Dai");
    // The time line is a fixed text followed by the applicant's last time online, read here from
    // the same entry of the screen's list that fills the row.
    EXPECT_EQ(second->_timeLabel->text(),
              text(kBoxInfo5) + screen->getTempList()->at<Friend>(1)->getFriendLastOnlineTime()->str());
    game.server().answer(kCmdGuildRejectAll, row.answer);
    screen->onClickRight();
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdGuildRejectAll)[0].body, withPid());
    // The model, the screen's own list and the table are compared with one number, because the
    // three have to change together or not at all.
    const std::size_t left = row.emptied ? 0u : 2u;
    EXPECT_EQ(guilds()->getApplyList()->size(), left);
    EXPECT_EQ(screen->getTempList()->size(), left);
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->table()), static_cast<int>(left));
}

// As with the notice, an answer without a result byte counts as done.
INSTANTIATE_TEST_SUITE_P(Answers, RefuseAllTest,
                         ::testing::Values(RefuseAllRow{"Done", Body().u8(1), true},
                                           RefuseAllRow{"Refused", Body().u8(0), false},
                                           RefuseAllRow{"WithoutResult", std::string(), true}),
                         [](const ::testing::TestParamInfo<RefuseAllRow>& info) { return info.param.name; });

TEST_F(OwnGuildScreensTest, ADecidedApplicantLeavesTheModelAndTheList)
{
    GuildApplyLayer* screen = openApplicants({friendForm("a-1", "Pang De"), friendForm("a-2", "Ma Dai")});
    ASSERT_NE(screen, nullptr);
    FriendApplyLayer* popup =
        FriendApplyLayer::openFor(screen->getTempList()->at<Friend>(0), FriendApplyLayer::kKindGuildApplicant);
    ASSERT_NE(popup, nullptr);
    game.server().answer(kCmdGuildDecideApply, Body().u8(1).str("a-1"));
    // Accepting sends the decision as 1 and then the applicant's id. The answer names the id
    // again, and that is how the client knows whom to take off.
    popup->onClickApply(nullptr);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdGuildDecideApply)[0].body, withPid(Body().u8(1).str("a-1")));
    // The decided applicant is gone from the model and from the screen's list, and "a-2" remains
    // in front.
    ASSERT_EQ(guilds()->getApplyList()->size(), 1u);
    EXPECT_EQ(guilds()->getApplyList()->at<Friend>(0)->getFriendId()->str(), "a-2");
    ASSERT_EQ(screen->getTempList()->size(), 1u);
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->table()), 1);
    // The popup is closed as soon as the answer has been handled; no further time is needed,
    // unlike in the kick test, which waits half a second.
    EXPECT_EQ(FriendApplyLayer::shown(), nullptr);
}

}  // namespace
