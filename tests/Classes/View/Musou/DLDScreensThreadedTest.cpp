// The DLD list and the buy-points dialog in a session logged in as "p-1"
// against the fake game server: the refresh button's label and price by the
// seconds left, the fight question and its request with battle type 12, a
// won entry leaving the list, the stars of a row, and the buy dialog's
// checks of a typed count with the requests they send.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Musou/DLDLayer.h"
#include "View/Musou/DLDPointLayer.h"
#include "View/Musou/DLDUnitNode.h"
#include "View/Musou/MusouListLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Musou/DldInfo.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "tests/Classes/models/MusouTowers.h"

namespace {

using eng::test::Body;

// The server time is set to this value, and the free refresh is sent as this value plus the
// seconds left, so the remaining time is exact.
constexpr int kNow = 1800000000;
// SetUp stores the two prices in the constants the screens read. The expected texts follow from
// them: 3 points at 300 are "900 gold", and each started minute costs 10.
constexpr int kPointPrice = 300;
constexpr int kMinutePrice = 10;

// The calls follow the order of the fields in the server's message, so none may be moved. The id
// also feeds the name, the level and the description: entry 2 is "Beast 2" with level 22, which
// lets a test tell which entry a row shows.
std::string dldEntry(int id, int star, int cost)
{
    return Body()
        .i32(id)
        .str("Beast " + std::to_string(id))
        .i32(900 + id)
        .i32(20 + id)
        .i32(star)
        .str("desc " + std::to_string(id))
        .i32(cost)
        .i32(1)
        .str("tw");
}

class DldScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: the main controller and the player whose points are set below belong
        // to the running session.
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        MainGameModel* session = MainGameModel::sharedMainGameModel();
        // Without its heartbeat timer the session's clock stays at kNow. If it ran on while frames
        // are stepped, a row with 61 seconds left could slip to 60, and its price would change
        // from 20 to 10.
        eng::Scheduler::shared().removeTimer(session, &MainGameModel::gameHeart);
        session->setServerTime(kNow);
        eng::test::setConstant(47, kPointPrice);
        eng::test::setConstant(57, kMinutePrice);
        points(3);
    }
    // Writes the points into the model directly, without a message, so call it before the screen
    // that shows them is opened.
    static void points(int value)
    {
        MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset()->setMusouPoint(value);
    }
    /// Delivers a DLD list of `entries` whose refresh is free `left` seconds from now.
    void list(int left, const std::vector<std::string>& entries)
    {
        Body body;
        // The time is absolute, not a duration, and the count is a 16-bit number. The entries
        // follow as ready bytes and are added raw, without a length in front.
        body.i32(kNow + left).i16(static_cast<short>(entries.size()));
        for (const std::string& entry : entries) body.raw(entry);
        game.server().push(kCmdDldList, body);
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(game.deliver());
    }
    // Changes the screen from the current layer, as the game does, and waits 0.8 seconds for the
    // transition. The result is null if the current layer is not a BaseLayer or if another screen
    // came up, so callers assert it before use.
    template <class Screen>
    Screen* open(const char* name, const char* ccbi)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        game.harness().advance(0.8);
        return dynamic_cast<Screen*>(main->getCurLayer());
    }
    DLDLayer* openList() { return open<DLDLayer>("DLDLayer", "dLDLayer.ccbi"); }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    // Presses OK through the box's own handler and gives the answer 0.3 seconds to take effect. If
    // this opens another screen, the caller has to wait for that transition as well.
    void confirm()
    {
        AlertBoxLayer* box = alert();
        ASSERT_NE(box, nullptr);
        box->onClickOK(nullptr);
        game.harness().advance(0.3);
    }
    // Flushes first, so that requests still on their way are counted. The result holds every
    // request of this command since the session began, not just the newest; the purchase test
    // relies on that when it counts two rounds together.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    // Expected texts come from the same config table the screens read, so a changed wording does
    // not break these tests.
    static std::string alertOf(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }
    static std::string textOf(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// --- the refresh button: a table ----------------------------------------------
// Columns: seconds until the free refresh, entries in the list, the button's
// label, the question asked (empty: none, 466 goes out at once).

struct RefreshRow {
    std::string name;
    int left;
    int entries;
    std::string label;
    std::string question;
};

class DldRefresh : public DldScreens, public ::testing::WithParamInterface<RefreshRow> {};

TEST_P(DldRefresh, PricesTheStartedMinutesOrRefreshesAtOnce)
{
    const RefreshRow& row = GetParam();
    std::vector<std::string> entries;
    for (int i = 1; i <= row.entries; ++i) entries.push_back(dldEntry(i, 2, 1));
    // Delivered before the screen opens, because the label is read straight after opening.
    list(row.left, entries);
    DLDLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(std::string(screen->textRightMenuItemLabel()), row.label);
    screen->onClickRight();
    if (row.question.empty()) {
        EXPECT_EQ(alert(), nullptr);
        // With no entries there is nothing to lose, so the request goes out without a question.
        EXPECT_EQ(sent(kCmdDldRefresh).size(), 1u);
        return;
    }
    EXPECT_EQ(alertText(), row.question);
    // Nothing may be sent while the question is open; the request belongs to the OK.
    EXPECT_TRUE(sent(kCmdDldRefresh).empty());
    confirm();
    const auto refreshes = sent(kCmdDldRefresh);
    ASSERT_EQ(refreshes.size(), 1u);
    // The body holds the player id alone. The price is not part of it.
    EXPECT_EQ(refreshes[0].body, std::string(Body().str("p-1")));
}

// The price counts started minutes, the texts count full ones. 61 seconds are two started minutes,
// 2 * 10 = 20 gold, but read "1 min". 60 seconds are exactly one, so 10 gold. Below a minute the
// texts change to seconds and the price stays at 10. At 0 the refresh is free but still asked for,
// while an empty list skips the question even with 600 seconds left.
INSTANTIATE_TEST_SUITE_P(
    SecondsLeft, DldRefresh,
    ::testing::Values(
        RefreshRow{"SixtyOne", 61, 2, "Refresh (1 min)", "A new list costs 20 gold now (1 minutes left). Refresh?"},
        RefreshRow{"Sixty", 60, 2, "Refresh (1 min)", "A new list costs 10 gold now (1 minutes left). Refresh?"},
        RefreshRow{"FiftyNine", 59, 2, "Refresh (59 s)", "A new list costs 10 gold now (59 seconds left). Refresh?"},
        RefreshRow{"Due", 0, 2, "More", "Refresh the list?"}, RefreshRow{"EmptyListStillAhead", 600, 0, "More", ""}),
    eng::test::RowName());

// --- the rows ------------------------------------------------------------------

TEST_F(DldScreens, RowsShowOneToFiveStarsAndTheEmptyHintOnlyWithoutEntries)
{
    // The ranks include values outside the range of stars: 0 is raised to 1 and 7 is cut to 5,
    // while 1 and 3 pass unchanged.
    const std::vector<int> ranks = {0, 1, 3, 7};
    const std::vector<int> stars = {1, 1, 3, 5};
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < ranks.size(); ++i) entries.push_back(dldEntry(static_cast<int>(i + 1), ranks[i], 1));
    list(0, entries);
    DLDLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_infoLabel->isVisible());
    ASSERT_EQ(screen->table()->cellCount(), 4);
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        // Just the rows on screen have a cell, so the four entries must be visible together for
        // this loop to work.
        eng::TableCell* cell = screen->table()->visibleCell(static_cast<int>(i));
        ASSERT_NE(cell, nullptr) << "row " << i;
        auto* row = dynamic_cast<DLDUnitNode*>(cell->childByTag(ScreenList::kRowTag));
        ASSERT_NE(row, nullptr);
        int shown = 0;
        for (int n = 1; n <= DLDUnitNode::kStars; ++n) shown += row->star(n)->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, stars[i]) << "rank " << ranks[i];
        // The ids start at 1 and the level is 20 plus the id, so row 0 shows "Lv.21" and row 3
        // "Lv.24".
        EXPECT_EQ(row->_levelLabel->text(), "Lv." + std::to_string(21 + i));
        EXPECT_EQ(row->_costLabel->text(), "1");
    }
}

