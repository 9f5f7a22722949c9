// The shop hub in a session against the fake game server, on the real
// layouts and the stepped clock: the rows under the two edition flags, the
// single items bought in place (the VIP limit, request 290 and its answer
// raising the role's counters), the rows that ask for a list and open a
// shop on its answer, and the title bar's mystery-shop button and help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/FragmentLayer.h"
#include "View/Shop/MysteryShopLayer.h"
#include "View/Shop/ShopCardLayer.h"
#include "View/Shop/ShopGoldLayer.h"
#include "View/Shop/ShopLayer.h"
#include "View/Shop/ShopNode.h"
#include "View/Shop/TreasureLayer.h"
#include "View/Shop/VipLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/CellInfo.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;

// The rows of the single items (action points, bag space, friend slots).
constexpr int kActionPointRow = 2;
// A row's shop number is its index plus one: bag space in row 3 belongs to shop 4, friend slots in
// row 4 to shop 5.
constexpr int kBagRow = 3;
constexpr int kFriendRow = 4;

// Each test gets a fresh session. The parameterised suites derive from this class plus
// WithParamInterface, not TestWithParam, because that would bring in ::testing::Test a second
// time.
class ShopHub : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, as the controller and the player are fetched from the running game. A
        // fatal failure in SetUp makes gtest skip the test body, so the tests can rely on both
        // pointers.
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        me = MainGameModel::sharedMainGameModel()->getPlayer();
        ASSERT_NE(me, nullptr);
        // With both flags on, the hub shows all eight rows, and indexes equal keys. Tests that
        // need fewer rows change the flags before they open the hub.
        me->setVersionSuperIO(true);
        me->setQuindleSuperIO(true);
        // One gold-priced item in each single-item shop, whatever the
        // sample catalogue holds.
        sellAlone(3, 107);
        sellAlone(4, 108);
        sellAlone(5, 109);
    }
    // Changes the shared catalogue in place: cuts the shop's list down to its first entry and
    // overwrites number, currency and name. The list needs at least one entry to begin with. Known
    // names such as "Item 108" let the tests recognise the item in labels and alerts.
    static void sellAlone(int shopId, int itemId)
    {
        eng::List* items = ConfigDataModel::shareConfigDataModel()->getShopItemList(shopId);
        ASSERT_NE(items, nullptr) << "shop " << shopId;
        while (items->size() > 1) items->removeAt(items->size() - 1);
        ShopItemData* item = items->at<ShopItemData>(0);
        ASSERT_NE(item, nullptr);
        item->setShopItemSeqId(itemId);
        item->setSaleCoinFlag(2);
        item->setShopItemName(eng::Text::create("Item " + std::to_string(itemId)));
    }
    // Changes from the current screen to the hub and waits until it has arrived. Gives null if
    // there is no screen to start from or the hub does not come, so callers assert on the result.
    ShopLayer* openHub()
    {
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("ShopLayer", "shopLayer.ccbi");
        return eng::test::arriveAt<ShopLayer>(game.harness(), "the shop hub");
    }
    // Goes by the number of cells the hub reports and not by the size of its row list, so the
    // result is what the table really shows.
    static std::vector<int> shownKeys(ShopLayer* hub)
    {
        std::vector<int> keys;
        for (int i = 0; i < hub->numberOfCellsInTableView(hub->table()); ++i)
            keys.push_back(hub->rows()->at<CellInfo>(static_cast<std::size_t>(i))->getKeyId());
        return keys;
    }
    // Null for a row that is scrolled out of view. Tests fetch the row again after a purchase
    // instead of keeping the pointer, since the table may have renewed its cells.
    static ShopNode* rowAt(ShopLayer* hub, int idx)
    {
        eng::TableCell* cell = hub->table()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    // Calls the hub's touch handler directly. The row must be visible; if it is not, the assertion
    // fails the test but leaves just this helper, and the caller goes on.
    static void touchRow(ShopLayer* hub, int idx)
    {
        eng::TableCell* cell = hub->table()->visibleCell(idx);
        ASSERT_NE(cell, nullptr) << "row " << idx;
        hub->tableCellTouched(hub->table(), cell);
    }
    // Looked up anew on each call, so it follows an alert that closes or is replaced by another.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    // An empty text stands for no alert at all, which lets the waiting conditions below call this
    // at any moment.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    bool alertHasTwoButtons() const { return alert() != nullptr && alert()->_menu2Node->isVisible(); }
    // Presses OK as the player would and moves the clock on by 0.3 seconds before the caller looks
    // again.
    void confirm()
    {
        AlertBoxLayer* box = alert();
        ASSERT_NE(box, nullptr);
        box->onClickOK(nullptr);
        game.harness().advance(0.3);
    }
    // Flushes first, so that a request still on its way is counted as well. The result covers the
    // whole session up to now, not just the time since the last call.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    static std::string textOf(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }

    eng::test::GameSession game;
    // Neither pointer owns its object; both belong to the running game and are set in SetUp.
    MainGameController* main = nullptr;
    Player* me = nullptr;
};

