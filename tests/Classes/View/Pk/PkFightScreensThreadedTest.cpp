// The solo PK and robbing screens in a session logged in against the fake
// game server: what a row touch asks for (buy a challenge, clear the
// cool-down, rob an empty-handed target) with its text and price, the
// requests an OK sends with their exact bytes, the battle kinds of a
// fight, the coin and chip totals a rob is measured from, the cool-down
// countdown on the stepped clock, the purchase answers and the rob list's
// refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Pk/PkRobLayer.h"
#include "View/Pk/PkRobUnitNode.h"
#include "View/Pk/PkSoloLayer.h"
#include "View/Pk/PkUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using eng::test::Body;

// The server time that enter() freezes the session at. Cool-down ends are written as offsets from
// it, so a solo cool-down of 61 seconds ends at kNow + 61.
constexpr int kNow = 1800000000;

// Builds a Friend by parsing a wire row with initWithPkData. The check is an EXPECT because
// gtest's fatal assertions need a void function: a row that does not parse is reported, and the
// friend is still returned.
Friend* player(const std::string& row)
{
    eng::Ref<eng::Text> body = eng::Text::create(row);
    Friend* one = Friend::create();
    EXPECT_TRUE(one->initWithPkData(body.get()));
    return one;
}

// Coin and chip are set after parsing, so a test picks them independently of the row's bytes. With
// both at 0 the target is empty-handed, the case in which a rob asks first.
Friend* robTarget(const std::string& id, int coin, int chip)
{
    Friend* one = player(eng::test::pkOpponentRow(id, 5));
    one->setCoin(coin);
    one->setChip(chip);
    return one;
}

// Reads expected prices from the loaded configuration, so the tests follow the table instead of
// repeating its numbers. An id without a row gives 0.
int constant(int id)
{
    ConstantData* row = ConfigDataModel::shareConfigDataModel()->getConstantData(id);
    return row != nullptr ? row->getConstantNum() : 0;
}

// Fills in the first "<money>" of the text; a text without that placeholder comes back unchanged.
std::string withMoney(const char* key, int money)
{
    return eng::text::replaceFirst(ScreenText::text(key), "<money>", std::to_string(money));
}

// A plain class, not a gtest fixture, so that it can be combined with testing::Test as well as
// with TestWithParam without inheriting testing::Test twice.
class PkFightFixture {
public:
    // A fatal assertion leaves just this function, so SetUp wraps the call in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a null main.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        for (int picture : {3, 4}) GuideModel::sharedGuideModel()->setIsGuidePic(picture, true);
        // The server's clock stands still unless a test moves it.
        MainGameModel* session = MainGameModel::sharedMainGameModel();
        // open() and confirm() advance the stepped clock by 0.8 and 0.3 seconds. With this timer
        // gone those steps leave the server time at kNow, and countdowns can be compared to the
        // exact second.
        eng::Scheduler::shared().removeTimer(session, &MainGameModel::gameHeart);
        session->setServerTime(kNow);
    }
    static PkModel* pk() { return PkModel::sharedPkModel(); }
    /// The PK standing: challenges left and both cool-downs' remaining seconds.
    static void standing(int count, int soloLeft, int robLeft)
    {
        pk()->setMyCount(count);
        // The model holds the moment a cool-down ends, not the seconds left, hence the sum with
        // kNow. A negative argument makes one that has already run out.
        pk()->setMyCD(kNow + soloLeft);
        pk()->setMyCD2(kNow + robLeft);
    }
    // Changes to the named screen and returns it, or null if the current layer is no BaseLayer or
    // the change ended on another type, so callers assert the result. Tests fill the lists and the
    // standing before calling this.
    template <class Screen>
    Screen* open(const char* name, const char* ccbi)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        // Lets the change action finish; the current layer is then read anew, because the one the
        // change was started from is no longer the one wanted.
        game.harness().advance(0.8);
        return dynamic_cast<Screen*>(main->getCurLayer());
    }
    PkSoloLayer* openSolo() { return open<PkSoloLayer>("PkSoloLayer", "pkSoloLayer.ccbi"); }
    PkRobLayer* openRob() { return open<PkRobLayer>("PkRobLayer", "pkRobLayer.ccbi"); }
    // Finds the alert by its tag among the controller's children; null means that none is open.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    // Gives an empty string without an alert, so a row that expects none compares equal to
    // noText() with no separate branch.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    /// Presses the alert's OK and lets it close.
    void confirm()
    {
        AlertBoxLayer* box = alert();
        ASSERT_NE(box, nullptr);
        box->onClickOK(nullptr);
        game.harness().advance(0.3);
    }
    // Calls the table's touch handler directly instead of going through input. The cell is handed
    // on unchecked, so idx must be a row that is on screen.
    static void touch(PkFightLayer* screen, int idx)
    {
        screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(idx));
    }
    /// The requests of `command` once every request sent so far arrived.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        // Without this flush a request still on its way would not be counted, and a check that
        // nothing was sent could pass too early. Reading does not drain the record: PkTouch asks
        // twice and finds the same request.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// --- what a touch asks for ---------------------------------------------------

