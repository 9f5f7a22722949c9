// The server list: the page parser (good and malformed pages), the choice
// of the server with the saved one, the popup's rows and scroll hints, and
// closing it by touch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "View/MainMenu/ServerNode.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/http/Http.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/MainGameModel.h"
#include "models/Server.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/GameTestEnv.h"
#include "util/GameConstants.h"

namespace {

using Page = ServerListLayer::Page;

// --- the parser ----------------------------------------------------------------

// Columns: the page, what it says, the servers read as "id name address
// port type" each.
struct ParseRow {
    std::string name;
    std::string text;
    Page page;
    // Empty for a refused page and for an error report as well, so each row also states that
    // nothing may be left over.
    std::vector<std::string> servers;
};

std::string described(const Server& s)
{
    return std::to_string(s.getServerId()) + " " + s.getServerName()->str() + " " + s.getServerIp()->str() + " " +
           std::to_string(s.getServerPort()) + " " + std::to_string(s.getServerType());
}

class ServerPages : public ::testing::TestWithParam<ParseRow> {
protected:
    eng::test::Harness h;  // drains what the parser made
};

TEST_P(ServerPages, AreReadOrRefusedWhole)
{
    std::vector<eng::Ref<Server>> servers;
    std::string problem;
    EXPECT_EQ(ServerListLayer::parseServerList(GetParam().text, servers, problem), GetParam().page);
    std::vector<std::string> read;
    for (const eng::Ref<Server>& s : servers) read.push_back(described(*s));
    // Compares the whole list, so a server read before the fault counts too: in "2 1 Wei a 80 1 2
    // Shu b 0 1" the first entry is good, yet the result must be empty.
    EXPECT_EQ(read, GetParam().servers);
    // The problem text is filled exactly when the page is malformed. An error report is a valid
    // page and leaves it empty.
    EXPECT_EQ(problem.empty(), GetParam().page != Page::Malformed);
}

// A page is a count followed by five tokens per server, split at any run of spaces, tabs or line
// ends. "1 3 Wu c 1 2 and more" has count 1, so one entry is read and "and more" is ignored. A
// count of -1 is the server's own error report, whatever follows it. Port 65535 is the highest one
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Good, ServerPages,
    ::testing::Values(
        ParseRow{"one_server", "1 5 Luoyang 10.0.0.1 9000 1", Page::Listed, {"5 Luoyang 10.0.0.1 9000 1"}},
        ParseRow{"trailing_newline", "1\n5 Luoyang 10.0.0.1 9000 1\n", Page::Listed, {"5 Luoyang 10.0.0.1 9000 1"}},
        ParseRow{"any_whitespace",
                 "2\r\n1\tWei\t\ta.example 18888 1\r\n2 Shu b.example 65535 0",
                 Page::Listed,
                 {"1 Wei a.example 18888 1", "2 Shu b.example 65535 0"}},
        ParseRow{"tokens_after_the_last_entry", "1 3 Wu c 1 2 and more", Page::Listed, {"3 Wu c 1 2"}},
        ParseRow{"no_servers", "0", Page::Listed, {}}, ParseRow{"error_report", "-1", Page::ReportsError, {}},
        ParseRow{"error_report_with_trailing_text", "-1 down for upkeep", Page::ReportsError, {}}),
    eng::test::RowName());