// --- the rows -----------------------------------------------------------------

struct EditionRow {
    const char* name;
    // Goes into setVersionSuperIO, and decides on row 6, the fragments, and on the mystery-shop
    // button.
    bool fullEdition;
    // Goes into setQuindleSuperIO, and decides on row 7, the VIP row.
    bool vipScreens;
    // Keys, not indexes. Without the fragments the list is 0 to 5 and 7, so key 7 sits at index 6.
    std::vector<int> keys;
    bool mysteryButton;
};

class ShopHubRows : public ShopHub, public ::testing::WithParamInterface<EditionRow> {};

TEST_P(ShopHubRows, FollowTheEditionFlags)
{
    const EditionRow& row = GetParam();
    // Overrides what SetUp has switched on; it has to happen before the hub opens and builds its
    // rows.
    me->setVersionSuperIO(row.fullEdition);
    me->setQuindleSuperIO(row.vipScreens);
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(shownKeys(hub), row.keys);
    EXPECT_EQ(hub->table()->cellCount(), static_cast<int>(row.keys.size()));
    // A null label means that the title bar gets no button on the right.
    EXPECT_EQ(hub->textRightMenuItemLabel() != nullptr, row.mysteryButton);
    // The help page is number 5 under all four combinations.
    EXPECT_EQ(hub->onClickHelp(), 5);
}

INSTANTIATE_TEST_SUITE_P(ShopHub, ShopHubRows,
                         ::testing::Values(EditionRow{"FullWithVip", true, true, {0, 1, 2, 3, 4, 5, 6, 7}, true},
                                           EditionRow{"NoFragments", false, true, {0, 1, 2, 3, 4, 5, 7}, false},
                                           EditionRow{"NoVip", true, false, {0, 1, 2, 3, 4, 5, 6}, true},
                                           EditionRow{"Neither", false, false, {0, 1, 2, 3, 4, 5}, false}),
                         eng::test::RowName());

TEST_F(ShopHub, PlainRowsShowTheirNameAndSingleShopsTheirItem)
{
    // The open first purchase is what makes the gold row show its extra label.
    ShopModel::sharedShopModel()->setIsFirstPay(true);
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ShopNode* gold = rowAt(hub, 0);
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->_nameLabel->isVisible());
    EXPECT_EQ(gold->_nameLabel->text(), hub->rows()->at<CellInfo>(0)->getCellName()->str());
    EXPECT_TRUE(gold->_fuliLabel->isVisible());
    EXPECT_EQ(gold->_fuliLabel->text(), textOf("text_info_176"));
    ShopNode* bag = rowAt(hub, kBagRow);
    ASSERT_NE(bag, nullptr);
    // A single-item row names its item in another label, so the plain name has to be hidden or
    // both would show.
    EXPECT_FALSE(bag->_nameLabel->isVisible());
    EXPECT_EQ(bag->_itemNameLabel->text(), "Item 108");
}

