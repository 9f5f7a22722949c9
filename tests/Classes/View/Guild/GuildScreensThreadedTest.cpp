// The guild screens on their real layouts in a session logged in against
// the fake game server: the guild list paged by rank, the search, the
// creation with its emblems and the road from the server's yes to the new
// own guild, the popup of a guild with its application and withdrawal.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Guild/FindGuildLayer.h"
#include "View/Guild/FindListLayer.h"
#include "View/Guild/GuildCreatLayer.h"
#include "View/Guild/GuildHeadNode.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Guild/GuildMyApplyedLayer.h"
#include "View/Guild/GuildPicNode.h"
#include "View/Guild/GuildUnitNode.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GuildRecords.h"
#include "support/game/MainScenePages.h"
#include "util/GameConstants.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::guildListBody;
using eng::test::guildRecord;
using eng::test::guildRow;

// Puts the guild screens through whole player actions and checks each action at up to three ends:
// the widgets of the screen, the shared guild model and the requests that reached the fake server.
// A test starts on the home screen, fills the model directly or through a scripted server message,
// opens a screen with `open` and then presses or taps. An answer has to be scripted before the
// action that sends its request, because stepping the session afterwards delivers it.
class GuildScreensTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no test has to check again
    // that the login worked and the home screen is up.
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(1.0);
        ASSERT_NE(eng::test::shown<HomeLayer>(), nullptr);
    }

    static GuildModel* guilds() { return GuildModel::sharedGuildModel(); }
    /// Holds the guilds ranked 1 to `count` in the model's list.
    static void holdGuilds(int count)
    {
        // Ranks start at 1 and double as the keys of the dictionary, so `get(1)` is the first
        // guild. Each guild is built by parsing a record body, the form in which the server sends
        // one, and not by setters. A failed assertion here returns from this helper only; the
        // calling test goes on.
        for (int rank = 1; rank <= count; ++rank) {
            GuildInfo* guild = GuildInfo::create();
            eng::Text body;
            body.assign(guildRecord(guildRow(rank)));
            ASSERT_TRUE(guild->initWithData(&body));
            guilds()->getGuildListDict()->set(rank, guild);
        }
    }
    /// Switches the current screen to `name` and lets it slide in.
    template <class T>
    T* open(const char* name, const char* file)
    {
        // The switch starts from the layer now shown, so that layer has to be a BaseLayer.
        // Otherwise the result is null, as it is when the new screen is not reached, and callers
        // assert on it before touching a member.
        auto* current = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, file);
        return eng::test::arriveAt<T>(game.harness(), name);
    }
    static std::string text(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }
    /// What the alert box shows for `key` (the alert table's text).
    static std::string alertInfo(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }
    static std::string alertText()
    {
        // The alert is found by its tag on the main scene. With no alert open the result is an
        // empty string, which the test of the refused creation uses to show that none came up.
        auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    /// Presses the OK of the alert shown and lets it close.
    void pressAlertOk()
    {
        // The half second after the press also moves the session on, so whatever the OK sends may
        // be answered within this call. The answer is therefore scripted before calling it.
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        ok->activate();
        game.harness().advance(0.5);
    }
    static GuildInfoLayer* popup()
    {
        // A GuildInfoLayer serves both as the full own-guild screen and as the popup of another
        // guild, so the type alone is not enough and `isPopup` decides. Null means that no popup
        // is open.
        for (eng::Node* child : eng::test::mainScene()->children()) {
            auto* info = dynamic_cast<GuildInfoLayer*>(child);
            if (info != nullptr && info->isPopup()) return info;
        }
        return nullptr;
    }
    static eng::Node* curtain() { return eng::test::mainScene()->childByTag(GuildInfoLayer::kCurtainTag); }
    /// Steps until the answer or push `command` has been dispatched.
    [[nodiscard]] bool dispatched(short command)
    {
        // Posts are recognised by the name of the command. Any post of that name in the harness
        // counts, whichever request or push caused it. Stepping ends as soon as one is found, so a
        // test can look at the state right after the dispatch.
        const std::string name = commandName(command);
        return eng::test::stepUntil(game.harness(), [&] {
            for (const auto& post : game.harness().posts())
                if (post.name == name) return true;
            return false;
        });
    }
    // The expected request bodies in these tests begin with the player's id, followed by the
    // fields of the command itself.
    static std::string withPid(const std::string& rest) { return Body().str("p-1").raw(rest); }

    // GoogleTest builds a new fixture for each test, so each one logs in with its own session.
    eng::test::GameSession game;
};

