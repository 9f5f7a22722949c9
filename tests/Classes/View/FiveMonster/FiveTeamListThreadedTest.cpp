// The tournament's team list, search and creation on their real layouts in
// a session logged in against the fake game server: the list paged by 20
// and the parts it asks for, its rows and title bar, the join-key popup
// that stands before a keyed team, the search by the number a text starts
// with, the key characters the creation takes, and the road from a created
// team to the team room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/FiveMonster/FiveMonsterCreatLayer.h"
#include "View/FiveMonster/FiveMonsterKeyLayer.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterSearchDoneLayer.h"
#include "View/FiveMonster/FiveMonsterSearchLayer.h"
#include "View/FiveMonster/FiveMonsterTeamListLayer.h"
#include "View/FiveMonster/FiveMonsterTeamUnitNode.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "support/game/Records.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::listOf;
using eng::test::mainScene;

// Shorthand for the shared tournament model. The screens under test and the assertions both go
// through this one object, so a test sets up team state here before it opens a screen.
FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

/// A team of the list form: id, description, members, key, picture,
/// evolve status, level, name.
std::string teamRow(int id, const std::string& key = "")
{
    // The values come from the id so that a row can be checked without a table: team 5 has level
    // 20 + 5 = 25, team 31 has 20 + 1 = 21. The 3 members are what a row shows as "3/5". The order
    // of the writes is the wire order and must match what the model reads.
    return Body()
        .i32(id)
        .str("Desc " + std::to_string(id))
        .i32(3)
        .str(key)
        .i32(9)
        .u8(1)
        .i32(20 + id % 10)
        .str("Team " + std::to_string(id));
}

// Ids run on from `first` and the teams have no key: teamsOf(46, 20) holds the teams 46 to 65. A
// team that needs a key is built with teamRow directly.
std::string teamsOf(int first, int count)
{
    std::vector<std::string> rows;
    for (int k = 0; k < count; ++k) rows.push_back(teamRow(first + k));
    return listOf(rows);
}

// The requests checked here start with the player's id as a string. `rest` is appended raw, with
// nothing put between, so the result can be compared byte for byte with a received body;
// withPid("") is a request that carries the id alone.
std::string withPid(const std::string& rest)
{
    return Body().str("p-1").raw(rest);
}

std::string configText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

/// What the alert box shows for the text of `key`.
std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(configText(key));
}

// Gives an empty string when no alert is up, so comparing it with "" is how the tests say that
// nothing was reported.
std::string alertText()
{
    auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    return alert != nullptr ? alert->infoText() : std::string();
}

// An alert stays on the main scene under its tag until it is removed. Closing it keeps a later
// alertText() from reading an old message; with no alert up this does nothing.
void closeAlert()
{
    if (mainScene()->childByTag(BaseController::kAlertTag) != nullptr)
        mainScene()->removeByTag(BaseController::kAlertTag);
}

// The popup is added to the main scene itself and not to the list, so only the scene's direct
// children are looked through. Null means that no popup stands there.
FiveMonsterKeyLayer* keyPopup()
{
    for (eng::Node* child : mainScene()->children()) {
        if (auto* popup = dynamic_cast<FiveMonsterKeyLayer*>(child)) return popup;
    }
    return nullptr;
}

// Only the role id is set, which is enough for tests that care about how many members a team has
// and who they are.
Fives* member(const std::string& id)
{
    Fives* mate = Fives::create();
    mate->setRoleID(eng::Text::create(id));
    return mate;
}

std::string teamViewBody()
{
    // A team with one member, the player "p-1". The team id 77 and the key "Key7" are what the
    // creation test reads back from the model once the team room is reached.
    return Body().u8(0).i32(0).i32(0).i16(0).i32(77).str("Key7").str("p-1").raw(
        listOf({Body().str("p-1").i32(7).u8(1).str("Me").i32(33).i32(0).i16(0)}));
}