TEST_F(DldScreens, AnEmptyListShowsTheHint)
{
    DLDLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_infoLabel->isVisible());
    EXPECT_EQ(screen->table()->cellCount(), 0);
    // The list arrives while the screen is open, so the table and the hint have to change without
    // opening it again.
    list(30, {dldEntry(1, 1, 1)});
    EXPECT_EQ(screen->table()->cellCount(), 1);
    EXPECT_FALSE(screen->_infoLabel->isVisible());
}

// --- a fight --------------------------------------------------------------------

TEST_F(DldScreens, AFightSends468WithType12AndAWonEntryLeavesTheList)
{
    // The second entry costs 3 and SetUp gives exactly 3 points, so this is also the limit at
    // which a fight is still offered.
    list(0, {dldEntry(1, 2, 1), dldEntry(2, 4, 3)});
    DLDLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->tableCellTouched(screen->table(), screen->table()->visibleCell(1));
    EXPECT_EQ(screen->getDldAlertMode(), DLDLayer::kAlertFight);
    EXPECT_EQ(alertText(), "Fight the 4-star Beast 2?");
    // The touch already stores the chosen entry in the model, before the OK; the request sent
    // afterwards carries its id.
    EXPECT_EQ(MusouModel::sharedMusouModel()->getCurDldInfo()->getId(), 2);
    confirm();
    const auto fights = sent(kCmdDldFight);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].body, std::string(Body().str("p-1").i32(2)));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeDld);

    MusouModel::sharedMusouModel()->refreshDldList();  // what the result screen does after a win
    eng::List* left = MusouModel::sharedMusouModel()->getDldList();
    ASSERT_EQ(left->size(), 1u);
    // The won entry was the second one, so the first must remain. The removal goes by the entry
    // stored at the touch.
    EXPECT_EQ(left->at<DldInfo>(0)->getId(), 1);
}

