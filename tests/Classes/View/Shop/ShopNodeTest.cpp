// The shop row read from the shipped layout: a shop item's price by its
// currency, the affordable-count badge, a draw box's free-draw countdown on
// the stepped clock, and the goods row's currencies and purchases left.
#include <gtest/gtest.h>

#include <string>

#include "View/Shop/ShopNode.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "models/ConfigDataModel.h"
#include "models/Fragment.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/Shop/ShopItemData.h"
#include "models/Shop/Treasure.h"
#include "models/ShopModel.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// A shop whose items cost their row's price, whatever the VIP level.
constexpr int kPlainShop = 2;
// Fixed server time in seconds. Free times in the tests are this plus an offset, so a countdown is
// an exact difference that doesn't depend on the real clock. The sums still fit the int that
// ShopModel takes: 1800000000 + 183600 is below 2147483647.
constexpr long kNow = 1800000000;

// Each test fills one row through an init method or showBuyCount and then reads the row's labels
// directly. Several tests fill the same row twice, which also checks that a refill clears what the
// previous item left visible.
class ShopNodeTest : public ::testing::Test {
protected:
    // The player, its assets and the clock go into the shared model before the row is read, so
    // each fill finds them there. A row that can't be read fails the fatal assertion here, and the
    // test body is then skipped, so the tests use `row` without a null check.
    void SetUp() override
    {
        role = Player::create();
        assets = PlayerAsset::create();
        role->setPlayerAsset(assets);
        MainGameModel::sharedMainGameModel()->setPlayer(role);
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
        row = eng::LayoutReader().readAs<ShopNode>("shopNode.ccbi");
        ASSERT_NE(row, nullptr);
    }

    // Builds an item of the plain shop, so the expected price is simply `price`. A test that needs
    // another shop's rules overrides the shop id afterwards, as the barred item does with shop 3.
    static ShopItemData* item(int id, int coin, int price)
    {
        ShopItemData* data = ShopItemData::create();
        data->setShopItemSeqId(id);
        data->setShopId(kPlainShop);
        data->setShopItemName(eng::Text::create("Item"));
        data->setDesc(eng::Text::create("What it is"));
        data->setSaleCoinFlag(coin);
        data->setPrice(price);
        return data;
    }

    // Expected wording is looked up by key in the configuration, so a changed text doesn't break a
    // test; only a wrong key does.
    static std::string text(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }

    // Declared first so that it is destroyed last: members go in reverse order, and `row` is
    // released while the session still exists.
    eng::test::GameSession game;
    Player* role = nullptr;
    PlayerAsset* assets = nullptr;
    // The row is never added to a parent here, so this reference is what holds it between the
    // fills of a test.
    eng::Ref<ShopNode> row;
};

TEST_F(ShopNodeTest, AGoldOrSilverItemShowsItsPriceAndABarredOneSaysWhy)
{
    // Coin 2 here and coin 1 below both show a plain price, with no badge and no reason text. The
    // item name goes to `_itemNameLabel`, while `_nameLabel` belongs to rows filled by
    // initWithText.
    row->initWithShopItem(nullptr, item(200, 2, 50));
    EXPECT_TRUE(row->_priceLabel->isVisible());
    EXPECT_EQ(row->_priceLabel->text(), "50");
    EXPECT_FALSE(row->_unavailableLabel->isVisible());
    EXPECT_FALSE(row->_numberBg->isVisible());
    EXPECT_TRUE(row->_itemNameLabel->isVisible());
    EXPECT_FALSE(row->_nameLabel->isVisible());

    row->initWithShopItem(nullptr, item(201, 1, 800));
    EXPECT_EQ(row->_priceLabel->text(), "800");

    // Action points past the VIP level's allowance.
    role->setVipActionPoint(999);
    // Item 107 of shop 3 is held to the VIP allowance, which the 999 above exceeds. Both the id
    // and the shop differ from the plain items, and the coin stays 2, so the currency isn't what
    // bars it.
    ShopItemData* points = item(107, 2, 10);
    points->setShopId(3);
    // The row still shows the price 800 from the previous fill, so this fill has to hide the label
    // and the icon as well as show the reason.
    row->initWithShopItem(nullptr, points);
    EXPECT_FALSE(row->_priceLabel->isVisible());
    EXPECT_FALSE(row->_priceIcon->isVisible());
    EXPECT_TRUE(row->_unavailableLabel->isVisible());
    EXPECT_EQ(row->_unavailableLabel->text(), text("text_info_18"));
}