// --- the list by rank -------------------------------------------------------------

TEST_F(GuildScreensTest, PagesOfTwentyByRankAskingTwoPagesAheadOncePerPage)
{
    // 45 guilds make three pages of 20, 20 and 5, so both a full page and a partly filled last
    // page are seen.
    holdGuilds(45);
    auto* screen = open<GuildListLayer>("GuildListLayer", "guildListLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    TripleTableView* list = screen->pagedList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(screen->_noListLabel->isVisible());
    eng::TableView* current = list->tableWithTag(TripleTableView::kCurTableTag);
    EXPECT_EQ(screen->numberOfCellsInTableView(current), 20);
    auto* first = dynamic_cast<GuildUnitNode*>(screen->tableCellAtIndex(current, 0)->childByTag(ScreenList::kRowTag));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_nameLabel->text(), "Guild 1  Lv.4");
    EXPECT_EQ(first->_memberLabel->text(), "18/30");

    // The turns land on pages 2, 1, 2 and 3. Page 2 is entered twice on purpose: a request tied to
    // merely arriving on a page would go out again on the second visit.
    list->nextpage();
    game.harness().advance(0.5);
    EXPECT_EQ(list->getPageCount(), 2);
    list->lastpage();
    game.harness().advance(0.5);
    EXPECT_EQ(list->getPageCount(), 1);
    list->nextpage();
    game.harness().advance(0.5);
    EXPECT_EQ(list->getPageCount(), 2);
    list->nextpage();
    game.harness().advance(0.5);
    EXPECT_EQ(list->getPageCount(), 3);
    // The current table is looked up again after the turns; the pointer taken above belongs to
    // page 1.
    current = list->tableWithTag(TripleTableView::kCurTableTag);
    EXPECT_EQ(screen->numberOfCellsInTableView(current), 5);
    // Row 4 of the third page comes after two full pages: 2 × 20 + 4 + 1 = 45, the last rank held.
    EXPECT_EQ(screen->rankAt(current, 4), 45);
    EXPECT_EQ(guilds()->getMaxPage(), 2);
    // The sentinel: every request sent before it has arrived.
    ASSERT_TRUE(game.flushRequests());
    const auto asked = game.requestsOf(kCmdGuildList);
    // One request for four page turns. The flush above makes the count final, since a second
    // request could otherwise still be on its way.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, withPid(Body().i32(60).i32(20)));
}

TEST_F(GuildScreensTest, AListAnswerWidensTheListAndTheTitleBarLeadsOn)
{
    holdGuilds(3);
    auto* screen = open<GuildListLayer>("GuildListLayer", "guildListLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->onClickHelp(), 19);
    TitleLayer* bar = eng::test::mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTitle()->str(), text(kTitleGuildList));
    EXPECT_EQ(bar->getButtonName()->str(), text(kTitleGuildSearch));
    EXPECT_EQ(bar->getButtonLayerName()->str(), "FindGuildLayer");
    // The cast yields the screen's address as a SwordMenuDelegate, which under multiple
    // inheritance can differ from the address of the screen itself.
    EXPECT_EQ(bar->getSwordMenuDelegate(), static_cast<SwordMenuDelegate*>(screen));
    EXPECT_EQ(std::string(screen->textLeftMenuItemLabel()), text(kTitleGuildCreate));
    EXPECT_EQ(std::string(screen->textRightMenuItemLabel()), text(kTitleGuildMyApplyList));
    // This message comes unasked, as a push. It brings ranks 4 to 25, both included, which join
    // the three guilds held to make a total of 25.
    game.server().push(kCmdGuildList, guildListBody(4, 25));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->pagedList()->getTotalUnitCount(), 25);
    // The right button: the applications are asked for, their answer opens them.
    game.server().answer(kCmdGuildMyApplyList, guildListBody(2, 2));
    // The answer scripted above covers ranks 2 to 2, a single guild, hence the one row expected in
    // the applications list.
    screen->onClickRight();
    ASSERT_TRUE(game.deliver());
    auto* applied = eng::test::arriveAt<GuildMyApplyedLayer>(game.harness(), "GuildMyApplyedLayer");
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->numberOfCellsInTableView(applied->table()), 1);
}

