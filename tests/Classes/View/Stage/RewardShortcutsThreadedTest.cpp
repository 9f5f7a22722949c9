// The reward page's shortcut buttons after a lost battle, pressed on the
// real layout after a real login against the fake game server: the card
// groups open only past level 201, and the trade button asks for the trade
// counts (request 285), whose answer is stored and opens the trade screen.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Stage/LoggedInMainScene.h"
#include "View/Home/TradeLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/ui/Menu.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

class RewardShortcuts : public LoggedInMainScene {
protected:
    /// The page of a lost campaign battle, with its shortcut buttons shown.
    BattleRewardLayer* lostBattlePage()
    {
        BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
        BattleModel::shareBattleModel()->getBattle()->setBattleResult(2);
        main->changeLayerToBattleReward(MainGameController::kRewardStage);
        game.harness().advance(0.7);
        return dynamic_cast<BattleRewardLayer*>(main->getCurLayer());
    }
    /// Taps item `index` of `menu` (in layout order).
    void press(eng::Menu* menu, std::size_t index)
    {
        ASSERT_NE(menu, nullptr);
        ASSERT_LT(index, menu->children().size());
        game.harness().step(game.harness().tapNode(menu->children()[index]));
    }
    // Layout order of the buttons.
    static constexpr std::size_t kCardGroupButton = 3;
    static constexpr std::size_t kTradeButton = 2;
};

// Columns: the role's highest cleared level; whether the card groups open.
struct CardGroupRow {
    std::string name;
    int maxLevelId;
    bool opens;
};

class CardGroupShortcut : public RewardShortcuts, public ::testing::WithParamInterface<CardGroupRow> {};

TEST_P(CardGroupShortcut, OpensTheCardGroupsOnlyPastLevel201)
{
    const CardGroupRow& row = GetParam();
    me()->setMaxLevelId(row.maxLevelId);
    BattleRewardLayer* page = lostBattlePage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->_masterNode->isVisible());
    press(page->_masterMenu, kCardGroupButton);
    ASSERT_TRUE(game.flushRequests());
    // The card groups are not held yet: opening them asks for them first.
    EXPECT_EQ(game.requestsOf(kCmdCardGroupList).size(), row.opens ? 1u : 0u);
    EXPECT_EQ(alert() != nullptr, !row.opens);
    if (!row.opens) EXPECT_EQ(alert()->infoText(), "The shop opens as you progress in the campaign.");
    EXPECT_EQ(main->getIsBottomWillShow(), row.opens);
}

INSTANTIATE_TEST_SUITE_P(Levels, CardGroupShortcut,
                         ::testing::Values(CardGroupRow{"level201", 201, false}, CardGroupRow{"level202", 202, true}),
                         eng::test::RowName());

TEST_F(RewardShortcuts, TradeAsksForTheTradeCountsAndTheirAnswerOpensTheTradeScreen)
{
    BattleRewardLayer* page = lostBattlePage();
    ASSERT_NE(page, nullptr);
    game.server().answer(kCmdTradeInfo, Body().i32(3600).i32(9).i32(2).i32(20).i32(180));
    press(page->_masterMenu2, kTradeButton);
    EXPECT_EQ(sent(kCmdTradeInfo), std::string(Body().str("p-1")));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.7);
    ShopModel* shop = ShopModel::sharedShopModel();
    EXPECT_EQ(shop->getFreeTradeTimeQX(), 3600);
    EXPECT_EQ(me()->getVipTrade(), 2);
    EXPECT_EQ(shop->getPrice1Trade(), 20);
    EXPECT_EQ(shop->getPrice10Trade(), 180);
    EXPECT_NE(dynamic_cast<TradeLayer*>(main->getCurLayer()), nullptr);
}

TEST_F(RewardShortcuts, ACutTradeAnswerKeepsTheWholeFieldsAndOpensNothing)
{
    BattleRewardLayer* page = lostBattlePage();
    ASSERT_NE(page, nullptr);
    // Cut inside the price of one trade.
    game.server().answer(kCmdTradeInfo, std::string(Body().i32(3600).i32(9).i32(2)) + std::string("\x14\x00", 2));
    press(page->_masterMenu2, kTradeButton);
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.7);
    EXPECT_EQ(ShopModel::sharedShopModel()->getFreeTradeTimeQX(), 3600);
    EXPECT_EQ(me()->getVipTrade(), 2);
    EXPECT_EQ(ShopModel::sharedShopModel()->getPrice1Trade(), 0);
    EXPECT_EQ(main->getCurLayer(), page);
}

}  // namespace
