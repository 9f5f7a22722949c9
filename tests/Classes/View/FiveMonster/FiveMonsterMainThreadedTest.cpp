// The tournament's entry screen in a session logged in against the fake
// game server: the featured players and counters it shows, the countdowns
// on the server clock and the buttons they govern, the worship, collecting
// and daily-worship requests with their answers, and the title bar's
// buttons.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/ScreenText.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::mainScene;

// Every deadline in these tests is an offset in seconds from this fixed server time, so the
// expected countdown texts can be worked out by hand.
constexpr long kNow = 1700000000;

FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// Builds one entry for the featured list. The deadline is narrowed to int for the setter, which
// holds as long as it stays below 2147483647; the largest used here is kNow + 90000 = 1700090000.
Fives* featuredPlayer(const std::string& id, int cnt, long timeToWorship)
{
    Fives* player = Fives::create();
    player->setRoleID(eng::Text::create(id));
    player->setName(eng::Text::create("Name " + id));
    player->setCnt(cnt);
    player->setTimeToWorship(static_cast<int>(timeToWorship));
    return player;
}

// Expected wording is looked up by key, so a reworded configuration text does not break a
// comparison.
std::string configText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

// The alert box's text is compared with the result of getAlertInfo, not with the bare
// configuration text, so expectations on alerts pass through here.
std::string alertInfo(const std::string& text)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(text);
}

class FiveMainFixture {
protected:
    // Must run before open(), because the screen shows the model's values. The clock is set only
    // after the half second has been played, since playing time can move the session's clock on.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
        five()->setCharm(40);
        five()->setMaxCharm(50);
        five()->setLastCnt(2);
        five()->setFiveMatchStatus(2);
    }
    // Fill the model first, then call this: it leaves the current page for the entry screen and
    // plays time until that screen has arrived. It gives null if the current page is not a
    // BaseLayer, so callers assert on the result.
    FiveMonsterMainLayer* open()
    {
        auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi");
        return arriveAt<FiveMonsterMainLayer>(game.harness(), "the tournament's entry screen");
    }
    AlertBoxLayer* alert() const
    {
        // Null both when nothing carries the alert tag and when the node that carries it is of
        // another class.
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    // The placeholder lets a test compare for the absence of an alert in the same way as for its
    // text.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : "<no alert>"; }
    void closeAlert()
    {
        // Takes the box off the scene without pressing its button, so a test that means to confirm
        // calls the screen's onClickAlertOK itself.
        if (alert() != nullptr) mainScene()->removeByTag(BaseController::kAlertTag);
    }
    // Queues an answer at the fake server and has the client receive it. The result must be
    // checked, or a lost delivery would look like an answer that changed nothing.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    std::size_t sent(short command)
    {
        // Outstanding requests are flushed before counting, so a count of zero means that nothing
        // was sent and not that it is still on its way.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }

    eng::test::GameSession game;
};

class FiveMain : public FiveMainFixture, public ::testing::Test {
protected:
    // A failed ASSERT inside enter() only returns from enter(). The wrapper passes the failure on,
    // and GoogleTest then skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(FiveMain, WithoutFeaturedPlayersShowsTheNoticeAndTheCounters)
{
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // No player was pushed to the list, so the players' node and its menu give way to the notice,
    // while the counters still show what enter() stored.
    EXPECT_FALSE(screen->_fivesNode->isVisible());
    EXPECT_FALSE(screen->_menu1Node->isVisible());
    EXPECT_TRUE(screen->_fiveInfoLabel->isVisible());
    EXPECT_EQ(screen->_charmLabel->text(), "40");
    EXPECT_EQ(screen->_maxCharmLabel->text(), "50");
    EXPECT_EQ(screen->_lastCntLabel->text(), "2");
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), ScreenText::text("title_five_3"));
    // Status 2 from enter() leaves the button on, in contrast to kNoTournament in the last test.
    EXPECT_TRUE(bar->_rightMenuItem->isEnabled());
}

