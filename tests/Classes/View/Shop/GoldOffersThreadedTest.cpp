// The gold offers of a session against the fake game server: the level
// fund's rows and their claim buttons before and after the buy (74), a
// claim (75) that takes its row out, and the gold big offer's total roll,
// digits, drum and step purchase (72) without a confirmation.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Home/HubFixture.h"
#include "View/ScreenList.h"
#include "View/Shop/GoldSystem1Layer.h"
#include "View/Shop/GoldSystem1UnitNode.h"
#include "View/Shop/GoldSystem2Layer.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using eng::test::Body;
using eng::test::mainScene;

// The gold goes into the plan's price field, so a test can tell rows of equal level apart by
// getPrice.
GoldPlan* fundRow(int level, int gold)
{
    GoldPlan* plan = GoldPlan::create();
    plan->setLevel(level);
    plan->setPrice(gold);
    plan->setDesc(eng::Text::create("Gold at " + std::to_string(level)));
    return plan;
}

// The maximum is twice the price: step(300) is bought for 300 and has a maximum of 600.
GoldPlan* step(int price)
{
    GoldPlan* plan = GoldPlan::create();
    plan->setPrice(price);
    plan->setMaxPrice(2 * price);
    return plan;
}

class GoldOffersTest : public eng::test::HubTest {
protected:
    // All 21 digit names share one picture, so the tests tell digits apart by frameName and not by
    // what is drawn. The names run past 9 because the fifth digit holds everything above the
    // thousands and can reach values such as 12.
    void SetUp() override
    {
        HubTest::SetUp();
        for (int digit = 0; digit <= 20; ++digit) {
            eng::SpriteFrames::shared().add(eng::Frame::create("head_frame.png"),
                                            eng::formatString("gold_n%d.png", digit));
        }
    }
    GoldSystem1Layer* openFund()
    {
        hub()->changeLayerWithAction("GoldSystem1Layer", "goldSystem1Layer.ccbi");
        return eng::test::arriveAt<GoldSystem1Layer>(game.harness(), "the level fund");
    }
    // Stops stepping as soon as the layer is shown, so a test can still watch the first frames of
    // the count. Returns null if the layer never appears, hence the ASSERT_NE in each caller.
    GoldSystem2Layer* openGoldBig()
    {
        hub()->changeLayerWithAction("GoldSystem2Layer", "goldSystem2Layer.ccbi");
        return eng::test::stepUntil(game.harness(), [] { return eng::test::shown<GoldSystem2Layer>() != nullptr; })
                   ? eng::test::shown<GoldSystem2Layer>()
                   : nullptr;
    }
    // Gives null when the row is outside the visible part of the table or its cell holds no fund
    // row, so check it before use.
    static GoldSystem1UnitNode* fundCell(GoldSystem1Layer* screen, int idx)
    {
        eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<GoldSystem1UnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    // Must run before openGoldBig, since the tests expect the layer to open with these values. The
    // steps cost 100, 200 and so on; `bought` is also the index of the next step, so 2 bought of 5
    // makes the 300 step the next one.
    void fillGoldBig(int pot, int bought, int steps)
    {
        ShopModel* shop = ShopModel::sharedShopModel();
        shop->setGoldBigCurMoney(pot);
        shop->setGoldBigCnt(bought);
        shop->getGoldBigList()->clear();
        for (int k = 1; k <= steps; ++k) shop->getGoldBigList()->push(step(100 * k));
    }
};

TEST_F(GoldOffersTest, RowsShowClaimButtonsOnlyOnceTheFundIsBought)
{
    // Level 15 lies between the two rows' levels, so after the buy row 10 can be claimed while row
    // 20 stays disabled.
    me()->setLevel(15);
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setIsGoldPlanBuy(false);
    shop->setGoldPlanPrice(1000);
    // The model is a shared singleton, so its list is emptied first; otherwise the row count of 2
    // would depend on what was loaded before.
    shop->getGoldPlanList()->clear();
    shop->getGoldPlanList()->push(fundRow(10, 200));
    shop->getGoldPlanList()->push(fundRow(20, 400));
    GoldSystem1Layer* fund = openFund();
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->getRowCount(), 2);
    EXPECT_EQ(fund->_priceLabel->text(), "1000");
    ASSERT_NE(fundCell(fund, 0), nullptr);
    EXPECT_FALSE(fundCell(fund, 0)->_menu1Node->isVisible());
    EXPECT_EQ(fundCell(fund, 0)->_titleLabel->text(), "10" + ScreenText::text(kTextInfo1030));