// The badge of how many a piece or friend-point price buys, or the amounts.
struct BadgeRow {
    const char* name;
    // 3 is paid from the player's pieces, 4 from the super pieces.
    int coin;
    int owned;
    int price;
    const char* badge;  ///< nullptr: the amounts instead
    // Expected stretch of the badge background, wider for longer text: 1.0 for one character, 1.2
    // for two, 1.5 for three. Not read when `badge` is null.
    float scaleX;
    // Expected "owned/price" text, read only when `badge` is null.
    const char* progress;
};

class ShopNodeBadge : public ShopNodeTest, public ::testing::WithParamInterface<BadgeRow> {};

TEST_P(ShopNodeBadge, CountsWhatTheOwnedCurrencyBuys)
{
    const BadgeRow& r = GetParam();
    // Only the currency under test gets the owned amount and the other is set to zero, so counting
    // from the wrong one would give no purchases at all.
    assets->setPiece(r.coin == 3 ? r.owned : 0);
    assets->setSuperPiece(r.coin == 4 ? r.owned : 0);
    row->showBuyCount(item(300, r.coin, r.price));
    EXPECT_FALSE(row->_priceLabel->isVisible());
    // Badge and amounts exclude each other: exactly one of the two is visible in each case.
    EXPECT_EQ(row->_numberBg->isVisible(), r.badge != nullptr);
    EXPECT_EQ(row->_progressLabel->isVisible(), r.badge == nullptr);
    if (r.badge != nullptr) {
        EXPECT_EQ(row->_buyCountLabel->text(), r.badge);
        EXPECT_FLOAT_EQ(row->_numberBg->scaleX(), r.scaleX);
    } else {
        EXPECT_EQ(row->_progressLabel->text(), r.progress);
    }
}

// The count is owned divided by price, rounded down: 1000/5 = 200 is capped to "99+", 300/30 = 10,
// and 95/30 = 3 with the remaining 5 dropped. 10/30 gives 0, so the amounts are shown instead. A
// price of 0 must take that same branch before any division.
INSTANTIATE_TEST_SUITE_P(ShopNode, ShopNodeBadge,
                         ::testing::Values(BadgeRow{"overNinetyNine", 3, 1000, 5, "99+", 1.5f, nullptr},
                                           BadgeRow{"ten", 4, 300, 30, "10", 1.2f, nullptr},
                                           BadgeRow{"three", 3, 95, 30, "3", 1.0f, nullptr},
                                           BadgeRow{"tooFew", 3, 10, 30, nullptr, 0, "10/30"},
                                           BadgeRow{"noPriceToDivideBy", 3, 10, 0, nullptr, 0, "10/0"}),
                         eng::test::RowName());

// The free-draw countdown of box 100 by how far its free time lies ahead.
struct CountdownRow {
    const char* name;
    // Seconds from kNow to the free time; 0 means it has just come.
    long ahead;
    const char* clock;  ///< before the text of `key`
    const char* key;
    // Whether the row still waits: freeBox is then 1 and the updateCD timer is scheduled.
    bool running;
};

class ShopNodeCountdown : public ShopNodeTest, public ::testing::WithParamInterface<CountdownRow> {};