TEST_F(ShopHub, TheMysteryButtonBlinksWhenTheShopIsOpenAndAsksForItsList)
{
    ShopModel::sharedShopModel()->setMysteryShopOpen(true);
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    TitleLayer* bar = ScreenTitle::bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->_blinkBtn, nullptr);
    EXPECT_TRUE(bar->_blinkBtn->isVisible());
    EXPECT_EQ(std::string(hub->textRightMenuItemLabel()), textOf("title_mystery_shop"));

    // Prepared before the click, so that the server already has its reply when the request comes.
    // The list in it is empty, which is enough to open the screen.
    game.server().answer(kCmdMysteryShop, Body().i32(10).str("desc").i16(0));
    hub->onClickRight();
    ASSERT_NE(eng::test::arriveAt<MysteryShopLayer>(game.harness(), "the mystery shop"), nullptr);
    const auto asked = sent(kCmdMysteryShop);
    // Exactly one request: the click must not ask twice.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, std::string(Body().str("p-1")));
}

TEST_F(ShopHub, TheButtonStaysStillWhenTheMysteryShopIsClosed)
{
    ShopModel::sharedShopModel()->setMysteryShopOpen(false);
    ASSERT_NE(openHub(), nullptr);
    ASSERT_NE(ScreenTitle::bar(), nullptr);
    EXPECT_FALSE(ScreenTitle::bar()->_blinkBtn->isVisible());
}

// --- rows that open a shop ------------------------------------------------------

struct ListRow {
    const char* name;
    int row;
    short command;  ///< the list asked for; 0 when the row opens its shop at once
    // Not used when the command is 0.
    std::string answer;
};

class ShopHubLists : public ShopHub, public ::testing::WithParamInterface<ListRow> {};

// Turns the typed wait into a plain yes or no. The screen type has to be known at compile time, so
// the test below picks it with a switch and cannot keep it in the table.
template <class Screen>
bool arrives(eng::test::GameSession& game)
{
    return eng::test::arriveAt<Screen>(game.harness(), "the row's shop") != nullptr;
}

TEST_P(ShopHubLists, AskForTheirListAndOpenTheirShopOnItsAnswer)
{
    const ListRow& row = GetParam();
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    if (row.command != 0) game.server().answer(row.command, row.answer);
    touchRow(hub, row.row);
    // Checked right after the touch and before any screen arrives: the hub notes the shop number
    // at once, for instance 6 for the treasures in row 5.
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getShopId(), row.row + 1);
    switch (row.row) {
        case 0:
            EXPECT_TRUE(arrives<ShopGoldLayer>(game));
            // Tells that the gold shop was opened from the hub and not from the home screen.
            EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsFromHome());
            break;
        case 1:
            EXPECT_TRUE(arrives<ShopCardLayer>(game));
            EXPECT_EQ(ShopModel::sharedShopModel()->getShopType(), 1);
            break;
        case 5:
            EXPECT_TRUE(arrives<TreasureLayer>(game));
            break;
        default:
            EXPECT_TRUE(arrives<FragmentLayer>(game));
            break;
    }
    // Rows without a command open their shop directly, so there is no request to look at.
    if (row.command == 0) return;
    const auto asked = sent(row.command);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, std::string(Body().str("p-1")));
}

// The first two rows open at once, the other two wait for their list. An empty list, a count of 0,
// is enough for their shops to open.
INSTANTIATE_TEST_SUITE_P(ShopHub, ShopHubLists,
                         ::testing::Values(ListRow{"Gold", 0, 0, ""}, ListRow{"CardDraw", 1, 0, ""},
                                           ListRow{"Treasures", 5, kCmdTreasureList, Body().i16(0)},
                                           ListRow{"Fragments", 6, kCmdFragmentList, Body().i16(0)}),
                         eng::test::RowName());

TEST_F(ShopHub, ATouchWhileTheHubSlidesInIsIgnored)
{
    auto* home = dynamic_cast<BaseLayer*>(main->getCurLayer());
    ASSERT_NE(home, nullptr);
    // Done by hand because openHub() waits for the end of the slide, and this test needs the hub
    // while it is still moving.
    home->changeLayerWithAction("ShopLayer", "shopLayer.ccbi");
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [] { return eng::test::shown<ShopLayer>() != nullptr; }));
    ShopLayer* hub = eng::test::shown<ShopLayer>();
    // Makes sure the slide is still running; otherwise the touch below would be an ordinary one
    // and prove nothing.
    ASSERT_TRUE(hub->getIsMoving());
    touchRow(hub, 5);
    // Long enough for the slide to end, so that the next touch counts.
    game.harness().advance(1.0);
    // The sentinel: a touch after the slide.
    game.server().answer(kCmdFragmentList, Body().i16(0));
    touchRow(hub, 6);
    ASSERT_NE(eng::test::arriveAt<FragmentLayer>(game.harness(), "the fragments"), nullptr);
    // The fragments have arrived, so an earlier treasure request would have been received by now.
    // Its absence shows that the first touch was dropped and not just delayed.
    EXPECT_TRUE(sent(kCmdTreasureList).empty());
}