// Does not derive from testing::Test itself: the plain tests add Test and the table tests add
// TestWithParam, which already contains Test. A Test base here would give the table fixtures two
// of them.
class FiveTeamsFixture {
protected:
    // A failed ASSERT only leaves this function, not the test. Each SetUp therefore wraps the call
    // in ASSERT_NO_FATAL_FAILURE; otherwise the test body would run on without a home screen.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(1.0);
        ASSERT_NE(eng::test::shown<HomeLayer>(), nullptr);
    }
    /// The teams 1 to `count` (without keys) arrive as one list answer.
    void holdTeams(int count)
    {
        // The list is pushed without a request, so it does not count among the requests the paging
        // tests compare. Call it before openList() so that the screen opens with the teams already
        // held, and wrap it like enter(), since it asserts too.
        game.server().push(kCmdFiveTeamList, teamsOf(1, count));
        ASSERT_TRUE(game.deliver());
        ASSERT_EQ(five()->getMaxTeamCnt(), count);
    }
    /// Switches the current screen to `name` and lets it slide in.
    template <class T>
    T* open(const char* name, const char* file)
    {
        // Null comes back when the current layer is not a BaseLayer, and callers must check the
        // result before use. The change only starts the slide; arriveAt then steps frames until
        // the new screen is there.
        auto* current = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, file);
        return eng::test::arriveAt<T>(game.harness(), name);
    }
    FiveMonsterTeamListLayer* openList()
    {
        return open<FiveMonsterTeamListLayer>("FiveMonsterTeamListLayer", "fiveMonsterTeamListLayer.ccbi");
    }
    /// The requests of `command` the server has, every earlier request
    /// included (the heartbeat sentinel has come after them).
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal
        // form. The flush has to come before the requests are read, or one still on its way would
        // be missed and a check for "nothing sent" would pass too early.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    /// Steps frames until the server has `n` requests of `command`, so the
    /// answers that lead to them are dispatched whatever else is queued.
    [[nodiscard]] bool stepUntilSent(short command, std::size_t n = 1)
    {
        // Counts from the start of the session, not from the call: when a command has been sent
        // once before, waiting for the next one needs n = 2. Unlike sent() it does not flush but
        // steps frames, which lets answers be handled and lead to further requests.
        return eng::test::stepUntil(game.harness(), [&] { return game.requestsOf(command).size() >= n; });
    }
    /// Turns the paged list to `page`, one page at a time.
    void turnTo(TripleTableView* list, int page)
    {
        // At most one of the two loops runs. Each ends only when getPageCount() reaches `page`, so
        // the page must exist in the list. The half second between turns lets one turn play out
        // before the next, and every page on the way is really visited, as its visit may ask for a
        // part.
        while (list->getPageCount() < page) {
            list->nextpage();
            game.harness().advance(0.5);
        }
        while (list->getPageCount() > page) {
            list->lastpage();
            game.harness().advance(0.5);
        }
    }

    eng::test::GameSession game;
};

class FiveTeams : public FiveTeamsFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// --- the layouts ---------------------------------------------------------------

TEST_F(FiveTeams, EveryLayoutReadsIntoItsClassWithEveryMemberBound)
{
    const std::vector<std::string> files{"fiveMonsterTeamListLayer.ccbi", "fiveMonsterTeamUnitNode.ccbi",
                                         "fiveMonsterSearchLayer.ccbi",   "fiveMonsterSearchDoneLayer.ccbi",
                                         "fiveMonsterCreatLayer.ccbi",    "fiveMonsterKeyLayer.ccbi"};
    for (const std::string& file : files) {
        // The log is shared and already holds lines from entering the game. Remembering its length
        // limits the check below to what reading this one layout adds.
        const std::size_t before = eng::Log::shared().lines().size();
        eng::Ref<eng::Node> root = eng::LayoutReader().read(file);
        ASSERT_NE(root.get(), nullptr) << file;
        // Every label of the screens is a caption: a text-table key, found
        // and shown (the row's labels are filled from its team).
        std::vector<eng::Node*> nodes;
        // Leaving the stack empty skips the label check for the team row, whose labels have no
        // text before a team is set. Its log lines are still checked.
        if (file != "fiveMonsterTeamUnitNode.ccbi") nodes.push_back(root.get());
        // Walks the whole node tree with a stack of its own in place of recursion: take a node,
        // push its children, look at the node, until nothing is left.
        while (!nodes.empty()) {
            eng::Node* node = nodes.back();
            nodes.pop_back();
            for (eng::Node* child : node->children()) nodes.push_back(child);
            auto* label = dynamic_cast<eng::TextLabel*>(node);
            if (label != nullptr) EXPECT_NE(label->text(), "") << file;
        }
        const auto lines = eng::Log::shared().lines();
        for (std::size_t k = before; k < lines.size(); ++k) {
            // A line tagged "layout" or "ccb" counts as a failed read or binding, so one of them
            // fails the file. Lines with other tags are let through.
            EXPECT_FALSE(lines[k].tagged && (lines[k].tag == "layout" || lines[k].tag == "ccb"))
                << file << ": " << lines[k].message;
        }
    }
    // The popup's members are also checked one by one. The key tests below reach into the mask,
    // the panel and the field's holder, and a null there would crash them instead of failing with
    // a clear message.
    auto* popup = dynamic_cast<FiveMonsterKeyLayer*>(eng::LayoutReader().read("fiveMonsterKeyLayer.ccbi"));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->_mask, nullptr);
    EXPECT_NE(popup->_alertNode, nullptr);
    EXPECT_NE(popup->_alertMenu1, nullptr);
    EXPECT_NE(popup->_posNode, nullptr);
}