TEST_P(ShopNodeCountdown, ShowsDaysOrTheClockAndTheFreeDrawsOncePassed)
{
    const CountdownRow& r = GetParam();
    ShopModel::sharedShopModel()->setFreebuy1(2);
    // Must be set before the row is filled, because the label and the timer are checked straight
    // after that fill, with no time stepped in between.
    ShopModel::sharedShopModel()->setFreeTime1(static_cast<int>(kNow + r.ahead));
    row->initWithShopItem(nullptr, item(100, 2, 280));
    EXPECT_EQ(row->freeBox(), r.running ? 1 : 0);
    EXPECT_TRUE(row->_freeLabel->isVisible());
    EXPECT_FLOAT_EQ(row->_priceLabel->positionY(), 36);
    // A running countdown puts the days or the clock in front of the text. Once the time has
    // passed, the text stands alone and its "<cnt>" becomes the 2 free draws set above.
    const std::string shown = r.running ? r.clock + text(r.key) : eng::text::replaceFirst(text(r.key), "<cnt>", "2");
    EXPECT_EQ(row->_freeLabel->text(), shown);
    EXPECT_EQ(row->hasTimer(&ShopNode::updateCD), r.running);
}

// 51 hours are 183600 s, or 2 days and 3 hours, and only the "2" is shown. 5 hours are under a
// day, so the full clock "05:00:00" appears. An offset of 0 pins the boundary: a free time equal
// to now already counts as passed.
INSTANTIATE_TEST_SUITE_P(ShopNode, ShopNodeCountdown,
                         ::testing::Values(CountdownRow{"twoDaysThreeHours", 51 * 3600, "2", "text_info_190", true},
                                           CountdownRow{"fiveHours", 5 * 3600, "05:00:00", "text_info_191", true},
                                           CountdownRow{"passed", 0, "", "text_info_192", false}),
                         eng::test::RowName());

TEST_F(ShopNodeTest, TheCountdownStopsWhenTheFreeTimeComesAndARefillStopsIt)
{
    ShopModel::sharedShopModel()->setFreebuy1(1);
    ShopModel::sharedShopModel()->setFreeTime1(static_cast<int>(kNow + 2));
    row->initWithShopItem(nullptr, item(100, 2, 280));
    ASSERT_TRUE(row->hasTimer(&ShopNode::updateCD));
    // The clock moves exactly onto the free time and updateCD is called by hand, so the last tick
    // is tested without waiting. That tick has to unschedule itself and reset freeBox.
    MainGameModel::sharedMainGameModel()->setServerTime(kNow + 2);
    row->updateCD();
    EXPECT_FALSE(row->hasTimer(&ShopNode::updateCD));
    EXPECT_EQ(row->freeBox(), 0);

    // Arms a new countdown on the same row. The refill with item 200, which has no free draw, must
    // then drop the timer, or a reused row would go on counting for an item it no longer shows.
    ShopModel::sharedShopModel()->setFreeTime1(static_cast<int>(kNow + 600));
    row->initWithShopItem(nullptr, item(100, 2, 280));
    ASSERT_TRUE(row->hasTimer(&ShopNode::updateCD));
    row->initWithShopItem(nullptr, item(200, 2, 50));
    EXPECT_FALSE(row->hasTimer(&ShopNode::updateCD));
    EXPECT_FALSE(row->_freeLabel->isVisible());
}

TEST_F(ShopNodeTest, AGoodsRowNamesItsPurchasesLeftAndItsCurrency)
{
    MysteryShopItem* goods = MysteryShopItem::create();
    goods->setName(eng::Text::create("Name"));
    goods->setPicRes(eng::Text::create("pic"));
    goods->setPrice(25);
    goods->setCoin(6);
    // Without a limit the name stands alone; with 3 purchases left, the second fill below appends
    // them as "Name(3)".
    goods->setCnt(MysteryShopItem::kNoLimit);
    row->initWithMysteryShopItem(goods);
    EXPECT_EQ(row->_itemNameLabel->text(), "Name");
    EXPECT_EQ(row->_priceLabel->text(), "25");
    EXPECT_FALSE(row->_priceIcon->isVisible());
    EXPECT_TRUE(row->_coinLabel->isVisible());
    EXPECT_EQ(row->_coinLabel->text(), text("text_info_183"));

    // The second fill changes both count and currency. Coin 6 was named in words with no icon,
    // while coin 2 has an icon, so the two must swap visibility on the reused row.
    goods->setCnt(3);
    goods->setCoin(2);
    row->initWithMysteryShopItem(goods);
    EXPECT_EQ(row->_itemNameLabel->text(), "Name(3)");
    EXPECT_TRUE(row->_priceIcon->isVisible());
    EXPECT_FALSE(row->_coinLabel->isVisible());
}