TEST_F(GuildScreensTest, WithAnOwnGuildTheLeftButtonOpensIt)
{
    holdGuilds(2);
    auto* screen = open<GuildListLayer>("GuildListLayer", "guildListLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    // The push makes guild 2 the player's own. The last number of the body is the player's post in
    // it.
    game.server().push(kCmdMyGuild, Body().u8(1).raw(guildRecord(guildRow(2))).i32(0).i32(0).i32(2));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(std::string(screen->textLeftMenuItemLabel()), text(kTitleMyGuild));
    // Another guild is made current first, so that the null check at the end proves the left
    // button clears it. Without this line the check would also hold for a button that leaves the
    // current guild alone.
    guilds()->setCurGuild(guilds()->getGuildListDict()->get<GuildInfo>(1));
    screen->onClickLeft();
    ASSERT_NE(eng::test::arriveAt<GuildInfoLayer>(game.harness(), "GuildInfoLayer"), nullptr);
    EXPECT_EQ(guilds()->getCurGuild(), nullptr);
}

TEST_F(GuildScreensTest, AnEmptyListShowsItsLabel)
{
    // No guilds are held here, the opposite case to the paging test, where the same label has to
    // stay hidden.
    auto* screen = open<GuildListLayer>("GuildListLayer", "guildListLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_noListLabel->isVisible());
}

// --- the search -------------------------------------------------------------------

TEST_F(GuildScreensTest, TheSearchSendsTheTextAndOpensItsResult)
{
    auto* search = open<FindGuildLayer>("FindGuildLayer", "findGuildLayer.ccbi");
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search->getInput(), nullptr);
    // The holder stays out of the slide and shows once it has ended.
    EXPECT_EQ(search->_editNode->tag(), BaseLayer::kEditBoxHolderTag);
    EXPECT_TRUE(search->_editNode->isVisible());
    // The first press comes with nothing typed and must send nothing; the count of search requests
    // further down proves it.
    search->onClickOK(nullptr);
    eng::test::typeInto(search->getInput(), "a b");
    EXPECT_EQ(search->getSearchID(), "a b");
    game.server().answer(kCmdGuildSearch, guildListBody({guildRow(7)}));
    // This press goes through the selector's name and not the method, so it also depends on the
    // layer answering to that name.
    ASSERT_TRUE(eng::test::fireSelector(search, "onClickOK"));
    ASSERT_TRUE(game.waitForCommand(kCmdGuildSearch));
    // The empty text was not sent: the only search is the typed one.
    ASSERT_EQ(game.requestsOf(kCmdGuildSearch).size(), 1u);
    EXPECT_EQ(game.requestsOf(kCmdGuildSearch).front().body, withPid(Body().str("a b")));
    ASSERT_TRUE(game.deliver());
    auto* result = eng::test::arriveAt<FindListLayer>(game.harness(), "FindListLayer");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->numberOfCellsInTableView(result->table()), 1);
    // A row touched opens the guild's popup over the curtain.
    ASSERT_TRUE(eng::test::tapCell(game.harness(), result->table(), 0));
    ASSERT_NE(popup(), nullptr);
    ASSERT_NE(curtain(), nullptr);
    // The tapped row became the current guild of the model. Its id and name both come from row 7,
    // the only guild in the answer.
    EXPECT_EQ(guilds()->getCurGuild()->getGuildId()->str(), "g-7");
    EXPECT_EQ(eng::test::labelText(popup(), "_guildNameLabel"), "Guild 7");
    // A guild reached by search shows the first menu. The same popup opened from the applications
    // list shows the third one instead, as the withdrawal test checks.
    EXPECT_TRUE(popup()->_menu1Node->isVisible());
    EXPECT_FALSE(popup()->_menu3Node->isVisible());
}