// --- the paged list ------------------------------------------------------------

// Columns: teams held, the pages turned to in order, the rows of the current
// and of the next page's table at the end, the starts of the 664 sent.
struct PagingRow {
    // Names the case in the test output through RowName, so it must differ between the rows of one
    // table.
    std::string name;
    int held;
    std::vector<int> pages;
    int currentRows;
    int nextRows;
    std::vector<int> starts;
};

class FiveTeamPaging : public FiveTeamsFixture, public ::testing::TestWithParam<PagingRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveTeamPaging, RowsPerPageAndThePartsAskedFor)
{
    const PagingRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(holdTeams(row.held));
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    TripleTableView* list = screen->pagedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(screen->childByTag(BaseLayer::kPagedTableTag), list);
    EXPECT_EQ(screen->total(), row.held);
    // Turned in the order given, since the requests depend on the way taken and not just on the
    // last page.
    for (int page : row.pages) turnTo(list, page);
    // The count is asked of the screen, as the table's data source, with the table passed in;
    // which page is meant follows from the table's tag.
    EXPECT_EQ(screen->numberOfCellsInTableView(list->tableWithTag(TripleTableView::kCurTableTag)), row.currentRows);
    // The last page has no next table: the page after it has no rows.
    eng::TableView* next = list->tableWithTag(TripleTableView::kNextTableTag);
    EXPECT_EQ(next != nullptr ? screen->numberOfCellsInTableView(next) : 0, row.nextRows);
    std::vector<std::string> expected;
    // One part is a start index and the size 20. Comparing the whole vectors checks the number and
    // order of the requests as well as their contents.
    for (int start : row.starts) expected.push_back(withPid(Body().i32(start).i32(20)));
    std::vector<std::string> bodies;
    for (const auto& request : sent(kCmdFiveTeamList)) bodies.push_back(request.body);
    EXPECT_EQ(bodies, expected);
}

// With 45 teams, page 3 starts at index 40 and keeps 45 - 40 = 5 rows, with nothing after it. With
// 80 teams, page 3 shows 40 to 59 and its next table 60 to 79, so both have 20 rows and the next
// part starts at 80. In the 60 rows, page 2 asks from 60; going back to page 1 adds no request.
INSTANTIATE_TEST_SUITE_P(
    Five, FiveTeamPaging,
    ::testing::Values(PagingRow{"fortyFiveLastPageHoldsFive", 45, {2, 3}, 5, 0, {60}},
                      PagingRow{"sixtyPageTwoAsksFromSixtyPageOneNothing", 60, {2, 1}, 20, 20, {60}},
                      PagingRow{"eightyPageTwoNothingPageThreeFromEighty", 80, {2, 3}, 20, 20, {80}},
                      // Back and forth before the answer came: the part is asked for once.
                      PagingRow{"sixtyAskedOnceWhileItsAnswerIsAwaited", 60, {2, 1, 2}, 20, 20, {60}}),
    eng::test::RowName());

