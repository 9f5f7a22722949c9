// The card-draw shop against the fake game server: its rows, the free draw
// or the purchase by the box's state, the offer that cannot be bought, the
// friend-point entry, the icon's preview, answer 290's fields by offer and
// where the granted cards go.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShopCardFixture.h"
#include "View/ScreenList.h"
#include "View/Shop/CardLuckydrawLayer.h"
#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Shop/ShopCardLayer.h"
#include "View/Shop/ShopCardQxNode.h"
#include "View/Shop/ShopNode.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using drawtest::kNow;
using eng::test::Body;

// Rows in catalogue order.
constexpr int kSilverBoxRow = 0;
constexpr int kTenfoldRow = 2;
constexpr int kFriendPointRow = 4;
// Row 5 is paid in pieces. The grant tests use it against row 2, which is paid in gold, because
// the currency decides which screen shows the cards.
constexpr int kPieceRow = 5;
// The last of the table's seven cells, at index 6.
constexpr int kSoldOutRow = 6;
// Right of the row's icon, and on it.
constexpr float kRowBarX = 200;

// Serves the plain tests. The parameterised suites below derive from ShopCardFixture again instead
// of from this class: TestWithParam already contains ::testing::Test, and a second Test base would
// make its members ambiguous.
class ShopCardLayerTest : public drawtest::ShopCardFixture, public ::testing::Test {
protected:
    // Checks with EXPECT because gtest's ASSERT macros return void and do not compile in a
    // function that returns a value. The result can therefore be null, and callers assert on it
    // before using it.
    ShopCardLayer* openShop()
    {
        auto* shop = dynamic_cast<ShopCardLayer*>(open("ShopCardLayer", "shopCardLayer.ccbi"));
        EXPECT_NE(shop, nullptr);
        return shop;
    }
    // Taps at x 200, clear of the icon, because a touch on the icon opens the preview instead of
    // the purchase alert.
    bool tapOffer(ShopCardLayer* shop, int row) { return tapRow(shop->getTableView(), row, kRowBarX); }
};

TEST_F(ShopCardLayerTest, ListsEveryOfferOfTheShopWithItsPictureAndPrice)
{
    // A fatal failure inside enter() would only leave enter() itself. This wrapper ends the test
    // as well, so nothing below runs on a session that never started.
    ASSERT_NO_FATAL_FAILURE(enter());
    ShopCardLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    eng::TableView* table = shop->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tag(), ScreenList::kListTag);
    EXPECT_EQ(table->cellCount(), 7);
    eng::TableCell* cell = table->visibleCell(kTenfoldRow);
    ASSERT_NE(cell, nullptr);
    // The cell is a container; the drawn row is its child under kRowTag. The cast gives null for a
    // missing child and for one of another type, so the next check covers both.
    auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_itemNameLabel->text(), "Tenfold Box");
    EXPECT_EQ(row->_priceLabel->text(), "2700");
}

// Columns: the silver box's free time (seconds from now) and free draws
// left, and whether the free draw is offered (else its buy text).
struct FreeRow {
    std::string name;
    // Added to kNow to form the box's free time: -1 is a second ago, 0 is this very second and 60
    // is a minute ahead.
    int freeTimeFromNow;
    int freeDraws;
    bool free;
};

class ShopCardFreeDraws : public drawtest::ShopCardFixture, public ::testing::TestWithParam<FreeRow> {};