// Two of the counts fail for different reasons: 99999999999 does not fit a 32-bit int, while
// 2000000000 does and fails because the entries run out. In "1 1 Great Wei a 80 1" the space
// shifts the fields, so "Wei" is taken as the address and "a" as the port, which is not a number.
// Ports 0 and 65536 lie just outside the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ServerPages,
    ::testing::Values(ParseRow{"empty", "", Page::Malformed, {}}, ParseRow{"blank", " \n\t", Page::Malformed, {}},
                      ParseRow{"count_not_a_number", "two 1 a b 1 1", Page::Malformed, {}},
                      ParseRow{"count_with_letters", "1x 1 a b 1 1", Page::Malformed, {}},
                      ParseRow{"count_below_minus_one", "-2", Page::Malformed, {}},
                      ParseRow{"count_overflowing", "99999999999", Page::Malformed, {}},
                      ParseRow{"more_counted_than_listed", "2 1 Wei a 1 1", Page::Malformed, {}},
                      ParseRow{"huge_count", "2000000000 1 Wei a 1 1", Page::Malformed, {}},
                      ParseRow{"missing_type", "1 1 Wei a 80", Page::Malformed, {}},
                      ParseRow{"id_not_a_number", "1 x Wei a 80 1", Page::Malformed, {}},
                      ParseRow{"port_zero", "1 1 Wei a 0 1", Page::Malformed, {}},
                      ParseRow{"port_too_large", "1 1 Wei a 65536 1", Page::Malformed, {}},
                      ParseRow{"port_negative", "1 1 Wei a -80 1", Page::Malformed, {}},
                      ParseRow{"port_not_a_number", "1 1 Wei a http 1", Page::Malformed, {}},
                      ParseRow{"type_not_a_number", "1 1 Wei a 80 new", Page::Malformed, {}},
                      ParseRow{"name_with_a_space_misaligns", "1 1 Great Wei a 80 1", Page::Malformed, {}},
                      ParseRow{"second_entry_bad", "2 1 Wei a 80 1 2 Shu b 0 1", Page::Malformed, {}}),
    eng::test::RowName());

// --- the choice, on the title scene ---------------------------------------------

class ServerChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        title = MainMenuController::create();
        ASSERT_NE(title, nullptr);
        eng::SceneRunner::shared().start(title);
        h.step(1);
        // Fetched after the first frame and kept for the tests; the title owns the layer, the
        // fixture only points to it.
        list = title->getServerListLayer();
        ASSERT_NE(list, nullptr);
        // The scene's own list download meets a refusing port: let it fail
        // and put its alert away, so that touches reach the popup.
        ASSERT_TRUE(eng::test::stepUntil(h, [&] { return eng::Http::shared().pending() == 0; }));
        h.step(1);
        title->removeByTag(BaseController::kAlertTag);
    }
    // Puts a server straight into the model, as if chosen earlier, without connecting. Its port 9
    // and its name "Saved" appear on none of the pages, so a check of the port tells whether the
    // page's entry or the saved one was taken.
    void save(int id, int type)
    {
        Server* saved = Server::create();
        saved->setServerId(id);
        saved->setServerName(eng::Text::create("Saved"));
        saved->setServerIp(eng::Text::create("127.0.0.1"));
        saved->setServerPort(9);
        saved->setServerType(type);
        MainGameModel::sharedMainGameModel()->setServer(saved);
    }
    // Null as long as nothing was saved or chosen; tests that expect a choice assert it before
    // they read from it.
    Server* chosen() const { return MainGameModel::sharedMainGameModel()->getServer(); }
    std::string serverLabel() const { return eng::test::labelText(title->getMainMenuLayer(), "_serverNameLabel"); }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(title->childByTag(BaseController::kAlertTag)); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    MainMenuController* title = nullptr;
    ServerListLayer* list = nullptr;
};

// Columns: the saved server (id, type; none when id is 0), the page, the
// server chosen (0: none) with its port, and the rows of the popup.
struct ChoiceRow {
    std::string name;
    int savedId;
    int savedType;
    std::string page;
    int chosenId;
    int chosenPort;
    std::size_t rows;
};

// Adds the row to the scene fixture, so SetUp has already run and put the alert away when the row
// is applied.
class ServerChoiceTable : public ServerChoice, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(ServerChoiceTable, PicksAndConnects)
{
    const ChoiceRow& row = GetParam();
    // Must come before the page is loaded, because loadServerList() makes the choice at once.
    if (row.savedId != 0) save(row.savedId, row.savedType);
    list->loadServerList(row.page);
    EXPECT_EQ(list->getServerList()->size(), row.rows);
    // The table has to follow the list on each load, so both counts are checked against the same
    // number.
    EXPECT_EQ(list->getTableView()->cellCount(), static_cast<int>(row.rows));
    if (row.chosenId == 0) {
        EXPECT_EQ(title->getConnectCount(), 0);
        EXPECT_EQ(serverLabel(), "");
        // With no choice made the model stays as it was: a saved server is kept, and without one
        // there is still none.
        EXPECT_EQ(chosen() != nullptr, row.savedId != 0);
        return;
    }
    ASSERT_NE(chosen(), nullptr);
    EXPECT_EQ(chosen()->getServerId(), row.chosenId);
    EXPECT_EQ(chosen()->getServerPort(), row.chosenPort);
    // Exactly one connection is made per page, and the choice is written to the settings as well,
    // which the next two checks read back.
    EXPECT_EQ(title->getConnectCount(), 1);
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginServerId), row.chosenId);
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginServerPort), row.chosenPort);
    EXPECT_EQ(serverLabel(), chosen()->getServerName()->str());
}