    // The click handler of the alert's OK is called directly. The expected request holds the
    // player id alone, and the answer's 1 reports success.
    EXPECT_EQ(game.ask(kCmdBuyGoldPlan, Body().u8(1), [&] { fund->onClickAlertOK(); }), Body().str("p-1").bytes());
    EXPECT_TRUE(shop->getIsGoldPlanBuy());
    // The cell is looked up again after the answer, so the check does not depend on the table
    // having kept its old cells.
    ASSERT_NE(fundCell(fund, 0), nullptr);
    EXPECT_TRUE(fundCell(fund, 0)->_menu1Node->isVisible());
    EXPECT_TRUE(fundCell(fund, 0)->_btn1->isEnabled());
    EXPECT_FALSE(fundCell(fund, 1)->_btn1->isEnabled());
}

TEST_F(GoldOffersTest, AClaimTakesOutTheFirstRowOfItsLevelOnly)
{
    me()->setLevel(30);
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setIsGoldPlanBuy(true);
    shop->getGoldPlanList()->clear();
    shop->getGoldPlanList()->push(fundRow(10, 200));
    // The second row of level 10 differs in gold only. Finding 250 at index 0 afterwards proves
    // that the 200 row went and that its twin stayed.
    shop->getGoldPlanList()->push(fundRow(10, 250));
    shop->getGoldPlanList()->push(fundRow(20, 400));
    GoldSystem1Layer* fund = openFund();
    ASSERT_NE(fund, nullptr);
    // With the fund already bought, the screen's own button is disabled from the start.
    EXPECT_FALSE(fund->_btn1->isEnabled());
    GoldSystem1UnitNode* row = fundCell(fund, 0);
    ASSERT_NE(row, nullptr);
    // The request names the row by its level, and the answer repeats that level after the success
    // byte. The model removes by level: 10 matches the 200 row first, so three rows become two.
    EXPECT_EQ(game.ask(kCmdClaimGoldPlan, Body().u8(1).i32(10), [&] { row->onClickOK(nullptr); }),
              Body().str("p-1").i32(10).bytes());
    EXPECT_EQ(fund->getRowCount(), 2);
    EXPECT_EQ(shop->getGoldPlanList()->at<GoldPlan>(0)->getPrice(), 250);
    // A refused claim and one naming no listed level change no row.
    EXPECT_EQ(game.ask(kCmdClaimGoldPlan, Body().u8(0), [&] { row->onClickOK(nullptr); }),
              Body().str("p-1").i32(10).bytes());
    EXPECT_EQ(game.ask(kCmdClaimGoldPlan, Body().u8(1).i32(99), [&] { row->onClickOK(nullptr); }),
              Body().str("p-1").i32(10).bytes());
    EXPECT_EQ(fund->getRowCount(), 2);
}

TEST_F(GoldOffersTest, ASmallPotShowsWholeAtTheFirstFrame)
{
    fillGoldBig(25, 0, 5);
    GoldSystem2Layer* offer = openGoldBig();
    ASSERT_NE(offer, nullptr);
    // A step of 0 means no counting: a pot of 25 is below the 100 a frame used for large pots and
    // appears whole after one frame.
    EXPECT_EQ(offer->getTotalStep(), 0);
    game.harness().step();
    EXPECT_EQ(offer->getShownTotal(), 25);
    // The digits run from the right: _n1 shows the units (5) and _n2 the tens (2).
    EXPECT_EQ(offer->_n1->frameName(), "gold_n5.png");
    EXPECT_EQ(offer->_n2->frameName(), "gold_n2.png");
}

TEST_F(GoldOffersTest, ALargePotCountsUpAHundredAFrameToItsTotal)
{
    fillGoldBig(3000, 0, 5);
    GoldSystem2Layer* offer = openGoldBig();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getTotalStep(), 100);
    // The start is read and not assumed to be 0, because frames that ran while the layer opened
    // may already have counted. From a start of 200, for instance, 28 frames remain.
    const int start = offer->getShownTotal();
    // The loop below hits 3000 exactly only if the start is a multiple of 100.
    ASSERT_EQ(start % 100, 0);
    ASSERT_LT(start, 3000);
    // Each frame adds one step until the pot is reached: 30 frames from 0.
    for (int shown = start + 100; shown <= 3000; shown += 100) {
        game.harness().step();
        ASSERT_EQ(offer->getShownTotal(), shown);
    }
    // Extra frames after the end show that the count stops at the pot and does not overshoot.
    game.harness().step(3);
    EXPECT_EQ(offer->getShownTotal(), 3000);
}