TEST_F(FiveTeams, RowsShowTheirTeamAndAListAnswerWidensTheList)
{
    ASSERT_NO_FATAL_FAILURE(holdTeams(45));
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    eng::TableView* current = screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
    // Keys count from 0 and the team ids here from 1, so cell 4 on the first page is key 4 and
    // shows team 5.
    EXPECT_EQ(screen->keyAt(current, 4), 4);
    // The cell is built by asking the data source directly, so the check does not depend on which
    // cells the table has on screen. The row itself is a child of the cell, found by its tag.
    auto* row =
        dynamic_cast<FiveMonsterTeamUnitNode*>(screen->tableCellAtIndex(current, 4)->childByTag(ScreenList::kRowTag));
    ASSERT_NE(row, nullptr);
    // The name is followed by a suffix from the text table, read through the same key here so that
    // the test does not depend on its wording.
    EXPECT_EQ(row->_nameLabel->text(), "Team 5" + configText("text_info_158"));
    EXPECT_EQ(row->_descLabel->text(), "Desc 5");
    EXPECT_EQ(row->_cntLabel->text(), "3/5");
    EXPECT_EQ(row->_levelLabel->text(), "Lv.25");

    // Twenty more teams follow the 45 held: 45 + 20 = 65. They go to the end of the dictionary, so
    // its last index, 64, holds team 65. The open screen and its paged list must both take the new
    // total, or the new pages could not be turned to.
    game.server().push(kCmdFiveTeamList, teamsOf(46, 20));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->total(), 65);
    EXPECT_EQ(screen->pagedList()->getTotalUnitCount(), 65);
    EXPECT_EQ(five()->getTeamDict()->get<FiveTeam>(64)->getId(), 65);
}

// Columns: my team's members, my team leader's id, the right button enabled.
struct LeaderRow {
    std::string name;
    int members;
    std::string leader;
    bool applications;
};

class FiveTeamLeader : public FiveTeamsFixture, public ::testing::TestWithParam<LeaderRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveTeamLeader, OnlyATeamLeaderCanOpenTheApplications)
{
    const LeaderRow& row = GetParam();
    // The members are "m-0" and "m-1", never the player. What makes "p-1" the leader in the last
    // row is therefore the leader id alone, not a place in the member list.
    for (int k = 0; k < row.members; ++k) five()->getTeamMate()->push(member("m-" + std::to_string(k)));
    five()->setLeaderId(eng::Text::create(row.leader));
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTitle()->str(), configText("title_five_4"));
    EXPECT_EQ(bar->getButtonName()->str(), configText("title_five_8"));
    EXPECT_EQ(bar->getButtonLayerName()->str(), "FiveMonsterSearchLayer");
    EXPECT_EQ(bar->getLayerName()->str(), "FiveMonsterReadyLayer");
    // The bar calls its delegate for the left and right buttons, so this pointer must be the open
    // list. The cast picks the delegate base of the screen, whose address may differ from that of
    // the screen object.
    EXPECT_EQ(bar->getSwordMenuDelegate(), static_cast<SwordMenuDelegate*>(screen));
    EXPECT_EQ(bar->_leftMenuItemLabel->text(), configText("title_five_7"));
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), configText("title_five_9"));
    EXPECT_EQ(bar->_rightMenuItem->isEnabled(), row.applications);
}

// Both conditions are needed: the team has members and its leader id is the player's, "p-1". The
// second row shows that an id left over from an earlier team does not enable the button while
// there are no members.
INSTANTIATE_TEST_SUITE_P(Five, FiveTeamLeader,
                         ::testing::Values(LeaderRow{"noTeam", 0, "", false},
                                           LeaderRow{"noTeamButAnOldLeaderId", 0, "p-1", false},
                                           LeaderRow{"aMember", 2, "p-9", false},
                                           LeaderRow{"theLeader", 2, "p-1", true}),
                         eng::test::RowName());

TEST_F(FiveTeams, TheTitleBarCreatesOutsideATeamAndAsksForTheApplications)
{
    // One member is enough to count as being in a team, so creating another is refused with an
    // alert and the list stays.
    five()->getTeamMate()->push(member("p-1"));
    five()->setLeaderId(eng::Text::create("p-1"));
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->onClickLeft();
    EXPECT_EQ(alertText(), alertInfo("alert_info_110"));
    closeAlert();
    EXPECT_NE(eng::test::shown<FiveMonsterTeamListLayer>(), nullptr);

    // Without members the player is outside a team. The list is opened anew after the change, and
    // from here on `again` is used, since the first screen has been replaced.
    five()->getTeamMate()->clear();
    FiveMonsterTeamListLayer* again = openList();
    ASSERT_NE(again, nullptr);
    again->onClickLeft();
    ASSERT_NE(eng::test::arriveAt<FiveMonsterCreatLayer>(game.harness(), "the creation"), nullptr);
}

