// The VIP screens of a session against the fake game server: the level
// table without level 0 and its row tap, the daily reward (319), the
// level detail's gold still to buy, its three rewards (68 at once, 66
// after a confirmation) and the push 70 that opens the detail.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Home/HubFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/VipInfoLayer.h"
#include "View/Shop/VipLayer.h"
#include "View/Shop/VipNode.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/Shop/VipData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using eng::test::Body;
using eng::test::mainScene;

// The role, the hub layer, the session and dropAlert() come from HubTest; this class adds the ways
// onto the two screens. Both open helpers can give null, so a test asserts on the result before
// using it.
class VipScreensTest : public eng::test::HubTest {
protected:
    // Leaves the hub by the layer change the game itself uses, then steps the harness until the
    // table has arrived.
    VipLayer* openTable()
    {
        hub()->changeLayerWithAction("VipLayer", "vipLayer.ccbi");
        return eng::test::arriveAt<VipLayer>(game.harness(), "the VIP table");
    }
    // The layer change names only the class and its layout, so the level travels through the
    // shared ShopModel and has to be stored before the change starts.
    VipInfoLayer* openDetail(int level)
    {
        ShopModel::sharedShopModel()->setChooseVipLevel(level);
        hub()->changeLayerWithAction("VipInfoLayer", "vipInfoLayer.ccbi");
        return eng::test::arriveAt<VipInfoLayer>(game.harness(), "the VIP detail");
    }
    /// The OK-less way out of a confirmation: the alert is dropped.
    bool confirmationShown() const { return mainScene()->childByTag(BaseController::kAlertTag) != nullptr; }
    // Each request body compared in these tests begins with this id.
    std::string pid() const { return "p-1"; }
};

TEST_F(VipScreensTest, TheTableShowsEveryLevelButZeroAndARowOpensItsDetail)
{
    // Set before the table opens; the mark of row 1 is compared with this level further down.
    me()->setVipLevel(2);
    VipLayer* table = openTable();
    ASSERT_NE(table, nullptr);
    eng::List* rows = ConfigDataModel::shareConfigDataModel()->getVipArr();
    // One row fewer than the config, since level 0 is left out. The loop then proves that level 0
    // is the one missing, which the count alone would not.
    ASSERT_EQ(table->getVipList()->size(), rows->size() - 1);
    for (std::size_t i = 0; i < table->getVipList()->size(); ++i) {
        EXPECT_NE(table->getVipList()->at<VipData>(i)->getVipLevel(), 0) << "row " << i;
    }
    eng::TableCell* cell = table->getTableView()->visibleCell(1);
    ASSERT_NE(cell, nullptr);
    auto* row = dynamic_cast<VipNode*>(cell->childByTag(ScreenList::kRowTag));
    ASSERT_NE(row, nullptr);
    // The level is read from the table's own list, not written as a number, so the test holds for
    // whatever levels the config lists.
    const int level = table->getVipList()->at<VipData>(1)->getVipLevel();
    // The mark belongs to levels the role has reached, its own included: at VIP 2 a level 2 row is
    // marked and a level 3 row is not.
    EXPECT_EQ(row->_mark->isVisible(), 2 >= level);

    // The tap is made by calling the table's callback directly. It has to store the row's level in
    // ShopModel as well as change the layer, and both are checked below.
    table->tableCellTouched(table->getTableView(), cell);
    VipInfoLayer* detail = eng::test::arriveAt<VipInfoLayer>(game.harness(), "the VIP detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(ShopModel::sharedShopModel()->getChooseVipLevel(), level);
    EXPECT_EQ(detail->getShownVipLevel(), level);
}

TEST_F(VipScreensTest, TheDailyRewardIsAskedForAndItsRewardsClearTheFlags)
{
    VipLayer* table = openTable();
    ASSERT_NE(table, nullptr);
    ShopModel* shop = ShopModel::sharedShopModel();
    // Both flags are raised first, so that their clearing can be seen.
    shop->setHaveReward1(true);
    shop->setHaveReward2(true);
    // The reply comes under kCmdRewardList, not under the request's own command. It is scripted
    // before the click so that it is ready when the request arrives.
    game.server().answer(kCmdVipDailyReward, kCmdRewardList, Body().i16(1).u8(2).i32(0).i32(20).u8(0).i16(0));
    table->onClickReward(nullptr);
    // Waits on the first flag only; the second must be down by the same moment.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return !shop->getHaveReward1(); }));
    ASSERT_EQ(game.requestsOf(kCmdVipDailyReward).size(), 1u);
    EXPECT_EQ(game.requestsOf(kCmdVipDailyReward)[0].body, Body().str(pid()).bytes());
    EXPECT_FALSE(shop->getHaveReward2());
}

TEST_F(VipScreensTest, ALevelNotReachedShowsTheGoldStillToBuy)
{
    me()->setVipLevel(3);
    me()->setTotalBuyGold(640);
    VipData* five = ConfigDataModel::shareConfigDataModel()->getVipData(5);
    ASSERT_NE(five, nullptr);
    // A fixed charge in the config row makes the expected remainder independent of the shipped
    // table.
    five->setVipCharge(1000);
    VipInfoLayer* detail = openDetail(5);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->_mark->isVisible());
    EXPECT_TRUE(detail->_needBuyLabel->isVisible());
    // The remainder is the level's charge less the gold bought so far: 1000 - 640 = 360.
    EXPECT_EQ(detail->_needBuyLabel->text(), ScreenText::text(kTextInfo14) + "360");
    ASSERT_NE(detail->getDescLabel(), nullptr);
    // The search is for a backslash followed by the letter n, not for a line break: no escaped
    // break may reach the label.
    EXPECT_EQ(detail->getDescLabel()->text().find("\\n"), std::string::npos);

    // The same layer is refilled for level 3. The role's level equals it, which counts as reached,
    // so mark and label swap their visibility.
    detail->showVipInfo(3);
    EXPECT_TRUE(detail->_mark->isVisible());
    EXPECT_FALSE(detail->_needBuyLabel->isVisible());
}

