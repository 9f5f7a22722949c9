// The arena rules popup as the scene opens it: the reward texts put into
// the first placeholders of the rules page, where the page starts on each
// device type, and the touches it keeps from the screen below.
#include <gtest/gtest.h>

#include <string>

#include "View/Arena/ArenaRuleContentLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/ScrollView.h"
#include "models/ArenaModel.h"
#include "models/DeviceModel.h"
#include "scenes/BaseController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "tests/Classes/View/Arena/ArenaTouchFloor.h"

namespace {

// Kept free of any gtest base, so the plain tests and the parameterised ones can both build on it.
// The setup sits in the constructor for the same reason: there is no SetUp to override here.
class ArenaRuleFixture {
protected:
    ArenaRuleFixture()
    {
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        h.step();
    }

    /// The popup the scene opens over a counting floor.
    ArenaRuleLayer* open()
    {
        floor = eng::test::ArenaTouchFloor::create();
        scene->add(floor);
        scene->showArenaRules();
        h.step();
        // Null when nothing carries this tag or when it belongs to another kind of node.
        return dynamic_cast<ArenaRuleLayer*>(scene->childByTag(BaseController::kReinforceTag));
    }

    // The rules text is the scroll view's container, not a direct child of the popup. Null when
    // there is no scroll view or its container is of another type.
    static ArenaRuleContentLayer* page(ArenaRuleLayer* rules)
    {
        return rules->scrollView() != nullptr ? dynamic_cast<ArenaRuleContentLayer*>(rules->scrollView()->container())
                                              : nullptr;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    BaseController* scene = nullptr;
    eng::test::ArenaTouchFloor* floor = nullptr;
};

class ArenaRuleTest : public ArenaRuleFixture, public ::testing::Test {};

TEST_F(ArenaRuleTest, TheRewardsOfBothKindsFillTheirPlaceholders)
{
    // Six different texts, all set before the popup opens, so a reward put in the wrong place or
    // under the wrong arena would show.
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    arena->setGoldOneReward(eng::Text::create("500 gold"));
    arena->setGoldTwoReward(eng::Text::create("300 gold"));
    arena->setGoldThirdReward(eng::Text::create("100 gold"));
    arena->setFamousOneReward(eng::Text::create("9 charm"));
    arena->setFamousTwoReward(eng::Text::create("6 charm"));
    arena->setFamousThirdReward(eng::Text::create("3 charm"));
    ArenaRuleContentLayer* content = page(open());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->_goldReward->text(), "Gold arena rewards: 1st 500 gold, 2nd 300 gold, 3rd 100 gold.");
    EXPECT_EQ(content->_famousReward->text(), "Famous arena rewards: 1st 9 charm, 2nd 6 charm, 3rd 3 charm.");
}

TEST_F(ArenaRuleTest, RewardsNotYetArrivedLeaveTheirPlacesEmpty)
{
    ArenaRuleContentLayer* content = page(open());
    ASSERT_NE(content, nullptr);
    // A missing reward is replaced by nothing, so the placeholder itself must not remain visible
    // in the sentence.
    EXPECT_EQ(content->_goldReward->text(), "Gold arena rewards: 1st , 2nd , 3rd .");
    EXPECT_EQ(content->_famousReward->text(), "Famous arena rewards: 1st , 2nd , 3rd .");
}

TEST_F(ArenaRuleTest, AnyTouchBesideTheCloseButtonStaysWithThePopup)
{
    ArenaRuleLayer* rules = open();
    ASSERT_NE(rules, nullptr);
    h.step(h.tap(100, 470));  // above the scroll view, left of the close button
    h.step(h.tap(10, 2));     // below the scroll view
    EXPECT_EQ(floor->touches, 0);
    EXPECT_EQ(scene->childByTag(BaseController::kReinforceTag), rules);
    h.step(h.tapNode(rules->_closeMenuImage));
    EXPECT_EQ(scene->childByTag(BaseController::kReinforceTag), nullptr);
    // The same point as the first tap. With the popup gone the floor counts it, which proves that
    // the earlier zero was the popup's doing and not a floor that misses touches.
    h.step(h.tap(100, 470));
    EXPECT_EQ(floor->touches, 1);
}

struct OffsetRow {
    std::string name;
    int deviceId;
    float pageY;
};

// The fixture brings no Test base of its own, so TestWithParam can supply it here.
class ArenaRuleOffsetTest : public ArenaRuleFixture, public ::testing::TestWithParam<OffsetRow> {};

TEST_P(ArenaRuleOffsetTest, ThePageStartsWhereTheDeviceTypeWantsIt)
{
    // Must come before `open`, since the page's position is read right after opening.
    DeviceModel::sharedDeviceModel()->setDeviceId(GetParam().deviceId);
    ArenaRuleContentLayer* content = page(open());
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->positionX(), 0);
    EXPECT_FLOAT_EQ(content->positionY(), GetParam().pageY);
}

// Only device type 2 starts lower, at -115; type 0 falls back to the same -35 as type 1.
INSTANTIATE_TEST_SUITE_P(Devices, ArenaRuleOffsetTest,
                         ::testing::Values(OffsetRow{"tall", 2, -115}, OffsetRow{"regular", 1, -35},
                                           OffsetRow{"unknown", 0, -35}),
                         eng::test::RowName());

}  // namespace