TEST_F(FiveTeams, TheApplicationsAnswerLeavesForTheApplicationsScreen)
{
    five()->getTeamMate()->push(member("p-1"));
    five()->setLeaderId(eng::Text::create("p-1"));
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    // Set before the click, as the fake server replies the moment the request comes in. The 0 is
    // an empty list of applications; an empty list must lead to the screen just the same.
    game.server().answer(kCmdFiveApplyList, Body().i16(0));
    screen->onClickRight();
    ASSERT_TRUE(stepUntilSent(kCmdFiveApplyList));
    EXPECT_EQ(game.requestsOf(kCmdFiveApplyList).front().body, withPid(""));
    // The list is left for the applications (or already gone to them).
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [] {
        auto* list = eng::test::shown<FiveMonsterTeamListLayer>();
        return list == nullptr ||
               (list->getLayerName() != nullptr && list->getLayerName()->str() == "FiveMonsterApplyLayer");
    }));
}

// --- opening a team ------------------------------------------------------------

TEST_F(FiveTeams, ATeamWithoutAKeyOpensAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(holdTeams(3));
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    // Cell 1 holds team 2. For a team without a key the request still has a key field, sent as an
    // empty string.
    ASSERT_TRUE(
        eng::test::tapCell(game.harness(), screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag), 1));
    EXPECT_EQ(five()->getCurTeam(), five()->getTeamDict()->get<FiveTeam>(1));
    EXPECT_EQ(keyPopup(), nullptr);
    const auto asked = sent(kCmdFiveTeamInfo);
    // Exactly one request: a tap must not open the team twice.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().body, withPid(Body().i32(2).str("")));
}

TEST_F(FiveTeams, AKeyedTeamAsksForItsKeyUntilItIsRight)
{
    // The second team has id 31, so cell 1 and id 31 differ. A request built from the cell index
    // instead of the team's id would be caught below.
    game.server().push(kCmdFiveTeamList, listOf({teamRow(1), teamRow(31, "Ab3x")}));
    ASSERT_TRUE(game.deliver());
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        eng::test::tapCell(game.harness(), screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag), 1));
    FiveMonsterKeyLayer* popup = keyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(five()->getCurTeam()->getId(), 31);
    // Before the panel has opened there is no field, and OK does nothing.
    EXPECT_EQ(popup->getInput(), nullptr);
    popup->onClickOK(nullptr);
    EXPECT_EQ(alertText(), "");
    // The panel opens by animation; after 0.2 s it must be at full scale with the mask dimmed, and
    // only then does the input field exist.
    game.harness().advance(0.2);
    EXPECT_EQ(popup->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(popup->_alertNode->scale(), 1.0f);
    eng::EditBox* input = popup->getInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->parent(), popup->_posNode);
    // The field takes touches at the menu's priority and not at the popup's own, checked below, so
    // that it can be reached while the popup stands over the list.
    EXPECT_EQ(input->touchPriority(), FiveMonsterKeyLayer::kMenuPriority);
    EXPECT_EQ(input->hint(), configText("editBox_info_7"));
    EXPECT_EQ(input->maxLength(), 30);
    EXPECT_TRUE(popup->isTouchEnabled());
    EXPECT_EQ(popup->touchPriority(), FiveMonsterKeyLayer::kTouchPriority);

    // One letter off: refused, and the popup waits for another try.
    eng::test::typeInto(input, "Ab3X");
    ASSERT_TRUE(eng::test::fireSelector(popup, "onClickOK"));
    EXPECT_EQ(alertText(), alertInfo("alert_info_108"));
    closeAlert();
    EXPECT_TRUE(sent(kCmdFiveTeamInfo).empty());
    EXPECT_EQ(keyPopup(), popup);

    eng::test::typeInto(input, "Ab3x");
    ASSERT_TRUE(eng::test::fireSelector(popup, "onClickOK"));
    const auto asked = sent(kCmdFiveTeamInfo);
    // sent() includes earlier requests, so a single one here means that the refused try really
    // sent nothing. The typed key travels with the team id.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().body, withPid(Body().i32(31).str("Ab3x")));
    game.harness().advance(0.2);
    EXPECT_EQ(keyPopup(), nullptr);
}