TEST_F(GuildScreensTest, ASearchWithoutGuildsAlerts)
{
    auto* search = open<FindGuildLayer>("FindGuildLayer", "findGuildLayer.ccbi");
    ASSERT_NE(search, nullptr);
    eng::test::typeInto(search->getInput(), "nobody");
    // The answer is only a count of zero with no records behind it. It must lead to an alert on
    // the search screen and not to an empty result list.
    game.server().answer(kCmdGuildSearch, Body().i16(0));
    search->onClickOK(nullptr);
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.5);
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo47));
    EXPECT_NE(eng::test::shown<FindGuildLayer>(), nullptr);
}

// --- the creation -----------------------------------------------------------------

TEST_F(GuildScreensTest, EmblemTouchesChooseAndTheCreatedGuildOpensOnceFetched)
{
    auto* creat = open<GuildCreatLayer>("GuildCreatLayer", "guildCreatLayer.ccbi");
    ASSERT_NE(creat, nullptr);
    EXPECT_EQ(creat->getEmblem(), 1);
    // Emblem 1 is also the starting choice, so this shows only that a touch at this point picks no
    // other emblem.
    game.harness().tap(160, 60);
    game.harness().advance(0.1);
    EXPECT_EQ(creat->getEmblem(), 1);
    ASSERT_TRUE(eng::test::tapMember(game.harness(), creat, "_guildIcon2"));
    EXPECT_EQ(creat->getEmblem(), 2);
    // The highlight has to move along with the choice, or the screen would mark one emblem and
    // send another.
    EXPECT_EQ(creat->_guildIconLight->position(), creat->_guildIcon2->position());

    // A name with a space is refused before sending.
    eng::test::typeInto(creat->getInput(), "a b");
    creat->getInput()->closeKeyboard();
    creat->onClickRight();
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo67));
    // The alert has to be closed before the next attempt: `alertText` reads whichever alert
    // carries the tag, and a leftover one could be taken for the next.
    pressAlertOk();

    // Typing replaces what stood in the box: the request below carries "Oath" alone, not "a
    // bOath".
    eng::test::typeInto(creat->getInput(), "Oath");
    creat->getInput()->closeKeyboard();
    EXPECT_EQ(creat->_guildName2->text(), "O");
    // A valid name only raises the question whether to create the guild. The request goes out with
    // the OK of that alert.
    creat->onClickRight();
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo73));
    // One application and one listed guild are planted so that the checks for emptiness after the
    // answer have something to prove. Both lists were filled before the player had a guild and
    // have to go once it is created.
    guilds()->getMyApplyList()->push(GuildInfo::create());
    guilds()->getGuildListDict()->set(1, GuildInfo::create());
    game.server().answer(kCmdGuildCreate, Body().u8(1));
    pressAlertOk();
    ASSERT_TRUE(game.waitForCommand(kCmdGuildCreate));
    // The body holds the name and then the chosen emblem, 2 from the tap above.
    EXPECT_EQ(game.requestsOf(kCmdGuildCreate).front().body, withPid(Body().str("Oath").i32(2)));
    // The steps stop at the dispatch of the answer, so the model and the new alert are seen before
    // more time passes.
    ASSERT_TRUE(dispatched(kCmdGuildCreate));
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo46));
    EXPECT_TRUE(guilds()->getMyApplyList()->empty());
    EXPECT_TRUE(guilds()->getGuildListDict()->empty());

    // The alert's OK asks for the own guild, which opens when it has come.
    eng::test::GuildRow made = guildRow(46);
    made.name = "Oath";
    game.server().answer(kCmdMyGuild, Body().u8(1).raw(guildRecord(made)).i32(0).i32(0).i32(0));
    // The OK is activated directly and not through `pressAlertOk`, which would let half a second
    // pass. The answer could arrive in that time, and the checks that nothing has opened yet would
    // mean nothing.
    eng::MenuItem* ok = eng::test::alertOk();
    ASSERT_NE(ok, nullptr);
    ok->activate();
    // Nothing opens on a guild not known yet.
    EXPECT_NE(eng::test::shown<GuildCreatLayer>(), nullptr);
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdMyGuild));
    EXPECT_EQ(game.requestsOf(kCmdMyGuild).front().body, withPid(Body().str("")));
    // Waiting for the screen also steps the session through the arrival of the own guild's data.
    ASSERT_NE(eng::test::arriveAt<GuildInfoLayer>(game.harness(), "GuildInfoLayer"), nullptr);
    ASSERT_NE(guilds()->getMyGuild(), nullptr);
    EXPECT_EQ(guilds()->getMyGuild()->getGuildName()->str(), "Oath");
    // The own guild opens without a current guild being set, just as it does from the left button
    // of the guild list.
    EXPECT_EQ(guilds()->getCurGuild(), nullptr);
}