// In the first row three servers have type 1 and nothing is saved, so the last one wins: id 3,
// port 13. In the second the saved id 2 beats the servers of type 1, and its port is the page's
// 12, not the saved 9. In the third, id 9 is not listed and the types are 0 and 2, so nothing is
// chosen. An empty page lists the saved server as its one row but does not connect to it.
INSTANTIATE_TEST_SUITE_P(
    Pages, ServerChoiceTable,
    ::testing::Values(ChoiceRow{"last_default_server", 0, 0,
                                "3 1 Wei 127.0.0.1 11 1 2 Shu 127.0.0.1 12 1 3 Wu 127.0.0.1 13 1", 3, 13, 3},
                      ChoiceRow{"saved_server_with_the_pages_address", 2, 0,
                                "3 1 Wei 127.0.0.1 11 1 2 Shu 127.0.0.1 12 0 3 Wu 127.0.0.1 13 1", 2, 12, 3},
                      ChoiceRow{"no_default_and_saved_missing", 9, 0, "2 1 Wei 127.0.0.1 11 0 2 Shu 127.0.0.1 12 2", 0,
                                0, 2},
                      ChoiceRow{"empty_page_offers_the_saved_server", 9, 1, "0", 0, 0, 1}),
    eng::test::RowName());

TEST_F(ServerChoice, AnErrorPageAfterAGoodOneEmptiesThePopupAndKeepsTheChoice)
{
    list->loadServerList("2 1 Wei 127.0.0.1 11 1 2 Shu 127.0.0.1 12 1");
    ASSERT_NE(chosen(), nullptr);
    // The reference keeps the first server alive through the loop, so the comparison of addresses
    // below cannot match a new object that was created in the same place.
    eng::Ref<Server> before(chosen());
    const int connects = title->getConnectCount();
    // One page of each kind: the server's own error report, an entry with a port above 65535, and
    // text that does not even start with a count.
    for (const char* page : {"-1", "3 1 Wei 127.0.0.1 70000 1", "garbage"}) {
        // The alert of the round before is removed first, otherwise the check below could find the
        // old one.
        title->removeByTag(BaseController::kAlertTag);
        list->loadServerList(page);
        EXPECT_EQ(list->getServerList()->size(), 0u) << page;
        EXPECT_EQ(list->getTableView()->cellCount(), 0) << page;
        ASSERT_NE(alert(), nullptr) << page;
        EXPECT_EQ(alert()->infoText(), "The server list is not available right now.");
        EXPECT_EQ(chosen(), before.get()) << page;
        // 2 comes from the good page, where the last server of type 1 is taken; the bad pages must
        // not overwrite it.
        EXPECT_EQ(eng::Settings::shared().getInt(kLoginServerId), 2) << page;
        EXPECT_EQ(title->getConnectCount(), connects) << page;
    }
    // Looked up once after the loop, so it says that a malformed page was logged but not which
    // one.
    EXPECT_TRUE(eng::Log::shared().contains("the server list is malformed"));
}