TEST_F(FiveMain, CountdownsFollowTheServerClock)
{
    eng::List* players = five()->getFives();
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence "01:02:05" below.
    players->push(featuredPlayer("a", 3, kNow + 3725));
    // 90000 seconds are exactly 25 hours: the hours run on past 24 and do not turn into days.
    players->push(featuredPlayer("b", 2, kNow + 90000));
    players->push(featuredPlayer("c", 2, kNow));      // exactly now: passed
    players->push(featuredPlayer("d", 0, kNow - 5));  // passed, nothing left to worship
    // These bring the list to seven players. x0 lands at index 4, the block checked below.
    for (int k = 0; k < 3; ++k) players->push(featuredPlayer("x" + std::to_string(k), 1, kNow - 1));
    five()->setTimeToWorship(static_cast<int>(kNow + 61));
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The session's clock moved on while the screen slid in: back to now.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    // Called by hand so that the texts are worked out from the clock just put back, without
    // waiting for the next tick.
    screen->updateCD();
    EXPECT_EQ(screen->_time[0]->text(), "01:02:05");
    // Three worships are left, but a deadline still ahead is enough to turn the button off.
    EXPECT_FALSE(screen->_btn[0]->isEnabled());
    EXPECT_EQ(screen->_time[1]->text(), "25:00:00");
    EXPECT_EQ(screen->_time[2]->text(), configText("text_info_169"));
    EXPECT_TRUE(screen->_btn[2]->isEnabled());
    EXPECT_EQ(screen->_time[3]->text(), configText("text_info_169"));
    // The button needs both a passed deadline and a count above zero; here the deadline has passed
    // but the count is 0.
    EXPECT_FALSE(screen->_btn[3]->isEnabled());
    EXPECT_TRUE(screen->_node[4]->isVisible());
    EXPECT_EQ(screen->_n[4]->text(), "Name x0");
    EXPECT_EQ(screen->_timeMain->text(), "00:01:01");
    EXPECT_FALSE(screen->_btnOk->isEnabled());

    // A minute on the server clock: the screen's own second-by-second
    // countdown enables the daily worship without a new answer.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow + 61);
    // Slightly more than a second, so that at least one tick of the countdown falls inside it.
    game.harness().advance(1.1);
    EXPECT_EQ(screen->_timeMain->text(), configText("text_info_170"));
    EXPECT_TRUE(screen->_btnOk->isEnabled());
    // The session's clock may tick a second past the countdown's last step.
    const long left = kNow + 3725 - MainGameModel::sharedMainGameModel()->getServerTime();
    const std::string shown = screen->_time[0]->text();
    // 3660 seconds are the "01:01" part, so only the seconds vary. With the clock at kNow + 62,
    // left is 3663 and the label may read 01:01:03, or 01:01:04 if it was drawn one tick earlier.
    EXPECT_TRUE(shown == eng::formatString("01:01:%02ld", left - 3660) ||
                shown == eng::formatString("01:01:%02ld", left + 1 - 3660))
        << shown;
}

TEST_F(FiveMain, WorshipLowersTheCounterAndRaisesTheCharm)
{
    five()->getFives()->push(featuredPlayer("a", 1, kNow - 1));
    five()->getFives()->push(featuredPlayer("b", 4, kNow - 1));
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The handlers count from one and the arrays from zero: button 2 belongs to index 1, player
    // "b".
    screen->onClickBtn2(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveWorship));
    // The request names the session's own role first and the worshipped player second.
    EXPECT_EQ(game.requestsOf(kCmdFiveWorship).front().body, Body().str("p-1").str("b").bytes());

    // A leading 0 is a refusal: the counter keeps its 4 and no alert appears.
    ASSERT_TRUE(push(kCmdFiveWorship, Body().u8(0)));
    EXPECT_EQ(five()->getFives()->at<Fives>(1)->getCnt(), 4);
    EXPECT_EQ(alertText(), "<no alert>");

    ASSERT_TRUE(push(kCmdFiveWorship, Body().u8(1).i32(static_cast<int>(kNow + 600)).i32(70)));
    Fives* worshipped = five()->getFives()->at<Fives>(1);
    // The answer carries the next deadline and the new charm but no counter, so the client itself
    // takes one off: 4 becomes 3.
    EXPECT_EQ(worshipped->getCnt(), 3);
    EXPECT_EQ(worshipped->getTimeToWorship(), kNow + 600);
    EXPECT_EQ(screen->_add[1]->text(), "3");
    EXPECT_FALSE(screen->_btn[1]->isEnabled());
    EXPECT_EQ(five()->getCharm(), 70);
    // The maximum was 50 and follows the charm up to 70. A charm below the maximum leaves it
    // alone, as the 45 in CollectingRaisesTheRoleOwnCounter shows.
    EXPECT_EQ(five()->getMaxCharm(), 70);
    EXPECT_EQ(screen->_maxCharmLabel->text(), "70");
    EXPECT_EQ(alertText(), alertInfo(configText("alert_info_119")));
}

TEST_F(FiveMain, CollectingWithoutGainsOnlyTellsSo)
{
    five()->getFives()->push(featuredPlayer("p-1", 0, kNow));
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The button stays on even with a count of 0; it is the click that finds nothing to collect.
    EXPECT_TRUE(screen->_btnMe->isEnabled());
    screen->onClickMe(nullptr);
    EXPECT_EQ(alertText(), alertInfo(configText("text_info_182")));
    // The daily worship sent after it arrives first: no collecting was asked for.
    screen->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveDayWorship));
    EXPECT_EQ(sent(kCmdFiveGainWorship), 0u);
}