// Columns: which screen, challenges left, seconds of its cool-down left,
// the touched target's coin and chip; then the alert kind (0: none, the
// fight goes out at once), the alert text, and the fight command sent.
struct TouchRow {
    std::string name;
    bool rob;
    int count;
    int left;
    int coin;
    int chip;
    int kind;
    // A function rather than a string, because gtest builds the rows before a test has entered the
    // game; the lookup of texts and prices waits until the test body runs.
    std::string (*text)();
    // Also filled in for rows that raise an alert, where the test checks that this command was not
    // sent.
    short fight;
};

std::string noText()
{
    return "";
}
// The price is constant 31 as it stands; the remaining cool-down plays no part in it.
std::string buy()
{
    return withMoney(kTextInfo45, constant(31));
}
// Minutes is a template argument so that each value yields a function of the plain signature a row
// holds. The price is per started minute: 61 seconds cost 2 * constant(32), while 60 and 59
// seconds cost 1 * constant(32).
template <int Minutes>
std::string clear()
{
    return withMoney(kTextInfo46, Minutes * constant(32));
}
std::string robAnyway()
{
    return ScreenText::text(kTextInfo48);
}

class PkTouch : public PkFightFixture, public ::testing::TestWithParam<TouchRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkTouch, AsksWhatTheStandingRequiresBeforeAFight)
{
    const TouchRow& row = GetParam();
    // Both cool-downs get the same value, so one column serves whichever screen the row opens.
    standing(row.count, row.left, row.left);
    // The same id goes into both lists, so row 0 is "foe" on either screen. This has to happen
    // before the screen opens and fills its table.
    pk()->getSoloList()->push(player(eng::test::pkOpponentRow("foe", 3)));
    pk()->getRobList()->push(robTarget("foe", row.coin, row.chip));
    // The two branches have different pointer types; casting one to the common base gives the
    // conditional expression a single type.
    PkFightLayer* screen = row.rob ? static_cast<PkFightLayer*>(openRob()) : openSolo();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCountDown(), row.left);

    touch(screen, 0);
    // The touched opponent becomes the current friend even when an alert comes first, so that a
    // later OK knows its target.
    EXPECT_EQ(FriendModel::sharedFriendModel()->getCurFriend()->getFriendId()->str(), "foe");
    EXPECT_EQ(alert() != nullptr, row.kind != 0);
    EXPECT_EQ(screen->getAlertKind(), row.kind);
    EXPECT_EQ(alertText(), row.text());
    // With an alert up nothing may go out before OK; without one the touch itself sends exactly
    // one fight.
    EXPECT_EQ(sent(row.fight).size(), row.kind == 0 ? 1u : 0u);
    if (row.kind == 0) {
        EXPECT_EQ(sent(row.fight)[0].body, Body().str("p-1").str("foe").bytes());
        // A solo fight and a rob share the request's layout, but they are recorded as different
        // battle kinds.
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(),
                  row.rob ? BattleModel::kBattleTypeFriendAgain : BattleModel::kBattleTypeFriend);
    }
}