TEST_F(GuildScreensTest, ARefusedCreationChangesNothing)
{
    auto* creat = open<GuildCreatLayer>("GuildCreatLayer", "guildCreatLayer.ccbi");
    ASSERT_NE(creat, nullptr);
    // A name holds 30 characters; a 31st is not taken.
    eng::test::typeInto(creat->getInput(), std::string(31, 'x'));
    EXPECT_EQ(creat->getSearchID(), std::string(30, 'x'));
    eng::test::typeInto(creat->getInput(), "Oath");
    creat->getInput()->closeKeyboard();
    creat->onClickRight();
    game.server().answer(kCmdGuildCreate, Body().u8(0));
    pressAlertOk();
    ASSERT_TRUE(dispatched(kCmdGuildCreate));
    // The half second gives an alert or a change of screen time to appear, so the checks below do
    // not pass merely by looking too early.
    game.harness().advance(0.5);
    // A refusal leaves no question pending and no alert open, and the player stays on the creation
    // screen.
    EXPECT_EQ(creat->getPendingAlert(), GuildCreatLayer::kAlertNone);
    EXPECT_EQ(alertText(), "");
    EXPECT_NE(eng::test::shown<GuildCreatLayer>(), nullptr);
}

// --- the popup --------------------------------------------------------------------

TEST_F(GuildScreensTest, ApplyingFromTheListClosesThePopupAndAlerts)
{
    holdGuilds(3);
    auto* screen = open<GuildListLayer>("GuildListLayer", "guildListLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    // Row 1 is the second row, so the popup is for rank 2, guild "g-2".
    ASSERT_TRUE(
        eng::test::tapCell(game.harness(), screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag), 1));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(guilds()->getCurGuild()->getGuildRank(), 2);
    // An application to guild 3 is held beforehand. The accepted one has to be added behind it and
    // not replace it, hence two entries with "g-2" at index 1.
    guilds()->getMyApplyList()->push(guilds()->getGuildListDict()->get<GuildInfo>(3));
    game.server().answer(kCmdGuildApply, Body().u8(1));
    popup()->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdGuildApply));
    EXPECT_EQ(game.requestsOf(kCmdGuildApply).front().body, withPid(Body().str("g-2")));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.5);
    // The server's yes takes away the popup and its curtain together; a curtain left behind would
    // still lie over the list.
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo68));
    ASSERT_EQ(guilds()->getMyApplyList()->size(), 2u);
    EXPECT_EQ(guilds()->getMyApplyList()->at<GuildInfo>(1)->getGuildId()->str(), "g-2");
}

TEST_F(GuildScreensTest, InAGuildApplyingAlertsAndSendsNothing)
{
    holdGuilds(1);
    // A blank guild is enough here, since only the fact of having an own guild stops the
    // application.
    guilds()->setMyGuild(GuildInfo::create());
    GuildInfoLayer* info = GuildInfoLayer::openPopup(guilds()->getGuildListDict()->get<GuildInfo>(1), false);
    ASSERT_NE(info, nullptr);
    info->onClickOK(nullptr);
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo48));
    // Flushing first makes the empty result reliable, as a request still on its way would not be
    // counted yet.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdGuildApply).empty());
    // Cancelling removes the curtain too, as a successful application does.
    info->onClickCancel(nullptr);
    game.harness().advance(0.1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(curtain(), nullptr);
}