TEST_F(FiveMain, CollectingRaisesTheRoleOwnCounter)
{
    // The player's own entry comes second on purpose: an update that took the first entry instead
    // of matching the role id would show up below.
    five()->getFives()->push(featuredPlayer("other", 1, kNow));
    five()->getFives()->push(featuredPlayer("p-1", 5, kNow));
    // This amount replaces <cnt> in the question asked before collecting.
    five()->setXyCost(3);
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->onClickMe(nullptr);
    EXPECT_EQ(alertText(), alertInfo(eng::text::replaceFirst(configText("text_info_181"), "<cnt>", "3")));
    closeAlert();
    screen->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(kCmdFiveGainWorship));
    EXPECT_EQ(game.requestsOf(kCmdFiveGainWorship).front().body, Body().str("p-1").bytes());
    // The gain of 3 is added to the stored 5, giving 8, and also fills <cnt> in the alert. The
    // last value, 45, becomes the charm.
    ASSERT_TRUE(push(kCmdFiveGainWorship, Body().u8(1).i32(0).i32(3).i32(45)));
    EXPECT_EQ(five()->getXyCost(), 0);
    EXPECT_EQ(five()->getFives()->at<Fives>(1)->getCnt(), 8);
    EXPECT_EQ(screen->_add[1]->text(), "8");
    // The other featured player's counter must stay as it was.
    EXPECT_EQ(five()->getFives()->at<Fives>(0)->getCnt(), 1);
    EXPECT_EQ(five()->getCharm(), 45);
    EXPECT_EQ(five()->getMaxCharm(), 50);
    EXPECT_EQ(alertText(), alertInfo(eng::text::replaceFirst(configText("alert_info_120"), "<cnt>", "3")));
}

TEST_F(FiveMain, DailyWorshipShowsTheAnswersCountWithoutStoringIt)
{
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdFiveDayWorship));
    ASSERT_TRUE(push(kCmdFiveDayWorship, Body().u8(1).i32(1).i32(static_cast<int>(kNow + 3600)).i32(90)));
    EXPECT_EQ(screen->_lastCntLabel->text(), "1");
    // The answer's 1 reaches only the label, while the model still holds the 2 from enter(). Code
    // that reads the model after a daily worship gets the older count.
    EXPECT_EQ(five()->getLastCnt(), 2);
    EXPECT_EQ(five()->getTimeToWorship(), kNow + 3600);
    // The new deadline is an hour ahead, which turns the button off again.
    EXPECT_FALSE(screen->_btnOk->isEnabled());
    EXPECT_EQ(five()->getMaxCharm(), 90);
    EXPECT_EQ(alertText(), alertInfo(configText("alert_info_118")));
}

// The taps go through the harness at the buttons' positions instead of calling the handlers, so a
// bottom bar lying over a button would make this test fail.
TEST_F(FiveMain, TheCollectAndDailyButtonsTakeATapAtTheirCentreAboveTheBottomBar)
{
    five()->getFives()->push(featuredPlayer("p-1", 0, kNow));
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(mainScene()->getBottomBarLayer()->isVisible());
    // Nothing to collect: the tap only tells so.
    game.harness().step(game.harness().tapNode(screen->_btnMe));
    game.harness().advance(0.3);
    EXPECT_EQ(alertText(), alertInfo(configText("text_info_182")));
    // The box has to go before the second tap, or it would still stand over the screen.
    closeAlert();
    game.harness().step(game.harness().tapNode(screen->_btnOk));
    EXPECT_TRUE(game.waitForCommand(kCmdFiveDayWorship));
}

TEST_F(FiveMain, TitleButtonsLeadToTheShopAndTheTeamRoomOnlyDuringATournament)
{
    // Set before the screen opens, since it decides the right button's caption: title_five_11 when
    // signed up, title_five_3 otherwise.
    five()->setHasSignUp(true);
    FiveMonsterMainLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = mainScene()->getTitleLayer();
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), ScreenText::text("title_five_11"));
    // No answer is pushed for either request, so the same screen stays open and can take the
    // second click.
    screen->onClickLeft();
    ASSERT_TRUE(game.waitForCommand(kCmdFiveShopList));
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdFiveApplyView));
}

TEST_F(FiveMain, NoTournamentTurnsTheTeamRoomButtonOff)
{
    // Replaces the 2 set by enter(), and does so before the screen opens and sets up the title
    // bar.
    five()->setFiveMatchStatus(FiveMonsterModel::kNoTournament);
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(mainScene()->getTitleLayer()->_rightMenuItem->isEnabled());
}

}  // namespace