TEST_F(VipScreensTest, RewardOneIsAskedAtOnceAndMarkedWhenGranted)
{
    me()->setVipLevel(3);
    VipInfoLayer* detail = openDetail(3);
    ASSERT_NE(detail, nullptr);
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setQxVipRewardDesc2(eng::Text::create("Take two?"));
    // Reward 2 asks first; cancelled, nothing is sent.
    detail->onClickReward2(nullptr);
    // The question is up and reward 2 is noted as pending, yet no request has gone out; the last
    // line of this test confirms that.
    EXPECT_TRUE(confirmationShown());
    EXPECT_EQ(detail->getPendingReward(), VipInfoLayer::kReward2);
    dropAlert();
    // ask() scripts the answer, runs the click and returns the body that was sent. Reward 1 sends
    // the role's id alone, without a level.
    EXPECT_EQ(game.ask(kCmdVipReward1, Body().u8(1), [&] { detail->onClickReward1(nullptr); }),
              Body().str(pid()).bytes());
    // The new click replaces the pending reward 2 that was left by the dropped alert.
    EXPECT_EQ(detail->getPendingReward(), VipInfoLayer::kReward1);
    // An answer of 1 turns the reward's state to 2, while the cancelled reward keeps 0.
    EXPECT_EQ(shop->getQxVipReward1(), 2);
    EXPECT_EQ(shop->getQxVipReward2(), 0);
    EXPECT_TRUE(game.requestsOf(kCmdVipRewardBuy).empty());
}

TEST_F(VipScreensTest, RewardThreeIsAskedAfterItsConfirmationAndARefusalMarksNothing)
{
    me()->setVipLevel(3);
    VipInfoLayer* detail = openDetail(3);
    ASSERT_NE(detail, nullptr);
    ShopModel* shop = ShopModel::sharedShopModel();
    detail->onClickReward3(nullptr);
    EXPECT_EQ(detail->getPendingReward(), VipInfoLayer::kReward3);
    // The request leaves on the alert's OK, not on the reward click, and the pending reward
    // decides what is asked for.
    EXPECT_EQ(game.ask(kCmdVipRewardBuy, Body().u8(0), [&] { detail->onClickAlertOK(); }),
              Body().str(pid()).i32(3).i32(1).bytes());
    EXPECT_EQ(shop->getQxVipReward3(), 0);
    // Reward 3 is not clicked again: the pending reward outlives a refusal, so a second OK repeats
    // the same request.
    EXPECT_EQ(game.ask(kCmdVipRewardBuy, Body().u8(1), [&] { detail->onClickAlertOK(); }),
              Body().str(pid()).i32(3).i32(1).bytes());
    EXPECT_EQ(shop->getQxVipReward3(), 2);
}

TEST_F(VipScreensTest, TheCurrentVipPushOpensTheDetail)
{
    ShopModel::sharedShopModel()->setChooseVipLevel(2);
    // The test asks for no layer change itself; the push alone has to bring the detail on. Its
    // last string becomes the description of reward 3.
    game.server().push(kCmdCurVipInfo, Body().i32(1).i32(1).i32(2).str("Two?").str("Three?"));
    VipInfoLayer* detail = eng::test::arriveAt<VipInfoLayer>(game.harness(), "the VIP detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(ShopModel::sharedShopModel()->getQxVipRewardDesc3()->str(), "Three?");
}

}  // namespace
