// The title buttons row as it loads: each offer's button shows only while
// the offer is open and the hidden ones let the earlier buttons close up;
// and the welfare popup, which a touch off its buttons closes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "View/OtherSystems/TitleBtnLayer.h"
#include "View/OtherSystems/WelfareNode.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "models/MainGameModel.h"
#include "models/ShopModel.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Where the layout puts the five buttons.
constexpr std::array<float, 5> kLaidOutX{40, 90, 140, 190, 240};

// Puts the title button row and the welfare popup on a running main scene. The row tests set the
// offers in the shared models, load the layer and compare each button's visibility and x with the
// laid-out values. The popup tests load the node, start its opening with playAction, then end it
// by a touch or a button and advance the clock until it has left the scene.
class TitleButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step();
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// Columns: name, the five offers' flags (event rewards, fund, gold offer end
// relative to the server time with the gold big flag, first pay, VIP), the
// shown buttons and how far each moved.
struct RowCase {
    std::string name;
    bool active;
    bool fund;
    // Seconds added to the server time: 0 means the offer ends this very moment, a negative value
    // that it is already over.
    int goldBigEndFromNow;
    bool goldBig;
    bool firstPay;
    bool vip;
    std::array<bool, 5> shown;
    // Each button moves right by 60 for every hidden button after it. With the second and fourth
    // hidden, the first moves 120, the second and third 60, and the last two stay.
    std::array<float, 5> moved;
};

class TitleButtonRows : public TitleButtonsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TitleButtonRows, HiddenButtonsLetTheEarlierOnesCloseUp)
{
    const RowCase& row = GetParam();
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    ShopModel* shop = ShopModel::sharedShopModel();
    // Every row sets all the flags because the models are shared objects, and the layer is loaded
    // only afterwards so that it sees these values.
    session->setIsActiveReward(row.active);
    shop->setGoldPlan(row.fund);
    // An offer ending now is closed, yet one that ended 60 seconds ago is open when the gold big
    // flag is set, so either condition is enough.
    shop->setGoldBigTime(static_cast<int>(session->getServerTime()) + row.goldBigEndFromNow);
    shop->setIsGoldBig(row.goldBig);
    session->setIsFirstPay(row.firstPay);
    session->setIsVipReward(row.vip);
    auto* buttons = eng::LayoutReader().readAs<TitleBtnLayer>("titleBtnLayer.ccbi");
    ASSERT_NE(buttons, nullptr);
    eng::Node* images[] = {buttons->_image1, buttons->_image2, buttons->_image3, buttons->_image4, buttons->_image5};
    for (std::size_t k = 0; k < 5; ++k) {
        // Stops the test at a missing button, since the next lines use the pointer.
        ASSERT_NE(images[k], nullptr);
        EXPECT_EQ(images[k]->isVisible(), row.shown[k]) << "button " << k + 1;
        // Subtracting the laid-out x leaves only the movement. It is checked for hidden buttons
        // too, which shift by the same rule.
        EXPECT_FLOAT_EQ(images[k]->positionX() - kLaidOutX[k], row.moved[k]) << "button " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, TitleButtonRows,
    ::testing::Values(
        RowCase{"AllOff",
                false,
                false,
                0,
                false,
                false,
                false,
                {false, false, false, false, false},
                {240, 180, 120, 60, 0}},
        RowCase{"OnlyVipOff", true, true, 60, false, true, false, {true, true, true, true, false}, {60, 60, 60, 60, 0}},
        RowCase{"GoldOfferEndingNowIsClosed",
                true,
                true,
                0,
                false,
                true,
                true,
                {true, true, false, true, true},
                {60, 60, 0, 0, 0}},
        RowCase{"GoldOfferPastButFlaggedIsOpen",
                true,
                true,
                -60,
                true,
                true,
                true,
                {true, true, true, true, true},
                {0, 0, 0, 0, 0}},
        RowCase{"FundAndFirstPayOff",
                true,
                false,
                60,
                false,
                false,
                true,
                {true, false, true, false, true},
                {120, 60, 60, 0, 0}}),
    eng::test::RowName());

TEST_F(TitleButtonsTest, ATouchOffTheWelfareButtonsClosesItWithoutBuying)
{
    auto* welfare = eng::LayoutReader().readAs<WelfareNode>("welfareNode.ccbi");
    ASSERT_NE(welfare, nullptr);
    main->add(welfare, 990, 77);
    // Straight after loading the popup is folded to nothing and its mask is clear, so it stays
    // unseen until playAction is called.
    EXPECT_FLOAT_EQ(welfare->_mainNode->scaleX(), 0);
    EXPECT_EQ(welfare->_mask->opacity(), 0);
    EXPECT_EQ(welfare->_btnMenu->touchPriority(), WelfareNode::kMenuPriority);
    welfare->playAction();
    // Long enough for the opening to finish, which leaves the scale and the mask at their final
    // values.
    game.harness().advance(0.2);
    EXPECT_FLOAT_EQ(welfare->_mainNode->scaleX(), 1);
    EXPECT_EQ(welfare->_mask->opacity(), WelfareNode::kMaskOpacity);
    EXPECT_EQ(welfare->touchPriority(), WelfareNode::kTouchPriority);

    eng::Ref<eng::Touch> touch(eng::Touch::create(1, eng::Point(160, 20)));
    EXPECT_TRUE(welfare->ccTouchBegan(touch.get()));
    welfare->ccTouchEnded(touch.get());
    // Touches are switched off as soon as the closing begins, while the node itself is gone only
    // after the short wait below.
    EXPECT_FALSE(welfare->isTouchEnabled());
    game.harness().advance(0.2);
    EXPECT_EQ(main->childByTag(77), nullptr);
}

TEST_F(TitleButtonsTest, AWelfareButtonOffTheGoldShopOnlyCloses)
{
    auto* welfare = eng::LayoutReader().readAs<WelfareNode>("welfareNode.ccbi");
    ASSERT_NE(welfare, nullptr);
    main->add(welfare, 990, 77);
    welfare->playAction();
    // The click comes with no time passed since playAction, so closing has to work even while the
    // popup is still opening. The handler also has to manage without a sender here.
    welfare->onClickLeft(nullptr);
    // The menu is turned off at once, so no further button press gets in before the popup is
    // removed.
    EXPECT_FALSE(welfare->_btnMenu->isTouchEnabled());
    game.harness().advance(0.2);
    EXPECT_EQ(main->childByTag(77), nullptr);
}

}  // namespace