TEST_F(GoldOffersTest, TheDigitsShowUnitsToThousandsAndTheRestInTheFifth)
{
    fillGoldBig(0, 0, 5);
    GoldSystem2Layer* offer = openGoldBig();
    ASSERT_NE(offer, nullptr);
    // The units, tens, hundreds and thousands are 6, 5, 4 and 3; the rest, 123456 / 10000 = 12,
    // goes undivided into the fifth digit.
    offer->showTotal(123456);
    EXPECT_EQ(offer->_n1->frameName(), "gold_n6.png");
    EXPECT_EQ(offer->_n2->frameName(), "gold_n5.png");
    EXPECT_EQ(offer->_n3->frameName(), "gold_n4.png");
    EXPECT_EQ(offer->_n4->frameName(), "gold_n3.png");
    EXPECT_EQ(offer->_n5->frameName(), "gold_n12.png");
}

TEST_F(GoldOffersTest, TheDrumTurnsUntilTheNextStepFacesFront)
{
    fillGoldBig(0, 2, 5);
    GoldSystem2Layer* offer = openGoldBig();
    ASSERT_NE(offer, nullptr);
    // Each bought step is worth 10 counts of the drum, so 2 bought give a target of 20.
    EXPECT_EQ(offer->getDrumTarget(), 20);
    // Passing 0 still turns the drum, so it moves per call and not by the argument. The counter
    // resting at exactly 20 after 40 calls shows that it halts at its target.
    for (int frame = 0; frame < 40; ++frame) offer->turnDrum(0);
    EXPECT_EQ(offer->getDrumCounter(), 20);
    // The step nodes are tagged with kStepTag plus their index, so the next step to buy, index 2,
    // is the one in front.
    eng::Node* front = offer->_posNode->childByTag(GoldSystem2Layer::kStepTag + 2);
    eng::Node* one = offer->_posNode->childByTag(GoldSystem2Layer::kStepTag + 1);
    eng::Node* zero = offer->_posNode->childByTag(GoldSystem2Layer::kStepTag + 0);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(zero, nullptr);
    EXPECT_FLOAT_EQ(front->rotation(), 0);
    // Each place away from the front adds 10 degrees and takes 0.2 off the scale: step 1 stands at
    // 10 and 0.8, step 0 at 20 and 0.6, where it is fully transparent.
    EXPECT_FLOAT_EQ(one->rotation(), 10);
    EXPECT_NEAR(one->scaleX(), 0.8f, 1e-5);
    EXPECT_EQ(one->opacity(), 90);
    EXPECT_FLOAT_EQ(zero->rotation(), 20);
    EXPECT_NEAR(zero->scaleX(), 0.6f, 1e-5);
    EXPECT_EQ(zero->opacity(), 0);
    EXPECT_GT(front->zOrder(), one->zOrder());
}

TEST_F(GoldOffersTest, AStepIsBoughtWithoutAConfirmationAndItsGainShows)
{
    fillGoldBig(0, 0, 5);
    GoldSystem2Layer* offer = openGoldBig();
    ASSERT_NE(offer, nullptr);
    // After the success byte and 90000 come the new pot (200) and the new bought count (1), which
    // the model checks below read back.
    EXPECT_EQ(
        game.ask(kCmdBuyGoldBig, Body().u8(1).i32(90000).i32(200).i32(1).i32(200), [&] { offer->onClickBuy(nullptr); }),
        Body().str("p-1").bytes());
    EXPECT_EQ(mainScene()->childByTag(BaseController::kAlertTag), nullptr);
    ShopModel* shop = ShopModel::sharedShopModel();
    EXPECT_EQ(shop->getGoldBigCnt(), 1);
    EXPECT_EQ(shop->getGoldBigCurMoney(), 200);
    EXPECT_EQ(offer->getDrumTarget(), 10);
    EXPECT_TRUE(offer->_curGetLabel->isVisible());
    EXPECT_EQ(offer->_curGetLabel->text(), ScreenText::text(kTextInfo1039) + "200");
    // With one step bought the next is the second of the list, priced 100 * 2 = 200.
    EXPECT_EQ(offer->_priceLabel->text(), "Next step: 200 gold");

    // Taking the gold sets the pot to 0, and the gain label disappears with it.
    EXPECT_EQ(game.ask(kCmdTakeGoldBig, Body().u8(1).i32(90000).i32(0).i32(1), [&] { offer->onClickGet(nullptr); }),
              Body().str("p-1").bytes());
    EXPECT_EQ(shop->getGoldBigCurMoney(), 0);
    EXPECT_FALSE(offer->_curGetLabel->isVisible());
}

}  // namespace