TEST_F(ShopHub, TheVipRowAsksForTheVipState)
{
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    // The last row lies below the visible part of the table, and touchRow() needs a visible cell,
    // so the table is scrolled first.
    hub->table()->setOffset(hub->table()->offsetShowing(7));
    touchRow(hub, 7);
    ASSERT_TRUE(game.waitForCommand(kCmdVipInfo));
    EXPECT_EQ(game.requestsOf(kCmdVipInfo).front().body, std::string(Body().str("p-1")));
}

TEST_F(ShopHub, TheVipAnswerOpensTheVipScreen)
{
    ASSERT_NE(openHub(), nullptr);
    // Posts the notification that belongs to the answer, without a request before it, so the hub's
    // reaction is tested on its own.
    eng::Notifications::shared().post(kPostVipInfo, nullptr);
    EXPECT_NE(eng::test::arriveAt<VipLayer>(game.harness(), "the VIP screen"), nullptr);
}

// --- single items ---------------------------------------------------------------

TEST_F(ShopHub, AnActionPointRowAtTheVipLimitSaysSoAndSellsNothing)
{
    me->setVipLevel(0);
    // The day's limit is already used up when the hub opens, so the row shows its unavailable text
    // in place of a price from the start.
    me->setVipActionPoint(2);  // VIP 0 buys two a day
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ShopNode* points = rowAt(hub, kActionPointRow);
    ASSERT_NE(points, nullptr);
    EXPECT_FALSE(points->_priceLabel->isVisible());
    EXPECT_TRUE(points->_unavailableLabel->isVisible());
    EXPECT_EQ(points->_unavailableLabel->text(), textOf("text_info_18"));

    touchRow(hub, kActionPointRow);
    EXPECT_EQ(alertText(), textOf("alert_info_37"));
    // A single button means a notice and not an offer; the OK that follows just closes it.
    EXPECT_FALSE(alertHasTwoButtons());
    confirm();
    // The sentinel: a list asked after the refused purchase arrives alone.
    game.server().answer(kCmdTreasureList, Body().i16(0));
    touchRow(hub, 5);
    ASSERT_NE(eng::test::arriveAt<TreasureLayer>(game.harness(), "the treasures"), nullptr);
    // The treasure request went out later and has been answered, so a purchase sent by the OK
    // before it would be in the list by now.
    EXPECT_TRUE(sent(kCmdShopBuy).empty());
    EXPECT_EQ(me->getVipActionPoint(), 2);
}

struct SingleItemRow {
    const char* name;
    int row;
    int item;
    const char* thanks;
    // This and the next two are the counters expected after the purchase. All three start at 1,
    // and the one that belongs to the bought item must reach 2 while the others stay.
    int actionPoints;
    int bag;
    int friends;
};

class ShopHubPurchase : public ShopHub, public ::testing::WithParamInterface<SingleItemRow> {};

// Follows one purchase from the touch through the question and the request to the thanks. The
// table runs it for the three single items, which share the code path and differ in item, counter
// and text.
TEST_P(ShopHubPurchase, OkSends290AndItsAnswerRaisesTheCounterAndThanks)
{
    const SingleItemRow& row = GetParam();
    me->setVipLevel(3);  // three bag and three friend purchases a day
    // One purchase is already used and the limit is above it, so each item can still be bought,
    // and a counter that is set instead of raised would show.
    me->setVipActionPoint(1);
    me->setVipBag(1);
    me->setVipFriend(1);
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    touchRow(hub, row.row);
    EXPECT_EQ(hub->chosenItem(), row.item);
    EXPECT_TRUE(alertHasTwoButtons());
    // Searches for the name because the question has more text around it.
    EXPECT_NE(alertText().find("Item " + std::to_string(row.item)), std::string::npos) << alertText();

    // For the hub's items a single byte is enough: 1 accepts the purchase.
    game.server().answer(kCmdShopBuy, Body().u8(1));
    confirm();
    // The question and the thanks are both alerts, so waiting for any alert would end too early.
    // The condition compares the text anew at every step.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return alertText() == textOf(row.thanks); })) << alertText();
    const auto asked = sent(kCmdShopBuy);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, std::string(Body().str("p-1").i32(row.item)));
    EXPECT_FALSE(alertHasTwoButtons());
    EXPECT_EQ(me->getVipActionPoint(), row.actionPoints);
    EXPECT_EQ(me->getVipBag(), row.bag);
    EXPECT_EQ(me->getVipFriend(), row.friends);
}