// The rows pin down which question wins. With no challenges left the purchase is offered despite
// 300 seconds of cool-down, and also for an empty-handed target. A target counts as empty-handed
// when coin and chip are both 0: a chip of 3 or a coin of 40 alone is robbed at once.
INSTANTIATE_TEST_SUITE_P(
    Rows, PkTouch,
    ::testing::Values(TouchRow{"soloFreeFights", false, 3, 0, 0, 0, 0, &noText, kCmdSoloFight},
                      TouchRow{"soloNoChallengeBuysWhateverTheCountdown", false, 0, 300, 0, 0, 2, &buy, kCmdSoloFight},
                      TouchRow{"soloNoChallengeNoCountdownBuys", false, 0, 0, 0, 0, 2, &buy, kCmdSoloFight},
                      TouchRow{"soloCountdown61ClearsTwoMinutes", false, 3, 61, 0, 0, 3, &clear<2>, kCmdSoloFight},
                      TouchRow{"soloCountdown60ClearsOneMinute", false, 3, 60, 0, 0, 3, &clear<1>, kCmdSoloFight},
                      TouchRow{"soloCountdown59ClearsOneMinute", false, 3, 59, 0, 0, 3, &clear<1>, kCmdSoloFight},
                      TouchRow{"robChipOnlyRobsAtOnce", true, 3, 0, 0, 3, 0, &noText, kCmdRobFight},
                      TouchRow{"robCoinOnlyRobsAtOnce", true, 3, 0, 40, 0, 0, &noText, kCmdRobFight},
                      TouchRow{"robEmptyHandedAsksFirst", true, 3, 0, 0, 0, 1, &robAnyway, kCmdRobFight},
                      TouchRow{"robNoChallengeBuysEvenEmptyHanded", true, 0, 0, 0, 0, 2, &buy, kCmdRobFight},
                      TouchRow{"robCountdown61ClearsTwoMinutes", true, 3, 61, 5, 5, 3, &clear<2>, kCmdRobFight}),
    eng::test::RowName());

// --- what OK sends -------------------------------------------------------------

// Columns: which screen, challenges left, cool-down left, target's coin;
// then the command OK sends and its body after the player id.
struct ConfirmRow {
    std::string name;
    bool rob;
    int count;
    int left;
    // The chip is fixed at 0 in the test, so 0 here makes the target empty-handed.
    int coin;
    short command;
    // Compared together with the player id as the whole body, so a surplus or lacking byte fails
    // the row.
    std::string tail;
};

class PkConfirm : public PkFightFixture, public ::testing::TestWithParam<ConfirmRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkConfirm, SendsTheAlertsRequestAndClearsTheCampaignsSelections)
{
    const ConfirmRow& row = GetParam();
    standing(row.count, row.left, row.left);
    pk()->getSoloList()->push(player(eng::test::pkOpponentRow("foe", 3)));
    pk()->getRobList()->push(robTarget("foe", row.coin, 0));
    PkFightLayer* screen = row.rob ? static_cast<PkFightLayer*>(openRob()) : openSolo();
    ASSERT_NE(screen, nullptr);
    StageModel* stages = StageModel::sharedStageModel();
    // Leftover campaign choices are planted on purpose: the null checks after OK then show that
    // they were cleared, not that they had never been set.
    stages->setCurFriend(Friend::create());
    stages->setCurLevel(Level::create());

    touch(screen, 0);
    // Needs an open alert, so each row describes a standing in which the touch asks something.
    ASSERT_NO_FATAL_FAILURE(confirm());
    const std::vector<eng::test::ReceivedRequest> got = sent(row.command);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, Body().str("p-1").bytes() + row.tail);
    EXPECT_EQ(stages->getCurFriend(), nullptr);
    EXPECT_EQ(stages->getCurLevel(), nullptr);
    EXPECT_EQ(stages->getCurStage(), nullptr);
}

// The clearing request carries a byte naming the cool-down, 1 for solo and 2 for rob, while buying
// sends the player id alone from both screens. The last row has challenges and no cool-down, so
// its alert is the empty-handed question and OK sends the rob of "foe".
INSTANTIATE_TEST_SUITE_P(
    Rows, PkConfirm,
    ::testing::Values(ConfirmRow{"soloBuys", false, 0, 0, 0, kCmdPkBuyChallenge, ""},
                      ConfirmRow{"soloClearsItsCoolDown", false, 2, 90, 0, kCmdPkClearCoolDown, Body().u8(1)},
                      ConfirmRow{"robBuys", true, 0, 0, 0, kCmdPkBuyChallenge, ""},
                      ConfirmRow{"robClearsItsCoolDown", true, 2, 90, 0, kCmdPkClearCoolDown, Body().u8(2)},
                      ConfirmRow{"robRobsTheEmptyHanded", true, 2, 0, 0, kCmdRobFight, Body().str("foe")}),
    eng::test::RowName());