TEST_F(DldScreens, TooFewPointsOpenTheBuyDialogWithTheMissingOnes)
{
    points(1);
    list(0, {dldEntry(1, 2, 5)});
    DLDLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->tableCellTouched(screen->table(), screen->table()->visibleCell(0));
    EXPECT_EQ(screen->getDldAlertMode(), DLDLayer::kAlertBuyPoints);
    EXPECT_EQ(alertText(), alertOf("alert_info_87"));
    confirm();
    // confirm() waits for the box only; the change to the dialog needs its own time.
    game.harness().advance(0.8);
    auto* dialog = dynamic_cast<DLDPointLayer*>(main->getCurLayer());
    ASSERT_NE(dialog, nullptr);
    // The fight costs 5 and the player has 1, so 4 points are missing. The dialog proposes them in
    // its input and prices them at once: 4 * 300 = 1200.
    EXPECT_EQ(dialog->getVal(), "4");
    EXPECT_EQ(dialog->getInput()->text(), "4");
    EXPECT_EQ(dialog->_infoLabel->text(), "4 points cost 1200 gold.");
    EXPECT_TRUE(sent(kCmdDldFight).empty());
}

// --- the buy dialog: a table ---------------------------------------------------
// Columns: the text typed after a valid "3", the count bought (none: refused
// with alert_info_88), the price label then.

struct BuyRow {
    std::string name;
    std::string typed;
    // Empty means refused; otherwise the number expected in the request, which is compared as a
    // 32-bit value.
    std::optional<int> bought;
    std::string label;
};

class DldBuyDialog : public DldScreens, public ::testing::WithParamInterface<BuyRow> {};

TEST_P(DldBuyDialog, BuysOnlyACountWhosePriceFits)
{
    const BuyRow& row = GetParam();
    // Set before opening, because the dialog takes its proposed count from the model when it comes
    // up; 0 proposes nothing.
    MusouModel::sharedMusouModel()->setBuyPointType(1);
    MusouModel::sharedMusouModel()->setNeedBFCnt(0);
    auto* dialog = open<DLDPointLayer>("DLDPointLayer", "dLDPointLayer.ccbi");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getVal(), "0");
    // A valid count goes in first, so the label has a price that a refused text must leave
    // standing. The next typeText() replaces this text instead of adding to it.
    dialog->getInput()->typeText("3");
    EXPECT_EQ(dialog->_infoLabel->text(), "3 points cost 900 gold.");
    dialog->getInput()->typeText(row.typed);
    // The typed text is kept even when it is no valid count, so the check at the OK sees exactly
    // what was entered.
    EXPECT_EQ(dialog->getVal(), row.typed);
    EXPECT_EQ(dialog->_infoLabel->text(), row.label);
    dialog->onClickOK(nullptr);
    const auto buys = sent(kCmdBuyMusouPoint);
    if (!row.bought) {
        EXPECT_EQ(alertText(), alertOf("alert_info_88"));
        EXPECT_TRUE(buys.empty());
        return;
    }
    EXPECT_EQ(alert(), nullptr);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].body, std::string(Body().str("p-1").i32(*row.bought)));
}