// The bonus label of a plain row by its kind and the shop model's flags.
struct BonusRow {
    const char* name;
    int kind;
    bool firstPay;
    int boxWithBonus;   ///< 1 to 4; 0 for none
    const char* bonus;  ///< nullptr: hidden
};

class ShopNodeBonus : public ShopNodeTest, public ::testing::WithParamInterface<BonusRow> {};

TEST_P(ShopNodeBonus, ShowsTheBonusOfItsKind)
{
    const BonusRow& r = GetParam();
    ShopModel* shop = ShopModel::sharedShopModel();
    // All five flags are written in each case because the shop model is shared; at most one of the
    // four box flags ends up true.
    shop->setIsFirstPay(r.firstPay);
    shop->setHasbuy1(r.boxWithBonus == 1);
    shop->setHasbuy2(r.boxWithBonus == 2);
    shop->setHasbuy3(r.boxWithBonus == 3);
    shop->setHasbuy4(r.boxWithBonus == 4);
    row->initWithText(nullptr, "Row", r.kind);
    EXPECT_EQ(row->_nameLabel->text(), "Row");
    EXPECT_TRUE(row->_nameLabel->isVisible());
    EXPECT_FALSE(row->_priceLabel->isVisible());
    EXPECT_FALSE(row->_itemNameLabel->isVisible());
    EXPECT_EQ(row->_fuliLabel->isVisible(), r.bonus != nullptr);
    if (r.bonus != nullptr) EXPECT_EQ(row->_fuliLabel->text(), text(r.bonus));
}

// Each kind obeys its own flags only. Kind 1 follows the first payment and stays hidden even with
// box 3 set. Kind 2 follows the box flags and stays hidden when only the first payment is open.
// Kind 6 shows nothing with both set.
INSTANTIATE_TEST_SUITE_P(ShopNode, ShopNodeBonus,
                         ::testing::Values(BonusRow{"firstPay", 1, true, 0, "text_info_176"},
                                           BonusRow{"firstPayTaken", 1, false, 3, nullptr},
                                           BonusRow{"boxBonus", 2, false, 3, "text_info_84"},
                                           BonusRow{"firstBoxBonus", 2, false, 1, "text_info_84"},
                                           BonusRow{"noBoxBonus", 2, true, 0, nullptr},
                                           BonusRow{"otherKind", 6, true, 2, nullptr}),
                         eng::test::RowName());

TEST_F(ShopNodeTest, ATreasureShowsItsCountAndAFragmentItsProgress)
{
    Treasure* box = Treasure::create();
    box->setName(eng::Text::create("Box"));
    box->setDesc(eng::Text::create("Opens"));
    box->setIcon(2);
    box->setCnt(3);
    row->initWithTreasure(box);
    EXPECT_EQ(row->_itemNameLabel->text(), "Box");
    // A treasure uses the badge for the number owned, here 3, where a shop item uses it for how
    // many can be bought.
    EXPECT_TRUE(row->_numberBg->isVisible());
    EXPECT_EQ(row->_buyCountLabel->text(), "3");
    EXPECT_FALSE(row->_priceLabel->isVisible());
    EXPECT_FALSE(row->_progressLabel->isVisible());

    Fragment* pieces = Fragment::create();
    pieces->setName(eng::Text::create("Guan Yu"));
    pieces->setDesc(eng::Text::create("Pieces"));
    pieces->setId(1002);
    pieces->setCnt(7);
    pieces->setNeedCnt1(10);
    // Refilling the treasure's row must hide the badge again and show owned over needed, 7 of 10.
    row->initWithFragment(pieces);
    EXPECT_EQ(row->_itemNameLabel->text(), "Guan Yu");
    EXPECT_TRUE(row->_progressLabel->isVisible());
    EXPECT_EQ(row->_progressLabel->text(), "7/10");
    EXPECT_FALSE(row->_numberBg->isVisible());
    EXPECT_FALSE(row->_priceLabel->isVisible());
}

}  // namespace