// --- the screens ----------------------------------------------------------------

class PkFightScreens : public PkFightFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(PkFightScreens, TheSoloScreenShowsTheStandingAndTheOpponents)
{
    standing(4, 0, 0);
    pk()->setMyRank(57);
    pk()->getSoloList()->push(player(eng::test::pkOpponentRow("a", 2)));
    pk()->getSoloList()->push(player(eng::test::pkOpponentRow("b", 9)));
    PkSoloLayer* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRankLabel()->text(), "57");
    EXPECT_EQ(screen->getCntLabel()->text(), "4");
    eng::TableView* table = screen->getTableView();
    // Fatal, because the lines below look into row 1 of this table.
    ASSERT_EQ(table->cellCount(), 2);
    EXPECT_EQ(table->viewSize().height, 340 - 45);
    EXPECT_FALSE(table->clipsToBounds());
    // The row's node hangs in its cell under tag 123; the cast gives null if something else is
    // there.
    auto* row = dynamic_cast<PkUnitNode*>(table->visibleCell(1)->childByTag(123));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->text(), "Name b");
    EXPECT_EQ(row->getWinLabel()->text(), "66%");
    // Opening the screen makes it the title bar's menu delegate. The cast turns the screen's
    // pointer into the interface type that the bar holds.
    EXPECT_EQ(ScreenTitle::bar()->getSwordMenuDelegate(), static_cast<SwordMenuDelegate*>(screen));
    EXPECT_EQ(screen->onClickHelp(), 17);
}

TEST_F(PkFightScreens, TheRobScreenShowsTotalsMarksAndHidesTheEmptyNotice)
{
    standing(2, 0, 0);
    pk()->setMyCoin(1200);
    pk()->setMyChips(7);
    // One target has just chips and the other just coins, so marks that were swapped or always
    // shown would fail on one of the two rows.
    pk()->getRobList()->push(robTarget("a", 0, 3));
    pk()->getRobList()->push(robTarget("b", 50, 0));
    PkRobLayer* screen = openRob();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMoneyLabel()->text(), "1200");
    EXPECT_EQ(screen->getSuipianLabel()->text(), "7");
    EXPECT_EQ(screen->getCntLabel()->text(), "2");
    EXPECT_FALSE(screen->getNoListLabel()->isVisible());
    auto* first = dynamic_cast<PkRobUnitNode*>(screen->getTableView()->visibleCell(0)->childByTag(123));
    auto* second = dynamic_cast<PkRobUnitNode*>(screen->getTableView()->visibleCell(1)->childByTag(123));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->getCoin()->isVisible());
    EXPECT_TRUE(first->getChip()->isVisible());
    EXPECT_TRUE(second->getCoin()->isVisible());
    EXPECT_FALSE(second->getChip()->isVisible());
    EXPECT_EQ(first->getLevelLabel()->text(), "Lv.30");
}

TEST_F(PkFightScreens, AnEmptyRobListKeepsTheNoticeShown)
{
    // The list stays unfilled: the notice must remain and the table must have no cells.
    standing(2, 0, 0);
    PkRobLayer* screen = openRob();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getNoListLabel()->isVisible());
    EXPECT_EQ(screen->getTableView()->cellCount(), 0);
}