TEST_F(FiveTeams, CancellingTheKeyPopupSendsNothing)
{
    game.server().push(kCmdFiveTeamList, listOf({teamRow(4, "k")}));
    ASSERT_TRUE(game.deliver());
    FiveMonsterTeamListLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        eng::test::tapCell(game.harness(), screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag), 0));
    FiveMonsterKeyLayer* popup = keyPopup();
    ASSERT_NE(popup, nullptr);
    game.harness().advance(0.2);
    ASSERT_TRUE(eng::test::fireSelector(popup, "onClickCancel"));
    // Closing takes time: 0.05 s after the cancel the popup is still there, and at 0.15 s in all
    // it must be gone.
    game.harness().advance(0.05);
    EXPECT_EQ(keyPopup(), popup);
    game.harness().advance(0.1);
    EXPECT_EQ(keyPopup(), nullptr);
    EXPECT_TRUE(sent(kCmdFiveTeamInfo).empty());
}

// --- the search ----------------------------------------------------------------

// Columns: the text typed, the team ids of the 668 sent.
struct SearchRow {
    std::string name;
    std::string typed;
    // A list and not a single id, so that an empty one can say that no request may be sent.
    std::vector<int> ids;
};

class FiveTeamSearch : public FiveTeamsFixture, public ::testing::TestWithParam<SearchRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveTeamSearch, SendsTheNumberTheTextStartsWith)
{
    const SearchRow& row = GetParam();
    auto* search = open<FiveMonsterSearchLayer>("FiveMonsterSearchLayer", "fiveMonsterSearchLayer.ccbi");
    ASSERT_NE(search, nullptr);
    // For the empty case the field is left untouched, as it is when a player presses OK without
    // typing.
    if (!row.typed.empty()) eng::test::typeInto(search->getInput(), row.typed);
    ASSERT_TRUE(eng::test::fireSelector(search, "onClickOK"));
    std::vector<std::string> expected;
    for (int id : row.ids) expected.push_back(withPid(Body().i32(id)));
    std::vector<std::string> bodies;
    for (const auto& request : sent(kCmdFiveSearch)) bodies.push_back(request.body);
    EXPECT_EQ(bodies, expected);
}

// "12ab" is read up to the first letter and gives 12. "ab" and "a12" start with no digit and give
// 0, and so does 99999999999, which is above the largest 32-bit value, 2147483647. Only an empty
// field stops the request; team 0 is really asked for.
INSTANTIATE_TEST_SUITE_P(Five, FiveTeamSearch,
                         ::testing::Values(SearchRow{"emptySendsNothing", "", {}},
                                           SearchRow{"digitsThenLetters", "12ab", {12}},
                                           SearchRow{"noLeadingDigitIsTeamZero", "ab", {0}},
                                           SearchRow{"digitsAfterLettersCountNot", "a12", {0}},
                                           SearchRow{"pastTheIntegerRangeIsTeamZero", "99999999999", {0}}),
                         eng::test::RowName());