TEST_F(ServerChoice, RowsShowNameAndTypeInTheTypesColour)
{
    list->loadServerList("2 1 Wei 127.0.0.1 11 1 2 Shu 127.0.0.1 12 0");
    std::vector<int> shown = eng::test::visibleCellIndices(list->getTableView());
    // Asserted before the cells are used, since the next lines read from rows 0 and 1 without a
    // null check.
    ASSERT_EQ(shown, (std::vector<int>{0, 1}));
    auto* first = dynamic_cast<ServerNode*>(list->getTableView()->visibleCell(0)->childByTag(ServerListLayer::kRowTag));
    auto* second =
        dynamic_cast<ServerNode*>(list->getTableView()->visibleCell(1)->childByTag(ServerListLayer::kRowTag));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->_serverNameLabel->text(), "Wei");
    EXPECT_EQ(first->_serverTypeLabel->text(), "Recommended");
    // Type 1 reads "Recommended" and type 0 "Busy". The first row checks the colour on the type
    // label and the second on the name label.
    EXPECT_EQ(first->_serverTypeLabel->color(), ServerNode::kDefaultTypeColor);
    EXPECT_EQ(second->_serverTypeLabel->text(), "Busy");
    EXPECT_EQ(second->_serverNameLabel->color(), ServerNode::kOtherTypeColor);
}

TEST_F(ServerChoice, TheLowerHintShowsWithMoreThanFourServersAndTheHintsFollowTheScroll)
{
    // Four rows need no hint, a fifth one does. The type 0 on each entry means that no server is
    // chosen and no connection is started here.
    list->loadServerList("4 1 A h 1 0 2 B h 1 0 3 C h 1 0 4 D h 1 0");
    EXPECT_FALSE(list->getArrowUp()->isVisible());
    EXPECT_FALSE(list->getArrowDown()->isVisible());
    EXPECT_EQ(list->getArrowUp()->tag(), ServerListLayer::kArrowUpTag);
    EXPECT_EQ(list->getArrowDown()->tag(), ServerListLayer::kArrowDownTag);
    list->loadServerList("5 1 A h 1 0 2 B h 1 0 3 C h 1 0 4 D h 1 0 5 E h 1 0");
    EXPECT_FALSE(list->getArrowUp()->isVisible());
    EXPECT_TRUE(list->getArrowDown()->isVisible());
    // Offset zero is the lower end of this table, not its start: after the load the lower hint
    // shows, and here the two hints have changed places.
    eng::test::scrollTableTo(list->getTableView(), eng::Point(0, 0));
    EXPECT_TRUE(list->getArrowUp()->isVisible());
    EXPECT_FALSE(list->getArrowDown()->isVisible());
}

TEST_F(ServerChoice, APickedRowBecomesTheChoiceAndClosesThePopup)
{
    // No default server: nothing connects before the pick.
    list->loadServerList("2 1 Wei 127.0.0.1 11 0 2 Shu 127.0.0.1 12 0");
    title->showServerList();
    // Gives the popup time to open, because the tap below has to hit a row where it finally lies.
    h.step(10);
    ASSERT_TRUE(list->isVisible());
    // Cleared by hand so that the true found after the pick can only come from the pick.
    MainGameModel::sharedMainGameModel()->setIsFirst(false);
    // The index counts rows from 0, so this is the second entry, the server with id 2.
    ASSERT_TRUE(eng::test::tapCell(h, list->getTableView(), 1));
    EXPECT_EQ(chosen()->getServerId(), 2);
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFirst());
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginServerId), 2);
    // The page alone connected to nothing, so this one connection belongs to the pick.
    EXPECT_EQ(title->getConnectCount(), 1);
    h.step(14);  // closing, then the title buttons back: 0.2 s
    EXPECT_FALSE(list->isVisible());
    EXPECT_FLOAT_EQ(title->getMainMenuLayer()->_opNode->scaleX(), 1.0f);
}

TEST_F(ServerChoice, ATouchOutsideTheBoxClosesButADragDoesNot)
{
    list->loadServerList("1 1 Wei 127.0.0.1 11 0");
    title->showServerList();
    h.step(10);
    // Inside the box: stays.
    h.step(h.tap(160, 126));
    h.step(10);
    EXPECT_TRUE(list->isVisible());
    // From inside, 30 points away, ending outside: stays.
    h.step(h.drag(eng::Point(240, 200), eng::Point(270, 200), 3));
    h.step(10);
    EXPECT_TRUE(list->isVisible());
    // Outside: closes.
    h.step(h.tap(300, 400));
    // The same wait as after the two touches that leave it open, so those did not pass merely
    // because the closing had too little time.
    h.step(10);
    EXPECT_FALSE(list->isVisible());
}

}  // namespace