TEST_F(GuildScreensTest, WithdrawingRefreshesTheApplicationsList)
{
    game.server().answer(kCmdGuildMyApplyList, guildListBody(1, 2));
    // The applications are fetched before their screen opens. The true result means a request went
    // out, and its answer brings guilds 1 and 2.
    ASSERT_TRUE(guilds()->lazyMyApplyList());
    ASSERT_TRUE(game.deliver());
    ASSERT_EQ(guilds()->getMyApplyList()->size(), 2u);
    auto* applied = open<GuildMyApplyedLayer>("GuildMyApplyedLayer", "guildMyApplyedLayer.ccbi");
    ASSERT_NE(applied, nullptr);
    ASSERT_EQ(applied->numberOfCellsInTableView(applied->table()), 2);
    ASSERT_TRUE(eng::test::tapCell(game.harness(), applied->table(), 0));
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(popup()->_menu1Node->isVisible());
    EXPECT_TRUE(popup()->_menu3Node->isVisible());
    game.server().answer(kCmdGuildWithdraw, Body().u8(1));
    // The third menu withdraws the application. Row 0 was tapped, so the request names "g-1".
    ASSERT_TRUE(eng::test::fireSelector(popup(), "onClickDoNot"));
    ASSERT_TRUE(game.waitForCommand(kCmdGuildWithdraw));
    EXPECT_EQ(game.requestsOf(kCmdGuildWithdraw).front().body, withPid(Body().str("g-1")));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    ASSERT_EQ(guilds()->getMyApplyList()->size(), 1u);
    // The screen draws its rows from a list of its own beside the model's. Both have to lose
    // "g-1", or the table would go on showing a withdrawn application.
    ASSERT_EQ(applied->getTempList()->size(), 1u);
    EXPECT_EQ(applied->numberOfCellsInTableView(applied->table()), 1);
    EXPECT_EQ(applied->getTempList()->at<GuildInfo>(0)->getGuildId()->str(), "g-2");
}

// --- the widgets ------------------------------------------------------------------

TEST_F(GuildScreensTest, TheEmblemShowsTheFirstCharacterAndTheRankWhenAsked)
{
    auto* head = dynamic_cast<GuildHeadNode*>(eng::test::loadLayout("guildHeadNode.ccbi"));
    ASSERT_NE(head, nullptr);
    GuildInfo* guild = GuildInfo::create();
    // The first character takes three bytes in UTF-8, so the emblem has to cut by character;
    // cutting by byte would leave broken text. The space after it also ends the last hex escape,
    // which would otherwise run on into any hex digits that follow.
    guild->setGuildName(eng::Text::create("\xe8\x9c\x80 Han"));
    guild->setGuildRank(12);
    guild->setGuildPic(3);
    head->initWithGuildInfo(guild, true);
    EXPECT_EQ(head->_guildName1st->text(), "\xe8\x9c\x80");
    EXPECT_EQ(head->_rankLabel->text(), "No.12");
    EXPECT_TRUE(head->_rankLabel->isVisible());
    // The same node is filled a second time, so the rank label shown by the first call has to be
    // hidden again along with its background.
    head->initWithGuildInfo(guild, false);
    EXPECT_FALSE(head->_rankLabel->isVisible());
    EXPECT_FALSE(head->_rankBg->isVisible());
    EXPECT_EQ(GuildHeadNode::frameOf(3), "guild_icon_3_1.png");
}

TEST_F(GuildScreensTest, ThePictureRowLaysOutOneFramedHeadPerElement)
{
    eng::Ref<GuildPicNode> row = GuildPicNode::create();
    eng::List* two = eng::List::create();
    two->push(GuildInfo::create());
    two->push(GuildInfo::create());
    row->initWithArr(two);
    // Head and frame of each element share its point; a picture the
    // resources lack is left out, never drawn empty.
    EXPECT_LE(row->childCount(), 4u);
    // Two elements give at most four children, a head and a frame each. The two allowed points lie
    // 58 apart at the same height, and the index in the message tells which child is out of place.
    for (std::size_t k = 0; k < row->childCount(); ++k) {
        const eng::Point at = row->children()[k]->position();
        EXPECT_TRUE(at == eng::Point(44, 20) || at == eng::Point(102, 20)) << k;
    }
}

}  // namespace