TEST_F(PkFightScreens, TheCountdownTicksRedThenStopsBlackAndTheNextTouchFights)
{
    // 3725 seconds are 62 * 60 + 5. The label does not split off hours, so it reads "62:05".
    standing(3, 3725, 0);
    pk()->getSoloList()->push(player(eng::test::pkOpponentRow("foe", 3)));
    PkSoloLayer* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    ASSERT_TRUE(screen->hasTimer(&PkFightLayer::updateFreePkCountDown));

    // One second lets the countdown timer fire. The server time has not moved, so the label still
    // shows the full 3725 seconds: it is worked out from the server time, not by counting ticks.
    game.harness().advance(1.0);
    EXPECT_EQ(screen->getTimeLabel()->text(), "62:05");
    EXPECT_EQ(screen->getTimeLabel()->color(), (eng::Rgb{255, 0, 0}));
    // Moves the server time to 61 seconds before the end, which must read "01:01" after the next
    // tick.
    session->setServerTime(kNow + 3725 - 61);
    game.harness().advance(1.0);
    EXPECT_EQ(screen->getTimeLabel()->text(), "01:01");

    // Exactly at the end, with 0 seconds left, the label turns black and the timer removes itself.
    session->setServerTime(kNow + 3725);
    game.harness().advance(1.0);
    EXPECT_EQ(screen->getTimeLabel()->text(), "00:00");
    EXPECT_EQ(screen->getTimeLabel()->color(), (eng::Rgb{0, 0, 0}));
    EXPECT_FALSE(screen->hasTimer(&PkFightLayer::updateFreePkCountDown));

    // The same touch would have offered to clear the cool-down before; now it must fight without
    // an alert, which shows that the screen's own countdown reached zero too.
    touch(screen, 0);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(sent(kCmdSoloFight).size(), 1u);
}

TEST_F(PkFightScreens, NoCountdownRunsWithoutACoolDown)
{
    // The rob cool-down ended 20 seconds ago. A negative remainder must be treated like none and
    // must not start the timer.
    standing(3, 0, -20);
    PkRobLayer* screen = openRob();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->hasTimer(&PkFightLayer::updateFreePkCountDown));
}

TEST_F(PkFightScreens, ADirectRobTakesTheTotalsTheGainIsMeasuredFrom)
{
    standing(3, 0, 0);
    pk()->setMyCoin(900);
    pk()->setMyChips(4);
    // An older rob's copies, which a rob sent without an alert must not keep.
    pk()->setMyLastCoin(100);
    pk()->setMyLastChips(1);
    // The target has coin and chips, so the touch robs at once and no alert handler gets to store
    // the totals.
    pk()->getRobList()->push(robTarget("rich", 300, 2));
    PkRobLayer* screen = openRob();
    ASSERT_NE(screen, nullptr);
    touch(screen, 0);
    ASSERT_EQ(sent(kCmdRobFight).size(), 1u);
    // The totals from before the rob replace the old 100 and 1; a gain measured from the old
    // copies would be too large.
    EXPECT_EQ(pk()->getMyLastCoin(), 900);
    EXPECT_EQ(pk()->getMyLastChips(), 4);
}

// Columns: which purchase and its answer; then the count, the solo and
// the rob cool-down ends afterwards.
struct AnswerRow {
    std::string name;
    bool rob;
    short command;
    // The raw answer: a result byte, then the new value where the row has one.
    std::string body;
    int count;
    // Like robEnd, an offset from kNow rather than a server time.
    int soloEnd;
    int robEnd;
};

class PkPurchaseAnswer : public PkFightFixture, public ::testing::TestWithParam<AnswerRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkPurchaseAnswer, ChangesOnlyWhatASuccessCarries)
{
    const AnswerRow& row = GetParam();
    // The two cool-downs differ, 500 and 700, so a change made to the wrong one is visible.
    standing(0, 500, 700);
    PkFightLayer* screen = row.rob ? static_cast<PkFightLayer*>(openRob()) : openSolo();
    ASSERT_NE(screen, nullptr);
    // The answer is pushed without a purchase having been sent, which leaves its handling as the
    // one thing under test.
    game.server().push(row.command, row.body);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(pk()->getMyCount(), row.count);
    EXPECT_EQ(screen->getCntLabel()->text(), std::to_string(row.count));
    EXPECT_EQ(pk()->getMyCD(), kNow + row.soloEnd);
    EXPECT_EQ(pk()->getMyCD2(), kNow + row.robEnd);
    // The open screen must follow the cool-down of its own kind at once, without being opened
    // again.
    EXPECT_EQ(screen->getCountDown(), row.rob ? row.robEnd : row.soloEnd);
}