TEST_F(FiveTeams, AFoundTeamOpensTheResultWhoseRowOpensTheTeam)
{
    auto* search = open<FiveMonsterSearchLayer>("FiveMonsterSearchLayer", "fiveMonsterSearchLayer.ccbi");
    ASSERT_NE(search, nullptr);
    // The bar belongs to the main scene and outlives the screens, so the same pointer is read
    // again after the change to the result screen.
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_EQ(bar->getTitle()->str(), configText("title_five_8"));
    EXPECT_EQ(bar->getLayerName()->str(), "FiveMonsterTeamListLayer");
    EXPECT_EQ(search->_editNode->tag(), BaseLayer::kEditBoxHolderTag);
    EXPECT_TRUE(search->_editNode->isVisible());
    EXPECT_EQ(search->getInput()->parent(), search->_posNode);
    EXPECT_EQ(search->getInput()->hint(), configText("editBox_info_12"));

    // Nothing found: the screen stays and shows nothing more.
    game.server().answer(kCmdFiveSearch, Body().u8(0));
    eng::test::typeInto(search->getInput(), "5");
    search->onClickOK(nullptr);
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.5);
    EXPECT_EQ(eng::test::shown<FiveMonsterSearchLayer>(), search);
    EXPECT_EQ(alertText(), "");

    // With 1, one team in the form of a list row follows. Its key "q1" is there for the end of the
    // test, where the tap must bring the key popup.
    game.server().answer(kCmdFiveSearch, Body().u8(1).raw(teamRow(7, "q1")));
    eng::test::typeInto(search->getInput(), "7");
    search->onClickOK(nullptr);
    ASSERT_TRUE(game.deliver());
    auto* result = eng::test::arriveAt<FiveMonsterSearchDoneLayer>(game.harness(), "the search result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(bar->getLayerName()->str(), "FiveMonsterSearchLayer");
    ASSERT_NE(result->table(), nullptr);
    EXPECT_EQ(result->table()->tag(), ScreenList::kListTag);
    ASSERT_EQ(result->numberOfCellsInTableView(result->table()), 1);
    auto* row = dynamic_cast<FiveMonsterTeamUnitNode*>(
        result->tableCellAtIndex(result->table(), 0)->childByTag(ScreenList::kRowTag));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_nameLabel->text(), "Team 7" + configText("text_info_158"));
    ASSERT_TRUE(eng::test::tapCell(game.harness(), result->table(), 0));
    EXPECT_EQ(five()->getCurTeam()->getId(), 7);
    // The result row follows the same rule as the list: a keyed team becomes the current one and
    // its key is asked for before a request goes out.
    EXPECT_NE(keyPopup(), nullptr);
    EXPECT_TRUE(sent(kCmdFiveTeamInfo).empty());
}

TEST_F(FiveTeams, TheSearchCancelsToTheTeamList)
{
    // Opened straight from the home screen, without the list before it. Cancelling still leads to
    // the list, so the target is fixed and not the screen the player came from.
    auto* search = open<FiveMonsterSearchLayer>("FiveMonsterSearchLayer", "fiveMonsterSearchLayer.ccbi");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(eng::test::fireSelector(search, "onClickCancel"));
    EXPECT_NE(eng::test::arriveAt<FiveMonsterTeamListLayer>(game.harness(), "the team list"), nullptr);
}

// --- the creation --------------------------------------------------------------

// Columns: the key typed, whether it is taken (666 sent) or refused
// ("alert_info_107", nothing sent).
struct KeyRow {
    std::string name;
    std::string key;
    bool taken;
};

class FiveTeamKeys : public FiveTeamsFixture, public ::testing::TestWithParam<KeyRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(FiveTeamKeys, OnlyLettersAndDigitsAreTaken)
{
    const KeyRow& row = GetParam();
    auto* creat = open<FiveMonsterCreatLayer>("FiveMonsterCreatLayer", "fiveMonsterCreatLayer.ccbi");
    ASSERT_NE(creat, nullptr);
    // The space and the "!" would be refused in a key. A name takes them, so the character rule
    // holds for the key alone.
    eng::test::typeInto(creat->getNameInput(), "Tigers !");
    if (!row.key.empty()) eng::test::typeInto(creat->getKeyInput(), row.key);
    ASSERT_TRUE(eng::test::fireSelector(creat, "onClickOK"));
    const auto asked = sent(kCmdFiveCreateTeam);
    if (row.taken) {
        ASSERT_EQ(asked.size(), 1u);
        // The key is sent as typed, and an empty one as an empty string, which creates a team
        // without a key.
        EXPECT_EQ(asked.front().body, withPid(Body().str("Tigers !").str(row.key)));
        EXPECT_EQ(alertText(), "");
    } else {
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(alertText(), alertInfo("alert_info_107"));
    }
}