// Four texts are refused for different reasons: nothing typed, a count of zero, a letter among
// digits, and 9999999999, which is all digits but more than a 32-bit int can hold. The label keeps
// the price of the earlier "3" for each of them. For "5" it becomes 5 * 300 = 1500.
INSTANTIATE_TEST_SUITE_P(Typed, DldBuyDialog,
                         ::testing::Values(BuyRow{"Empty", "", std::nullopt, "3 points cost 900 gold."},
                                           BuyRow{"Zero", "0", std::nullopt, "3 points cost 900 gold."},
                                           BuyRow{"Letters", "12a", std::nullopt, "3 points cost 900 gold."},
                                           BuyRow{"Five", "5", 5, "5 points cost 1500 gold."},
                                           BuyRow{"TenDigits", "9999999999", std::nullopt, "3 points cost 900 gold."}),
                         eng::test::RowName());

TEST_F(DldScreens, TheDigitCheckPassesAnEmptyText)
{
    // An empty text has no character that is not a digit, so this check lets it through. The
    // dialog therefore has to refuse it elsewhere, as the row "Empty" shows.
    EXPECT_TRUE(DLDPointLayer::compareToDic(""));
    EXPECT_TRUE(DLDPointLayer::compareToDic("0123456789"));
    EXPECT_FALSE(DLDPointLayer::compareToDic("12a"));
    // The minus sign is not a digit, so negative counts already fail here.
    EXPECT_FALSE(DLDPointLayer::compareToDic("-1"));
}

TEST_F(DldScreens, APurchaseReturnsWhereTheDialogWasOpenedFrom)
{
    // Type 1 leads back to the DLD list and type 2 to the Musou list. Both rounds share one
    // session, so the second starts on the screen where the first one ended.
    for (int type : {1, 2}) {
        MusouModel::sharedMusouModel()->setBuyPointType(type);
        MusouModel::sharedMusouModel()->setNeedBFCnt(type == 1 ? 2 : 0);
        auto* dialog = open<DLDPointLayer>("DLDPointLayer", "dLDPointLayer.ccbi");
        ASSERT_NE(dialog, nullptr) << "type " << type;
        EXPECT_EQ(dialog->getVal(), type == 1 ? "2" : "0");
        // With type 1 the proposed 2 is bought without any typing. With type 2 the proposal is 0,
        // so this OK is refused and sends nothing.
        dialog->onClickOK(nullptr);
        if (type == 2) {
            EXPECT_EQ(alertText(), alertOf("alert_info_88")) << "nothing proposed, nothing typed";
            confirm();
            dialog->getInput()->typeText("1");
            dialog->onClickOK(nullptr);
        }
        // Plays the server's answer to the purchase, an empty body. The message and the way back
        // depend on it, not on the request.
        game.server().push(kCmdBuyMusouPoint, "");
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(alertText(), alertOf("alert_info_89"));
        confirm();
        game.harness().advance(0.8);
        if (type == 1) {
            EXPECT_NE(dynamic_cast<DLDLayer*>(main->getCurLayer()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<MusouListLayer*>(main->getCurLayer()), nullptr);
        }
    }
    const auto buys = sent(kCmdBuyMusouPoint);
    // Two requests over both rounds, in order: the proposed 2, then the typed 1. The refused OK in
    // between added none.
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_EQ(buys[0].body, std::string(Body().str("p-1").i32(2)));
    EXPECT_EQ(buys[1].body, std::string(Body().str("p-1").i32(1)));
}

TEST_F(DldScreens, TheLeftInfoShowsThePointsAndOpensTheDialogProposingNothing)
{
    points(7);
    DLDLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(std::string(screen->textLeftInfoLabel()), textOf("text_info_51") + "7");
    // A count left over from an earlier shortage. The dialog has to show "0" all the same, so
    // opening it from the left info must clear the 9.
    MusouModel::sharedMusouModel()->setNeedBFCnt(9);
    screen->onClickLeftInfo();
    game.harness().advance(0.8);
    auto* dialog = dynamic_cast<DLDPointLayer*>(main->getCurLayer());
    ASSERT_NE(dialog, nullptr);
    // Type 1 is the one that returns to the DLD list after a purchase, which is where this dialog
    // was opened.
    EXPECT_EQ(MusouModel::sharedMusouModel()->getBuyPointType(), 1);
    EXPECT_EQ(dialog->getVal(), "0");
}

}  // namespace
