// The world boss screen of a session logged in against the fake game
// server, opened by the boss state (532): what it shows, its two
// countdowns, the head's card, the bonus popup and its answers, the
// cool-down reset, and the title bar's ranking and attack.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Pk/PkUnitNode.h"
#include "View/WorldBoss/WorldBossEnhanceLayer.h"
#include "View/WorldBoss/WorldBossHeadLayer.h"
#include "View/WorldBoss/WorldBossMainLayer.h"
#include "View/WorldBoss/WorldBossRankLayer.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/StepUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/ScreenText.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::shown;

// Drives the boss screen from server answer to pixels: a raw boss state is pushed into a logged-in
// session, the screen it opens is awaited, and its labels, popups, alerts and outgoing requests
// are read back. Each test begins with open(), which sets the clock and the window before the
// push. Tests of a countdown set the server clock again afterwards, because it runs on while the
// screen slides in. Later answers go through push(), and what they stored is read from the shared
// FriendModel.
constexpr long kNow = 200000;
// The boss of the shipped monster table: picture 1020, level 20, evolve 2.
constexpr int kBossMonster = 6;
// The enhance level at which the button alerts instead of offering; at kTopLevel - 1 the popup
// still opens and a success reaches the top.
constexpr int kTopLevel = 5;

// What a test may vary in the boss state. The defaults give a boss at 60% HP (600000 of 1000000),
// no cool-down and an hour of window, so a test sets just the fields it is about.
struct BossState {
    int curHp = 600000;
    int hp = 1000000;
    int resetIn = 0;  ///< cool-down seconds left
    int rank = 7;
    int enhance = 0;
    // Seconds from kNow to the window's end. It is not part of the pushed body: open() puts it
    // into FriendModel.
    int windowLeft = 3600;
};

class WorldBossTest : public ::testing::Test {
protected:
    // A failed login ends the test here, before its body runs. The half second of frames lets the
    // session move on before a test pushes anything.
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
    }

    FriendModel* friends() const { return FriendModel::sharedFriendModel(); }
    int serverTime() const { return static_cast<int>(MainGameModel::sharedMainGameModel()->getServerTime()); }

    /// The boss state `s` arrives while the window is open; the screen it opens.
    WorldBossMainLayer* open(const BossState& s)
    {
        // Clock and window come before the push, so that the answer is handled inside an open
        // window that began 60 seconds ago.
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
        friends()->setBossStartTime(static_cast<int>(kNow - 60));
        friends()->setBossEndTime(static_cast<int>(kNow) + s.windowLeft);
        // The order of the calls is the wire order. The cool-down travels as the time it ends, not
        // as a length: resetIn 61 is sent as 200061, and 0 as kNow itself, which leaves nothing to
        // count.
        game.server().push(kCmdBossInfo, Body()
                                             .i32(kBossMonster)
                                             .str("Lu Bu")
                                             .str("desc")
                                             .i32(s.curHp)
                                             .i32(s.hp)
                                             .i32(static_cast<int>(kNow) + s.resetIn)
                                             .i32(s.rank)
                                             .i32(s.enhance));
        // Null for an undelivered answer; callers assert on the pointer before they touch the
        // screen.
        if (!game.deliver()) return nullptr;
        return arriveAt<WorldBossMainLayer>(game.harness(), "the boss screen");
    }

    // Searches by tag on each call, so null means the popup is not attached at that moment. Tests
    // use it both to reach the popup and to prove that it is gone or never came.
    WorldBossEnhanceLayer* popup(WorldBossMainLayer* screen) const
    {
        return dynamic_cast<WorldBossEnhanceLayer*>(screen->childByTag(WorldBossMainLayer::kEnhancePopupTag));
    }

    // Marked nodiscard because an answer that never arrived would let the checks for "nothing
    // changed" pass for the wrong reason.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    eng::test::GameSession game;
};

// The pushed body holds no level: the 20 in the name comes from the monster table. The bar is
// 600000 / 1000000 * 100 = 60.
TEST_F(WorldBossTest, ShowsTheBossTheRankAndTheHp)
{
    WorldBossMainLayer* screen = open(BossState{});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_nameLabel->text(), "Lu Bu Lv.20");
    EXPECT_EQ(screen->_rankLabel->text(), "7");
    EXPECT_EQ(screen->_expBarLabel->text(), "600000/1000000");
    ASSERT_NE(screen->getHpBar(), nullptr);
    EXPECT_FLOAT_EQ(screen->getHpBar()->percent(), 60.0f);
    // Level 0 has no bonus row: the layout's text stays.
    EXPECT_EQ(screen->_enhanceLabel->text(), "--");
}

// A full HP of 0 would make the bar's share 0 / 0. The exact comparison with 0 also fails on a
// NaN, so it proves the division is avoided.
TEST_F(WorldBossTest, ABossWithoutFullHpShowsAnEmptyBar)
{
    BossState s;
    s.curHp = 0;
    s.hp = 0;
    WorldBossMainLayer* screen = open(s);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getHpBar(), nullptr);
    EXPECT_EQ(screen->getHpBar()->percent(), 0.0f);
    EXPECT_EQ(screen->_expBarLabel->text(), "0/0");
}

