// The bottom bar: the action-point pool (full, rolled, set), the
// countdown to the next ten-minute mark of the server clock in local
// time, the battle button's checks in their order, and the red dots.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Home/BarFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "util/RollNumTo.h"

namespace {

using eng::test::BarFixture;

// 2026-12-27 06:22:30 UTC, 12:07:30 on a clock 5 h 45 min ahead: a zone
// whose offset is no whole ten minutes, so that the marks of UTC differ.
constexpr long kAt120730 = 1798352550;
// 20,700 s is 34.5 spans of ten minutes, so the local marks fall halfway between those of UTC, and
// a countdown that ignored the offset would be 300 s out.
constexpr int kUtcPlusFiveFortyFive = 5 * 3600 + 45 * 60;

class BottomBarLayerTest : public BarFixture {
protected:
    // The points go into the asset record before the layout is read, because the tests check what
    // the bar shows from its load on. The 0.3 s let the start of the bar pass. A layout that
    // cannot be read gives null, so each caller asserts the result first.
    BottomBarLayer* load(int points)
    {
        assets->setActionPoint(points);
        auto* bar = read<BottomBarLayer>("bottomBarLayer.ccbi");
        if (bar != nullptr) game.harness().advance(0.3);
        return bar;
    }
    // The model is written before the post: the post carries no number, so the bar has to find the
    // new one in the asset record.
    void push(int points)
    {
        assets->setActionPoint(points);
        eng::Notifications::shared().post(kPostAssetsChanged);
    }
    // A rolling number is recognised by the RollNumTo action on the points label. Other actions on
    // that label do not count, and once the roll has ended and its action is gone this is false
    // again.
    bool rolling(BottomBarLayer* bar)
    {
        for (eng::Action* action : game.harness().runningActions(bar->_apLabel)) {
            if (dynamic_cast<RollNumTo*>(action) != nullptr) return true;
        }
        return false;
    }
    static void clockAt(long serverTime) { MainGameModel::sharedMainGameModel()->setServerTime(serverTime); }
};

TEST_F(BottomBarLayerTest, AFullPoolShowsItsTextAndNoCountdownOrWater)
{
    // Level 40 has 18 points and the VIP level 2 more.
    BottomBarLayer* bar = load(20);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_apLabel->text(), "20/20");
    EXPECT_TRUE(bar->_apFullTextLabel->isVisible());
    EXPECT_FALSE(bar->_recoverTimeLabel->isVisible());
    EXPECT_FALSE(bar->getIsCounting());
    EXPECT_EQ(bar->waterParticle(), nullptr);
    ASSERT_NE(bar->poolFill(), nullptr);
    EXPECT_EQ(bar->poolFill()->parent(), bar->_apPoolNode);
    EXPECT_EQ(bar->poolFill()->midpoint(), eng::Point(0, 0));
    EXPECT_EQ(bar->poolFill()->barChangeRate(), eng::Point(0, 1));
    // A full pool is drawn at 99.99 percent, not at 100, so the tolerance of 0.001 would reject a
    // plain 100.
    EXPECT_NEAR(bar->poolFill()->percent(), 99.99, 0.001);
    EXPECT_FALSE(bar->_apPool->isVisible());
    EXPECT_EQ(bar->getLastActionPoint(), 20);
}

TEST_F(BottomBarLayerTest, APurchaseFromThreeToTwentyRollsAndTheWaterGoes)
{
    // 3 of 20 points is 15 percent, which sets both the fill and the height of the water below.
    // The pool is not full, so the countdown runs from the load on.
    BottomBarLayer* bar = load(3);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->waterParticle(), nullptr);
    EXPECT_EQ(bar->waterParticle()->parent(), bar->_waterNode);
    EXPECT_EQ(bar->waterParticle()->positionType(), eng::ParticlePositionType::Grouped);
    // Pool 60 × 30: the surface at 30 × 0.15 − 15 = −10.5, cut to −10.
    EXPECT_EQ(bar->waterParticle()->position(), eng::Point(30, -10));
    EXPECT_NEAR(bar->poolFill()->percent(), 15, 0.001);
    EXPECT_TRUE(bar->getIsCounting());

    // The reference keeps the particles alive after the bar has let go of them. Without it, the
    // check of their parent after the slide could read a destroyed object.
    eng::Ref<eng::Particles> water = bar->waterParticle();
    push(20);
    EXPECT_TRUE(rolling(bar));
    EXPECT_EQ(bar->waterParticle(), nullptr);
    EXPECT_EQ(water->parent(), bar->_waterNode);  // it slides up first
    game.harness().advance(0.3);
    EXPECT_EQ(bar->_apLabel->text(), "20/20");
    EXPECT_NEAR(bar->poolFill()->percent(), 99.99, 0.001);
    EXPECT_EQ(water->parent(), nullptr);
}