INSTANTIATE_TEST_SUITE_P(ShopHub, ShopHubPurchase,
                         ::testing::Values(SingleItemRow{"ActionPoints", kActionPointRow, 107, "alert_info_8", 2, 1, 1},
                                           SingleItemRow{"BagSpace", kBagRow, 108, "alert_info_9", 1, 2, 1},
                                           SingleItemRow{"FriendSlots", kFriendRow, 109, "alert_info_10", 1, 1, 2}),
                         eng::test::RowName());

TEST_F(ShopHub, TheActionPointsNextPriceComesFromTheNextVipPriceStep)
{
    // VIP 1 buys three a day: the first two at 20 gold, the third at 50.
    me->setVipLevel(1);
    // One purchase is used, so the row offers the second at 20. After it the counter is 2, and the
    // row must show the third at 50.
    me->setVipActionPoint(1);
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(rowAt(hub, kActionPointRow), nullptr);
    EXPECT_EQ(rowAt(hub, kActionPointRow)->_priceLabel->text(), "20");
    game.server().answer(kCmdShopBuy, Body().u8(1));
    touchRow(hub, kActionPointRow);
    confirm();
    // The counter rises when the answer is handled, so the new price is read after that and not
    // right after the OK.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return me->getVipActionPoint() == 2; }));
    ASSERT_NE(rowAt(hub, kActionPointRow), nullptr);
    EXPECT_EQ(rowAt(hub, kActionPointRow)->_priceLabel->text(), "50");
}

TEST_F(ShopHub, ARefusedPurchaseChangesNothingAndAStrayAnswerIsIgnored)
{
    me->setVipLevel(1);
    me->setVipActionPoint(0);
    me->setVipFriend(0);
    ShopLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    // An answer to no purchase of the hub (the card shop's, say).
    game.server().push(kCmdShopBuy, Body().u8(1));
    // Makes sure the game has received the pushed answer; without it the two checks below could
    // pass before anything had happened.
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(me->getVipFriend(), 0);
    EXPECT_EQ(alert(), nullptr);

    // A first byte of 0 refuses the purchase.
    game.server().answer(kCmdShopBuy, Body().u8(0));
    touchRow(hub, kActionPointRow);
    confirm();
    // The purchase has to be with the server before the treasure list is asked for, or the order
    // the sentinel relies on would not hold.
    ASSERT_TRUE(game.waitForCommand(kCmdShopBuy));
    // The sentinel: the treasure list asked after the purchase, answered
    // after it.
    game.server().answer(kCmdTreasureList, Body().i16(0));
    touchRow(hub, 5);
    ASSERT_NE(eng::test::arriveAt<TreasureLayer>(game.harness(), "the treasures"), nullptr);
    EXPECT_EQ(me->getVipActionPoint(), 0);
    // The refusal raises no alert, and the question has been closed by the OK.
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(sent(kCmdShopBuy).size(), 1u);
}

TEST_F(ShopHub, TheTutorialsPressOpensTheCardDrawShop)
{
    ASSERT_NE(openHub(), nullptr);
    // The tutorial does not touch a row but posts the name of its step. The hub must react as to a
    // touch on the card-draw row, shop number included.
    eng::Notifications::shared().post(guideStepName(29), nullptr);
    EXPECT_NE(eng::test::arriveAt<ShopCardLayer>(game.harness(), "the card-draw shop"), nullptr);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getShopId(), ShopLayer::kCardDrawShop);
}

}  // namespace