// 3725 seconds are 1 * 3600 + 2 * 60 + 5, so each of the three parts is a different number and a
// leading zero is needed in all of them.
TEST_F(WorldBossTest, TheWindowCountdownReadsHoursMinutesSeconds)
{
    BossState s;
    s.windowLeft = 3725;
    WorldBossMainLayer* screen = open(s);
    ASSERT_NE(screen, nullptr);
    // The clock has moved since open(). Setting it back and calling updateCD directly, with no
    // frame between, makes the remaining time exactly 3725.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    screen->updateCD(1.0f);
    EXPECT_EQ(screen->_lastTimeLabel->text(), "01:02:05");
    EXPECT_EQ(screen->getBossLeftSeconds(), 3725);
}

// 125 seconds are 2 * 60 + 5, shown without hours. The first step is called by hand at a fixed
// clock; the later ones are left to the running frames, since stopping can only be seen there.
TEST_F(WorldBossTest, TheCoolDownCountsDownInRedThenStopsAtZeroInCream)
{
    BossState s;
    s.resetIn = 125;
    WorldBossMainLayer* screen = open(s);
    ASSERT_NE(screen, nullptr);
    MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    screen->updateResetCD(1.0f);
    EXPECT_EQ(screen->_resetTimeLabel->text(), "02:05");
    EXPECT_EQ(screen->_resetTimeLabel->color(), (eng::Rgb{255, 0, 0}));

    // Exactly the end of the cool-down, so 0 seconds are left; any later second must not show as a
    // negative time.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow + 125);
    game.harness().advance(1.5);
    EXPECT_EQ(screen->_resetTimeLabel->text(), "00:00");
    EXPECT_EQ(screen->_resetTimeLabel->color(), (eng::Rgb{255, 240, 199}));
    // Stopped: a cool-down that comes back is not counted any more.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    // There are about 125 seconds left again by the clock, so a countdown that was still running
    // would overwrite 00:00 during these frames.
    game.harness().advance(2.5);
    EXPECT_EQ(screen->_resetTimeLabel->text(), "00:00");
}

// The card is built from the monster's table row: its picture number 1020 becomes the card id and
// its evolve status 2 is kept, while the level is a fixed 99 and not the boss's own 20.
TEST_F(WorldBossTest, TheHeadShowsTheBossAsALevel99Card)
{
    WorldBossMainLayer* screen = open(BossState{});
    ASSERT_NE(screen, nullptr);
    screen->onClickHead(nullptr);
    // The detail hangs on the main scene, not on the boss screen, and is there as soon as the
    // click returns.
    auto* detail = dynamic_cast<CardDetailLayer*>(eng::test::mainScene()->childByTag(BaseController::kCardDetailTag));
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->getCurCard(), nullptr);
    EXPECT_EQ(detail->getCurCard()->getLevel(), 99);
    EXPECT_EQ(detail->getCurCard()->getCardId(), 1020);
    EXPECT_EQ(detail->getCurCard()->getEvolveStatus(), 2);
}

TEST_F(WorldBossTest, AtTheTopLevelTheEnhanceButtonAlertsAndOpensNoPopup)
{
    BossState s;
    s.enhance = kTopLevel;
    WorldBossMainLayer* screen = open(s);
    ASSERT_NE(screen, nullptr);
    screen->onClickEnhance(nullptr);
    EXPECT_EQ(popup(screen), nullptr);
    ASSERT_NE(eng::test::alertOk(), nullptr);
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ScreenText::text("text_info_139"));
}

TEST_F(WorldBossTest, ThePopupOffersTheNextLevelAndASuccessAtTheTopClosesIt)
{
    BossState s;
    s.enhance = kTopLevel - 1;
    WorldBossMainLayer* screen = open(s);
    ASSERT_NE(screen, nullptr);
    screen->onClickEnhance(nullptr);
    WorldBossEnhanceLayer* offer = popup(screen);
    ASSERT_NE(offer, nullptr);
    // Level 5's row: silver 25000 at 5000 hundredths, gold 50 at 10000.
    EXPECT_EQ(offer->_cost1->text(), "25000");
    EXPECT_EQ(offer->_gl1->text(), "50%");
    EXPECT_EQ(offer->_cost2->text(), "50");
    EXPECT_EQ(offer->_gl2->text(), "100%");

    // The second offer, the one for gold; the request therefore carries the byte 2 after the
    // player's id.
    offer->onClick2(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdBossEnhance));
    EXPECT_EQ(game.requestsOf(kCmdBossEnhance)[0].body, Body().str("p-1").u8(2).bytes());
    // The first byte says the attempt was accepted, the second that it succeeded. No level is
    // sent: the model raises its own from 4 to 5.
    ASSERT_TRUE(push(kCmdBossEnhance, Body().u8(1).u8(1)));
    EXPECT_EQ(friends()->getBossMyEnhance(), kTopLevel);
    EXPECT_TRUE(offer->isClosing());
    // The popup stays attached while it closes and leaves the screen during these frames. From
    // here on `offer` may point to a destroyed node, so the next check goes through popup().
    game.harness().advance(0.5);
    EXPECT_EQ(popup(screen), nullptr);
    // "got64" refreshed the bonus of level 5 (5000 hundredths).
    EXPECT_EQ(screen->_enhanceLabel->text(), "50%");
}