// From 19 to 20 is a step of one, which is written at once, whereas the step of 17 in the test
// above rolls. No time is advanced after the push, so text, fill and water must be right as soon
// as the post returns.
TEST_F(BottomBarLayerTest, OnePointMoreIsSetAtOnce)
{
    BottomBarLayer* bar = load(19);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->waterParticle(), nullptr);
    push(20);
    EXPECT_FALSE(rolling(bar));
    EXPECT_EQ(bar->_apLabel->text(), "20/20");
    EXPECT_NEAR(bar->poolFill()->percent(), 99.99, 0.001);
    EXPECT_EQ(bar->waterParticle(), nullptr);
    EXPECT_TRUE(bar->_apFullTextLabel->isVisible());
}

// At 12:07:30 local time the next mark is 12:10, 150 s away. By UTC it is 06:22:30 and the next
// mark would be 06:30, 450 s away, so the 150 proves that the offset is used. The steps are called
// by hand, each with the server clock set first, to hit the mark exactly.
TEST_F(BottomBarLayerTest, CountsDownToTheNextTenMinuteMarkOfTheLocalClock)
{
    game.harness().setUtcOffset(kUtcPlusFiveFortyFive);
    game.harness().setWallClock(kAt120730);
    clockAt(kAt120730);
    BottomBarLayer* bar = load(5);
    ASSERT_NE(bar, nullptr);
    // Loading ran the harness for 0.3 s, so the clock is set again and the countdown restarted
    // from it; the exact 150 depends on this.
    clockAt(kAt120730);
    bar->resetCountDown();
    EXPECT_FLOAT_EQ(bar->getCountdown(), 150);
    EXPECT_FALSE(bar->getIsAtMark());

    // One second before the mark, then on it: the label shows the
    // countdown of the step before, the mark is set and counts 600 s.
    clockAt(kAt120730 + 149);
    bar->processCountDown(1);
    EXPECT_FLOAT_EQ(bar->getCountdown(), 1);
    clockAt(kAt120730 + 150);
    bar->processCountDown(1);
    EXPECT_EQ(bar->_recoverTimeLabel->text(), "00:01");
    EXPECT_TRUE(bar->getIsAtMark());
    EXPECT_FLOAT_EQ(bar->getCountdown(), 600);
    // The mark alone adds nothing: the role still has its 5 points, and the sixth comes with the
    // step after it.
    EXPECT_EQ(assets->getActionPoint(), 5);

    // The next step adds the point, redraws the pool and counts on to 12:20.
    clockAt(kAt120730 + 151);
    bar->processCountDown(1);
    EXPECT_EQ(assets->getActionPoint(), 6);
    EXPECT_EQ(bar->_apLabel->text(), "6/20");
    EXPECT_FALSE(bar->getIsAtMark());
    // Unlike the step on the mark, this one shows its own countdown: 600 − 1 = 599 s, which is 9
    // minutes 59.
    EXPECT_EQ(bar->_recoverTimeLabel->text(), "09:59");
    EXPECT_FLOAT_EQ(bar->getCountdown(), 599);
}

TEST_F(BottomBarLayerTest, TheCountdownStepsEverySecondOnlyWhileThePoolIsNotFull)
{
    game.harness().setUtcOffset(kUtcPlusFiveFortyFive);
    BottomBarLayer* bar = load(20);
    ASSERT_NE(bar, nullptr);
    // No countdown writes this word, so finding it unchanged after more than a second proves that
    // no step touched the label. Once the pool drops to 10 of 20, the same wait has to replace it.
    bar->_recoverTimeLabel->setText("sentinel");
    game.harness().advance(1.1);
    EXPECT_EQ(bar->_recoverTimeLabel->text(), "sentinel");
    EXPECT_FALSE(bar->_recoverTimeLabel->isVisible());
    push(10);
    game.harness().advance(1.1);
    EXPECT_TRUE(bar->_recoverTimeLabel->isVisible());
    EXPECT_NE(bar->_recoverTimeLabel->text(), "sentinel");
}

// Columns: the role's card group (none, empty, one card), its bag room,
// the alert the battle button shows (empty: none, the chapters are asked for).
struct BattleRow {
    std::string name;
    int groupCards;  // -1: no group
    // Free places in the bag. The role holds three cards, so 5 gives a bag of 8 and 0 gives a bag
    // of 3 that is already full.
    int bagRoom;
    std::string alertKey;
};

class BottomBarBattleButton : public BottomBarLayerTest, public ::testing::WithParamInterface<BattleRow> {};

