// The top bar's figures from the role's assets: gold, 64-bit silver, the
// level and the experience within it, the bar over it, the top level.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Home/BarFixture.h"
#include "View/Home/TopBarLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/TextLabel.h"
#include "models/ModelPosts.h"
#include "support/TableTest.h"

namespace {

using eng::test::BarFixture;

class TopBarLayerTest : public BarFixture {};

TEST_F(TopBarLayerTest, ShowsTheRoleAndItsAssetsAndFollowsEveryPush)
{
    role->setPlayerName(eng::Text::create("Sun Quan"));
    assets->setGold(1234);
    assets->setSilver(3000000000LL);  // above 2^31
    assets->setExp(1100);
    auto* bar = read<TopBarLayer>("topBarLayer.ccbi");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_nameLabel->text(), "Sun Quan");
    EXPECT_EQ(bar->_goldLabel->text(), "1234");
    EXPECT_EQ(bar->_silverLabel->text(), "3000000000");
    EXPECT_EQ(bar->_levelLabel->text(), "40");
    ASSERT_NE(bar->expBar(), nullptr);
    EXPECT_EQ(bar->expBar()->parent(), bar->_expProgressPlaceholder);
    EXPECT_EQ(bar->expBar()->kind(), eng::ProgressKind::Bar);
    EXPECT_EQ(bar->expBar()->midpoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(bar->expBar()->barChangeRate(), eng::Point(1, 0));

    assets->setGold(7);
    assets->setSilver(8589934592LL);
    eng::Notifications::shared().post(kPostAssetsChanged);
    EXPECT_EQ(bar->_goldLabel->text(), "7");
    EXPECT_EQ(bar->_silverLabel->text(), "8589934592");
}

TEST_F(TopBarLayerTest, ChangesNothingBeforeTheFirstAssetPush)
{
    assets->setLastTime(0);
    assets->setGold(99);
    auto* bar = read<TopBarLayer>("topBarLayer.ccbi");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_goldLabel->text(), "");
    EXPECT_EQ(bar->_expLabel->text(), "");
}

// Columns: the role's level and experience, the experience label, whether
// the level counts as the top one, the bar's percentage after 0.1 s.
struct ExpRow {
    std::string name;
    int level;
    long long exp;
    std::string shown;
    bool top;
    float percent;
};

class TopBarExperience : public BarFixture, public ::testing::WithParamInterface<ExpRow> {};

TEST_P(TopBarExperience, ShowsTheExperienceWithinTheLevel)
{
    const ExpRow& row = GetParam();
    role->setLevel(row.level);
    assets->setExp(row.exp);
    auto* bar = read<TopBarLayer>("topBarLayer.ccbi");
    ASSERT_NE(bar, nullptr);
    game.harness().advance(0.2);
    EXPECT_EQ(bar->_expLabel->text(), row.shown);
    EXPECT_EQ(bar->_expLabel->isVisible(), !row.top);
    EXPECT_EQ(bar->_slashLabel->isVisible(), !row.top);
    EXPECT_EQ(bar->_maxExpLabel->isVisible(), !row.top);
    if (!row.top) EXPECT_EQ(bar->_maxExpLabel->text(), "500");
    EXPECT_NEAR(bar->expBar()->percent(), row.percent, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopBarExperience,
    ::testing::Values(ExpRow{"withinTheLevel", 40, 1250, "250", false, 50},
                      // Experience below the level's start is inconsistent data: 0, never negative.
                      ExpRow{"belowTheLevelsStartIsZero", 40, 900, "0", false, 0},
                      // The next row needs no experience: the top level, not a division by zero.
                      ExpRow{"nextLevelNeedingNothingIsTheTop", 41, 1500, "100", true, TopBarLayer::kFullBarPercent},
                      ExpRow{"noNextLevelIsTheTop", 42, 2000, "100", true, TopBarLayer::kFullBarPercent}),
    eng::test::RowName());

}  // namespace