TEST_F(WorldBossTest, ARefusedAttemptReadsNothingMoreAndAFailedOneKeepsTheLevel)
{
    BossState s;
    s.enhance = 1;
    WorldBossMainLayer* screen = open(s);
    ASSERT_NE(screen, nullptr);
    screen->onClickEnhance(nullptr);
    WorldBossEnhanceLayer* offer = popup(screen);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->_addLabel->text(), "10%");
    // Refused by the first byte. The success byte behind it must be ignored: reading it would
    // raise the level to 2.
    ASSERT_TRUE(push(kCmdBossEnhance, Body().u8(0).u8(1)));
    EXPECT_EQ(friends()->getBossMyEnhance(), 1);
    EXPECT_EQ(eng::test::alertOk(), nullptr);
    // Accepted, but the attempt failed: the level stays at 1, the player is told, and the popup
    // stays open for another try.
    ASSERT_TRUE(push(kCmdBossEnhance, Body().u8(1).u8(0)));
    EXPECT_EQ(friends()->getBossMyEnhance(), 1);
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ScreenText::text("text_info_136"));
    EXPECT_FALSE(offer->isClosing());
}

TEST_F(WorldBossTest, TheResetOffersItsPriceAndTheAnswerKeepsTheNewEnd)
{
    BossState s;
    // One second over a minute, to show that the price rounds up: 61 seconds cost as much as 120.
    s.resetIn = 61;
    WorldBossMainLayer* screen = open(s);
    ASSERT_NE(screen, nullptr);
    // With the clock back at kNow, exactly 61 seconds are left when the click works out the price.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    screen->updateResetCD(1.0f);
    screen->onClickReset(nullptr);
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    // Two started minutes at 5 gold.
    EXPECT_NE(alert->infoText().find("10"), std::string::npos) << alert->infoText();
    screen->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(kCmdBossResetCoolDown));
    EXPECT_EQ(game.requestsOf(kCmdBossResetCoolDown)[0].body, Body().str("p-1").bytes());
    // A refusal reads nothing more.
    ASSERT_TRUE(push(kCmdBossResetCoolDown, Body().u8(0).i32(5)));
    // Had the 5 behind the refusal been read, it would stand here as the new end.
    EXPECT_EQ(friends()->getBossMyResetTime(), static_cast<int>(kNow) + 61);
    ASSERT_TRUE(push(kCmdBossResetCoolDown, Body().u8(1).i32(static_cast<int>(kNow))));
    EXPECT_EQ(friends()->getBossMyResetTime(), static_cast<int>(kNow));
}

TEST_F(WorldBossTest, TheTitleBarAttacksAndOpensTheRanking)
{
    WorldBossMainLayer* screen = open(BossState{});
    ASSERT_NE(screen, nullptr);
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdBossAttack));
    // The battle type is already set when the attack request goes out; the test pushes no battle
    // answer before this check.
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeWorldBoss);

    screen->onClickLeft();
    ASSERT_TRUE(game.waitForCommand(kCmdBossRankList));
    // One row after a two-byte count. The ranking screen is awaited only after this answer.
    ASSERT_TRUE(
        push(kCmdBossRankList, Body().i16(1).str("p-9").str("Cao Cao").i32(1020).u8(0).i32(40).i32(123456).i32(1)));
    WorldBossRankLayer* ranking = arriveAt<WorldBossRankLayer>(game.harness(), "the boss ranking");
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(ranking->getRowCount(), 1);
    eng::TableCell* cell = ranking->getTableView()->visibleCell(0);
    ASSERT_NE(cell, nullptr);
    auto* row = dynamic_cast<PkUnitNode*>(cell->childByTag(123));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->getRankLabel(), nullptr);
    EXPECT_EQ(row->getRankLabel()->position(), eng::Point(285, 26));
}

// Switches by class name and layout file instead of by a click, so arriving shows that the name
// resolves to the class and that the layout loads into it.
TEST_F(WorldBossTest, TheHeadScreenLoadsWithTheGuildSearchTitle)
{
    WorldBossMainLayer* screen = open(BossState{});
    ASSERT_NE(screen, nullptr);
    screen->changeLayerWithAction("WorldBossHeadLayer", "worldBossHeadLayer.ccbi");
    EXPECT_NE(arriveAt<WorldBossHeadLayer>(game.harness(), "the head screen"), nullptr);
}

}  // namespace