// A result byte of 1 applies the value behind it and 0 leaves everything alone, even the 9 sent
// along in "buyRefused". In "buyCutAfterItsResult" a single byte stands where four are needed, so
// the count stays 0. A cleared end is stored as sent: kNow - 5 gives a countdown of -5.
INSTANTIATE_TEST_SUITE_P(
    Rows, PkPurchaseAnswer,
    ::testing::Values(AnswerRow{"soloBought", false, kCmdPkBuyChallenge, Body().u8(1).i32(1), 1, 500, 700},
                      AnswerRow{"buyRefused", false, kCmdPkBuyChallenge, Body().u8(0).i32(9), 0, 500, 700},
                      AnswerRow{"buyCutAfterItsResult", true, kCmdPkBuyChallenge, Body().u8(1).u8(2), 0, 500, 700},
                      AnswerRow{"soloCleared", false, kCmdPkClearCoolDown, Body().u8(1).i32(kNow), 0, 0, 700},
                      AnswerRow{"robClearedLeavesTheSoloCoolDown", true, kCmdPkClearCoolDown,
                                Body().u8(1).i32(kNow - 5), 0, 500, -5},
                      AnswerRow{"clearRefused", true, kCmdPkClearCoolDown, Body().u8(0), 0, 500, 700}),
    eng::test::RowName());

TEST_F(PkFightScreens, ARobListRefreshShowsOnlyTheNewTargetsAndSaysSo)
{
    standing(3, 0, 0);
    for (const char* id : {"a", "b", "c"}) pk()->getRobList()->push(robTarget(id, 1, 1));
    PkRobLayer* screen = openRob();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getTableView()->cellCount(), 3);
    // The answer must be in place before the click, because the fake server gives it when the
    // request arrives.
    game.server().answer(kCmdRobList, eng::test::listOf({eng::test::robTargetRow("z", 8, 0)}));
    screen->onClickRight();
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdRobList)[0].body, Body().str("p-1").bytes());
    // Three rows become one, so the new list replaces the old targets instead of being added to
    // them.
    EXPECT_EQ(screen->getTableView()->cellCount(), 1);
    auto* row = dynamic_cast<PkRobUnitNode*>(screen->getTableView()->visibleCell(0)->childByTag(123));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->text(), "Name z");
    EXPECT_EQ(alertText(), ScreenText::text(kTextInfo1043));
}

TEST_F(PkFightScreens, TheRankButtonAsksTheOwnInformationForTheRanking)
{
    standing(3, 0, 0);
    PkSoloLayer* screen = openSolo();
    ASSERT_NE(screen, nullptr);
    // Set to true first, so that the false expected below must come from the click.
    MainGameModel::sharedMainGameModel()->setIsFromHome(true);
    screen->onClickRight();
    EXPECT_EQ(sent(kCmdPkMyInfo).size(), 1u);
    EXPECT_EQ(pk()->getTargetType(), PkModel::kTargetRanking);
    EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsFromHome());
}

TEST_F(PkFightScreens, TheMysteryShopRowShowsTheScoreInPlaceOfTheRecord)
{
    Friend* one = player(eng::test::pkOpponentRow("m", 12));
    one->setMysteryScore(345);
    auto* row = dynamic_cast<PkUnitNode*>(eng::LayoutReader().read("pkUnitNode.ccbi"));
    ASSERT_NE(row, nullptr);
    // The row is read on its own and never added to a parent, so this reference keeps it alive
    // until the test ends.
    eng::Ref<eng::Node> keep(row);
    EXPECT_TRUE(row->initWithFriendInMysteryShop(one));
    EXPECT_EQ(row->getOther1Label()->text(), ScreenText::text(kTextInfo98) + "345");
    EXPECT_EQ(row->getOther1Label()->anchorPoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(row->getOther1Label()->position().x, 81);
    EXPECT_FALSE(row->getWinLabel()->isVisible());
    EXPECT_FALSE(row->getCntLabel()->isVisible());
    EXPECT_FALSE(row->getPkIcon()->isVisible());
    EXPECT_EQ(row->getNameLabel()->text(), "Name m");
    EXPECT_EQ(row->getLevelLabel()->text(), "Lv.30");
    EXPECT_EQ(row->getRankLabel()->text(),
              eng::text::replaceFirst(ScreenText::text(kTextInfo34), "<rank>", std::to_string(12)));
    // If the text had no "<rank>" placeholder, both sides of the comparison above could agree
    // without showing a rank; this makes sure that the number is there.
    EXPECT_NE(row->getRankLabel()->text().find("12"), std::string::npos);
}

}  // namespace