// The last key is "été" in UTF-8: each "é" is the two bytes C3 A9, both outside ASCII, and must be
// refused although it is a letter. The "t" is no hex digit, so it ends the escape before it.
INSTANTIATE_TEST_SUITE_P(Five, FiveTeamKeys,
                         ::testing::Values(KeyRow{"emptyIsSentEmpty", "", true},
                                           KeyRow{"lettersOfBothCasesAndDigits", "aZ09kQ", true},
                                           KeyRow{"allDigits", "1234567890", true}, KeyRow{"hyphen", "ab-12", false},
                                           KeyRow{"space", "ab 12", false},
                                           KeyRow{"nonAsciiLetter", "\xC3\xA9t\xC3\xA9", false}),
                         eng::test::RowName());

TEST_F(FiveTeams, ACreatedTeamLeadsThroughTheTeamViewToTheTeamRoom)
{
    auto* creat = open<FiveMonsterCreatLayer>("FiveMonsterCreatLayer", "fiveMonsterCreatLayer.ccbi");
    ASSERT_NE(creat, nullptr);
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_EQ(bar->getTitle()->str(), configText("title_five_7"));
    EXPECT_EQ(bar->getLayerName()->str(), "FiveMonsterReadyLayer");
    EXPECT_EQ(creat->getNameInput()->parent(), creat->_posNode);
    EXPECT_EQ(creat->getNameInput()->hint(), configText("editBox_info_10"));
    EXPECT_EQ(creat->getKeyInput()->parent(), creat->_posNode2);
    EXPECT_EQ(creat->getKeyInput()->hint(), configText("editBox_info_11"));
    // The input mode only picks the keyboard. It does not limit the text: the key test types
    // letters into this same field and they are taken.
    EXPECT_EQ(creat->getKeyInput()->inputMode(), eng::EditInputMode::PhoneNumber);
    EXPECT_EQ(creat->_editNode->tag(), BaseLayer::kEditBoxHolderTag);

    // The tournament view the server sends unasked does not leave the screen.
    game.server().push(kCmdFiveView, Body().i16(0).i32(0).i32(0).i32(0).u8(0).i32(0).i32(0).i32(2));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.5);
    EXPECT_EQ(eng::test::shown<FiveMonsterCreatLayer>(), creat);

    // A refusal: no team view is asked for.
    game.server().answer(kCmdFiveCreateTeam, Body().u8(0));
    eng::test::typeInto(creat->getNameInput(), "Tigers");
    eng::test::typeInto(creat->getKeyInput(), "77");
    creat->onClickOk(nullptr);
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(sent(kCmdFiveApplyView).empty());
    EXPECT_EQ(eng::test::shown<FiveMonsterCreatLayer>(), creat);

    // Both answers are set before the press, because one leads to the other: OK sends the
    // creation, the result 1 makes the client ask for the team view, and that answer opens the
    // team room. The name and key typed before the refusal are still in the fields, so they are
    // not typed again.
    game.server().answer(kCmdFiveCreateTeam, Body().u8(1).i32(77));
    game.server().answer(kCmdFiveApplyView, teamViewBody());
    creat->onClickOk(nullptr);
    ASSERT_TRUE(stepUntilSent(kCmdFiveApplyView));
    EXPECT_EQ(game.requestsOf(kCmdFiveApplyView).front().body, withPid(""));
    ASSERT_NE(eng::test::arriveAt<FiveMonsterReadyLayer>(game.harness(), "the team room"), nullptr);
    // The id 77 stands in both answers, but the key comes only with the team view, so reading
    // "Key7" proves that the second answer reached the model.
    EXPECT_EQ(five()->getTeamID(), 77);
    EXPECT_EQ(five()->getTeamKey()->str(), "Key7");
}

TEST_F(FiveTeams, ACreationAnswerWithoutItsResultChangesNothing)
{
    auto* creat = open<FiveMonsterCreatLayer>("FiveMonsterCreatLayer", "fiveMonsterCreatLayer.ccbi");
    ASSERT_NE(creat, nullptr);
    // An empty body has not even the result byte. It must count neither as success nor as a reason
    // to leave, and the cancel below shows that the screen still works.
    game.server().push(kCmdFiveCreateTeam, "");
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(sent(kCmdFiveApplyView).empty());
    ASSERT_TRUE(eng::test::fireSelector(creat, "onClickCancel"));
    EXPECT_NE(eng::test::arriveAt<FiveMonsterTeamListLayer>(game.harness(), "the team list"), nullptr);
}

}  // namespace