// Sets the model, opens the shop, taps the silver box and reads the alert. Both outcomes share the
// alert's form, two buttons with the shop as delegate, and differ in the text alone.
TEST_P(ShopCardFreeDraws, OfferTheFreeDrawOnlyWhenItsTimeHasComeAndOneIsLeft)
{
    const FreeRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    // Set after entering and before the shop opens, so the shop finds these values from its first
    // look at the model.
    ShopModel::sharedShopModel()->setFreeTime1(static_cast<int>(kNow) + row.freeTimeFromNow);
    ShopModel::sharedShopModel()->setFreebuy1(row.freeDraws);
    auto* shop = dynamic_cast<ShopCardLayer*>(open("ShopCardLayer", "shopCardLayer.ccbi"));
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(tapRow(shop->getTableView(), kSilverBoxRow, kRowBarX));
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(alertHasTwoButtons());
    EXPECT_EQ(alert()->getDelegate(), static_cast<AlertBoxDelegate*>(shop));
    // A free draw has one fixed text from the screen texts; a paid one shows the buy text of
    // catalogue item 100.
    const std::string expected = row.free ? ScreenText::text("text_info_193")
                                          : ConfigDataModel::shareConfigDataModel()->getShopItemData(100)->getBuyText();
    EXPECT_EQ(alertText(), expected);
    EXPECT_EQ(shop->getChosenItem(), 100);

    // OK buys the box either way (the server knows whether it is free).
    alert()->getDelegate()->onClickAlertOK();
    // The request body is the player's id followed by the item number as a 32-bit integer, with no
    // mark for a free draw.
    EXPECT_EQ(sent(kCmdShopBuy), std::string(Body().str("p-1").i32(100)));
    // The model must remember the item from here on: the answer to this request does not name it,
    // and the id kept here decides which box the answer updates.
    EXPECT_EQ(ShopModel::sharedShopModel()->getShopItemSeqId(), 100);
}

// Covers both sides of each condition. The time limit is inclusive: with offset 0 and one draw
// left the draw is free, while offset 60 with the same draw, or offset -1 with none, leads to the
// buy text.
INSTANTIATE_TEST_SUITE_P(Box, ShopCardFreeDraws,
                         ::testing::Values(FreeRow{"timePassedOneLeft", -1, 1, true},
                                           FreeRow{"timeNowOneLeft", 0, 1, true},
                                           FreeRow{"timePassedNoneLeft", -1, 0, false},
                                           FreeRow{"timeToComeOneLeft", 60, 1, false}),
                         eng::test::RowName());

TEST_F(ShopCardLayerTest, AnOfferThatCannotBeBoughtSaysSoWithOneButtonAndBuysNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ShopCardLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(tapOffer(shop, kSoldOutRow));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getText("alert_info_37"));
    EXPECT_FALSE(alertHasTwoButtons());
    // Without a delegate, OK has nobody to report to, so no purchase can follow from it. It also
    // means the test cannot call onClickAlertOK() as the others do and has to tap the button
    // itself.
    EXPECT_EQ(alert()->getDelegate(), nullptr);
    eng::MenuItem* ok = eng::test::alertOk();
    ASSERT_NE(ok, nullptr);
    game.harness().advance(0.2);
    // A real tap through the harness on the button's node, stepped so that its effects have
    // happened before the requests are checked.
    game.harness().step(game.harness().tapNode(ok));
    EXPECT_TRUE(nothingSent(kCmdShopBuy));
}

// Opening takes two steps: the tap sends a request with the player's id and shows no alert, and
// the screen changes when the notification for the answer comes.
TEST_F(ShopCardLayerTest, TheFriendPointRowAsksForThatShopAndOpensItWhenItComes)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ShopCardLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(tapOffer(shop, kFriendPointRow));
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(sent(kCmdFriendPointShop), std::string(Body().str("p-1")));
    // Posted by hand in place of a server answer, which keeps the test to the shop's own reaction.
    // The check then reads where the shop is heading instead of waiting for that screen to arrive.
    eng::Notifications::shared().post(kPostFriendPointShop);
    EXPECT_EQ(target(shop), "FriendPointShopLayer");
}

TEST_F(ShopCardLayerTest, ATapOnARowsIconPreviewsTheOfferAndBuysNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ShopCardLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    eng::TableCell* cell = shop->getTableView()->visibleCell(kTenfoldRow);
    ASSERT_NE(cell, nullptr);
    auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag));
    ASSERT_NE(row, nullptr);
    // A sprite's position is given in its parent's coordinates, so the parent does the conversion
    // to world coordinates. Just the x is used; tapRow takes the row by its index.
    const eng::Point icon = row->getIconSprite()->parent()->localToWorld(row->getIconSprite()->position());
    ASSERT_TRUE(tapRow(shop->getTableView(), kTenfoldRow, icon.x));
    // The preview is looked up on the main controller, not on the shop, since that is where it is
    // added.
    auto* preview = dynamic_cast<PreviewInfoLayer*>(main->childByTag(ShopCardLayer::kPreviewTag));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->_titleLabel->text(), "Tenfold Box");
    // A look at the preview also makes the offer the chosen item, 102 for the tenfold box.
    EXPECT_EQ(shop->getChosenItem(), 102);
}