// A refused click must leave everything as it was: the alert shows, the fan stays and the back
// button type is still 0. An accepted click shows no alert, takes the fan away and sets the type
// to 1. The row with an empty group and a full bag fixes the order of the two checks.
TEST_P(BottomBarBattleButton, ChecksTheGroupBeforeTheBag)
{
    const BattleRow& row = GetParam();
    eng::List* cards = eng::List::create();
    role->setCardList(cards);
    CardGroup* group = nullptr;
    if (row.groupCards >= 0) {
        group = CardGroup::create();
        group->setCardList(eng::List::create());
        for (int k = 0; k < row.groupCards; ++k) group->getCardList()->push(Card::create());
        role->setCardGroup(group);
    } else {
        role->setCardGroup(nullptr);
    }
    for (int k = 0; k < 3; ++k) cards->push(Card::create());
    role->setMaxBagCount(3 + row.bagRoom);
    BottomBarLayer* bar = load(20);
    ASSERT_NE(bar, nullptr);
    // The fan is opened first so that its presence after the click tells an accepted click from a
    // refused one.
    bar->drawFan();
    // Starting from 0 makes the 1 of an accepted click visible, whatever an earlier test left in
    // this shared model.
    StageModel::sharedStageModel()->setBackBtnType(0);
    bar->onClickBattle(nullptr);
    // With no alert, the cast of a null pointer gives null again, so the row without an alert
    // needs no case of its own here.
    auto* alert = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
    if (row.alertKey.empty()) {
        EXPECT_EQ(alert, nullptr);
        EXPECT_EQ(bar->childByTag(BottomBarLayer::kFanTag), nullptr);
        EXPECT_EQ(StageModel::sharedStageModel()->getBackBtnType(), 1);
        return;
    }
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo(row.alertKey));
    EXPECT_NE(bar->childByTag(BottomBarLayer::kFanTag), nullptr);
    EXPECT_EQ(StageModel::sharedStageModel()->getBackBtnType(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BottomBarBattleButton,
                         ::testing::Values(BattleRow{"noGroup", -1, 5, "alert_info_2"},
                                           BattleRow{"emptyGroup", 0, 5, "alert_info_2"},
                                           // Both faults: the group is named first.
                                           BattleRow{"emptyGroupAndFullBag", 0, 0, "alert_info_2"},
                                           BattleRow{"fullBag", 1, 0, "alert_info_23"}, BattleRow{"ready", 1, 5, ""}),
                         eng::test::RowName());

// Columns: which of the role's flags is set at load, whether the social
// dot shows.
struct DotRow {
    std::string name;
    // A pointer to the setter of the one flag the row raises; null raises none.
    void (Player::*flag)(bool);
    bool shown;
};

class BottomBarSocialDot : public BottomBarLayerTest, public ::testing::WithParamInterface<DotRow> {};

TEST_P(BottomBarSocialDot, ShowsAtLoadWhenSomethingWaits)
{
    const DotRow& row = GetParam();
    // The flag is raised before the load, since no post follows it and the dot has to come from
    // the load alone.
    if (row.flag != nullptr) (role->*row.flag)(true);
    BottomBarLayer* bar = load(20);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_redNode->isVisible(), row.shown);
}

// Each of the four flags is raised alone, so each must be enough to show the dot.
INSTANTIATE_TEST_SUITE_P(Cases, BottomBarSocialDot,
                         ::testing::Values(DotRow{"nothing", nullptr, false},
                                           DotRow{"friendRequest", &Player::setHasFriendReq, true},
                                           DotRow{"reward", &Player::setHasReward, true},
                                           DotRow{"trophyReward", &Player::setHasTrophyReward, true},
                                           DotRow{"applyTrophyReward", &Player::setHasApplyTrophyReward, true}),
                         eng::test::RowName());

// The shop is opened before the load, so the second dot must already show without a post. The
// social dot then goes on and off by its two posts, with no flag of the role changed.
TEST_F(BottomBarLayerTest, TheRedDotsFollowTheirPosts)
{
    ShopModel::sharedShopModel()->setMysteryShopOpen(true);
    BottomBarLayer* bar = load(20);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->_redNode2->isVisible());
    eng::Notifications& centre = eng::Notifications::shared();
    centre.post(kPostSocialDotOn);
    EXPECT_TRUE(bar->_redNode->isVisible());
    centre.post(kPostSocialDotOff);
    EXPECT_FALSE(bar->_redNode->isVisible());
    // The model says closed from here on, yet the card status post leaves the second dot showing.
    // Only the post of the mystery shop makes the bar look at the model again and hide it.
    ShopModel::sharedShopModel()->setMysteryShopOpen(false);
    centre.post(kPostShopCardStatus);
    EXPECT_TRUE(bar->_redNode2->isVisible());
    centre.post(kPostMysteryShopOpen);
    EXPECT_FALSE(bar->_redNode2->isVisible());
    EXPECT_FALSE(bar->_redNode3->isVisible());
}

}  // namespace