// Columns: the offer bought, and the box fields answer 290 must set.
struct AnswerRow {
    std::string name;
    int item;
    // A function and not a value, because the parameters are built before the session exists. It
    // is called after the answer has come; null stands for an offer that has no box.
    std::function<int()> progress;
    std::function<bool()> bonus;
};

class ShopCardPurchaseAnswers : public drawtest::ShopCardFixture, public ::testing::TestWithParam<AnswerRow> {};

// Feeds answers straight to the model, without a tap or an alert, and checks that they land in the
// box that belongs to the stored item id.
TEST_P(ShopCardPurchaseAnswers, KeepTheWordAndTheBoxsProgressAndBonus)
{
    const AnswerRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NE(open("ShopCardLayer", "shopCardLayer.ccbi"), nullptr);
    ShopModel* model = ShopModel::sharedShopModel();
    // Takes the place of the purchase. The pushed answers carry no item id, so without this line
    // they could not be matched to a box.
    model->setShopItemSeqId(row.item);
    // A refusal changes nothing; the answer after it is the sentinel.
    game.server().push(kCmdShopBuy, Body().u8(0).i32(0).u8(0).i32(9).i32(9).u8(1));
    // The first byte accepts the purchase, 3 is the word id, 7 the box's progress and the last
    // byte its bonus.
    game.server().push(kCmdShopBuy, Body().u8(1).i32(0).u8(0).i32(3).i32(7).u8(1));
    // The word id is set for every offer in the table, even the one without a box, so it is a
    // signal that works for all cases.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return model->getWordId() == 3; }));
    if (row.progress) EXPECT_EQ(row.progress(), 7);
    if (row.bonus) EXPECT_TRUE(row.bonus());
    // Every other box is left as it was.
    const int boxes[] = {model->getBuyPer1(), model->getBuyPer2(), model->getBuyPer3(), model->getBuyPer4()};
    // Counts the boxes whose progress is not zero. For item 101 the four values are 0, 7, 0, 0,
    // which gives 1; for item 105 they stay at zero and the count is 0.
    int changed = 0;
    for (int progress : boxes) changed += progress != 0 ? 1 : 0;
    EXPECT_EQ(changed, row.progress ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Offer, ShopCardPurchaseAnswers,
    ::testing::Values(AnswerRow{"box100", 100, [] { return ShopModel::sharedShopModel()->getBuyPer1(); },
                                [] { return ShopModel::sharedShopModel()->getHasbuy1(); }},
                      AnswerRow{"box101", 101, [] { return ShopModel::sharedShopModel()->getBuyPer2(); },
                                [] { return ShopModel::sharedShopModel()->getHasbuy2(); }},
                      AnswerRow{"box102", 102, [] { return ShopModel::sharedShopModel()->getBuyPer3(); },
                                [] { return ShopModel::sharedShopModel()->getHasbuy3(); }},
                      AnswerRow{"box103", 103, [] { return ShopModel::sharedShopModel()->getBuyPer4(); },
                                [] { return ShopModel::sharedShopModel()->getHasbuy4(); }},
                      AnswerRow{"otherOfferOnlyTheWord", 105, nullptr, nullptr}),
    eng::test::RowName());

TEST_F(ShopCardLayerTest, AnAnswerCutShortKeepsNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NE(open("ShopCardLayer", "shopCardLayer.ccbi"), nullptr);
    ShopModel* model = ShopModel::sharedShopModel();
    model->setShopItemSeqId(100);
    // Stops after the progress: the closing bonus byte is absent, so the body is one byte shorter
    // than the full layout in the next line.
    game.server().push(kCmdShopBuy, Body().u8(1).i32(0).u8(0).i32(4).i32(5));
    game.server().push(kCmdShopBuy, Body().u8(1).i32(0).u8(0).i32(2).i32(0).u8(0));
    // Word 2 comes from the second, complete answer. Once it shows, the short one pushed before it
    // has been dealt with too.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return model->getWordId() == 2; }));
    EXPECT_EQ(model->getBuyPer1(), 0);
}

// Columns: the offer chosen, the screen its granted cards open, and what
// the shop model must hold for it.
struct GrantRow {
    std::string name;
    int row;
    bool single;
};

class ShopCardGrants : public drawtest::ShopCardFixture, public ::testing::TestWithParam<GrantRow> {};

// Runs a whole purchase: tap, OK, the accepted answer, then the reward list. The reward list is
// the same for both rows, so the different screens can come only from the offer that was chosen.
TEST_P(ShopCardGrants, OpenTheDrawResultOrTheSingleCardByTheOffersCurrency)
{
    const GrantRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    auto* shop = dynamic_cast<ShopCardLayer*>(open("ShopCardLayer", "shopCardLayer.ccbi"));
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(tapRow(shop->getTableView(), row.row, kRowBarX));
    ASSERT_NE(alert(), nullptr);
    // OK sends the purchase and stores the item id in the model, which the answers below depend
    // on. The next line makes sure the request really went out.
    alert()->getDelegate()->onClickAlertOK();
    ASSERT_FALSE(sent(kCmdShopBuy).empty());
    game.server().push(kCmdShopBuy, Body().u8(1).i32(0).u8(0).i32(1).i32(0).u8(0));
    // A count of 2, then two entries of the same shape with the cards 1004 and 1015, and a closing
    // zero.
    game.server().push(kCmdRewardList, Body().i16(2).u8(4).i32(1004).i32(1).u8(0).u8(4).i32(1015).i32(1).u8(0).i16(0));
    if (row.single) {
        auto* card = eng::test::arriveAt<CardLuckydrawNormalLayer>(game.harness(), "the single card");
        ASSERT_NE(card, nullptr);
        // With two cards granted, the single-card screen takes the first one, 1004.
        EXPECT_EQ(ShopModel::sharedShopModel()->getRewardCardDataId(), 1004);
        EXPECT_EQ(card->getTitle(), "Piece Card");
        // The name of the screen to go back to, here the shop the purchase came from.
        EXPECT_EQ(card->getBackName(), "ShopCardLayer");
    } else {
        auto* result = eng::test::arriveAt<CardLuckydrawLayer>(game.harness(), "the draw result");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getCardCount(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Currency, ShopCardGrants,
                         ::testing::Values(GrantRow{"goldDrawShowsTheDoors", kTenfoldRow, false},
                                           GrantRow{"piecesShowTheSingleCard", kPieceRow, true}),
                         eng::test::RowName());

// Works on a box node read from its own layout, with no shop screen open, to show that it makes
// the same purchase as a row of the list.
TEST_F(ShopCardLayerTest, ADrawBoxShowsItsBonusAndCountdownAndBuysLikeARow)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ShopModel* model = ShopModel::sharedShopModel();
    model->setHasbuy1(true);
    model->setFreebuy1(1);
    // 3661 seconds are one hour, one minute and one second, hence 01:01:01 in the label. A time
    // still to come also means that the one free draw left cannot be used yet.
    model->setFreeTime1(static_cast<int>(kNow) + 3661);
    // Starts as true so that the check for false further down proves the purchase has cleared it.
    model->setIsFriendPoint(true);
    // The reference keeps the node alive for the test, as it is never added to a parent.
    eng::Ref<ShopCardQxNode> box = eng::LayoutReader().readAs<ShopCardQxNode>("shopCardQxNode.ccbi");
    ASSERT_NE(box, nullptr);
    box->initWithBox(1, ConfigDataModel::shareConfigDataModel()->getShopItemData(100));
    EXPECT_EQ(box->_descLabel->text(), ScreenText::text(kTextInfo85_1));
    EXPECT_TRUE(box->_timeLabel->isVisible());
    EXPECT_EQ(box->_timeLabel->text(), "01:01:01" + ScreenText::text(kTextInfo1047));

    // Its free draw is still to come: the buy text, and OK buys the box.
    box->onClickBuy(nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(alertHasTwoButtons());
    EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getShopItemData(100)->getBuyText());
    alert()->getDelegate()->onClickAlertOK();
    EXPECT_EQ(sent(kCmdShopBuy), std::string(Body().str("p-1").i32(100)));
    EXPECT_EQ(model->getShopItemSeqId(), 100);
    EXPECT_FALSE(model->getIsFriendPoint());
    // The purchase must leave a list that exists and is empty, so both are checked, the pointer
    // first because the next line follows it.
    ASSERT_NE(model->getExtraRewardList(), nullptr);
    EXPECT_TRUE(model->getExtraRewardList()->empty());
}

}  // namespace
