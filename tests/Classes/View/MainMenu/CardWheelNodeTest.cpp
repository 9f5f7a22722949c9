// The title art's card wheel: eighteen cards under the
// particle spray, placed on the ring each frame, the front half shown, and
// a swipe that turns it by hand or reverses it.
#include <gtest/gtest.h>

#include <cmath>

#include "View/MainMenu/CardWheelNode.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kNear = 1e-3f;

class CardWheelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wheel = CardWheelNode::create();
        ASSERT_NE(wheel, nullptr);
        wheel->retain();
    }
    void TearDown() override
    {
        if (wheel != nullptr) wheel->release();
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    CardWheelNode* wheel = nullptr;
};

TEST_F(CardWheelTest, EighteenCardsUnderTheSprayTurnAThirdOfADegreeAFrame)
{
    ASSERT_EQ(wheel->getCards()->size(), 18u);
    eng::Particles* spray = wheel->getParticle();
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->position(), eng::Point(0, 10));
    EXPECT_EQ(spray->gravity(), eng::Point(-50, 20));
    EXPECT_FLOAT_EQ(wheel->getAngle(), 90);

    wheel->update(1.0f / 60);
    EXPECT_NEAR(wheel->getAngle(), 90.35f, kNear);
    EXPECT_TRUE(wheel->isTurning());
    const std::size_t count = wheel->getCards()->size();
    int shown = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* card = wheel->getCards()->at<eng::Sprite>(i);
        const float theta =
            (wheel->getAngle() + static_cast<float>(i) * 360.0f / static_cast<float>(count)) * kPi / 180;
        EXPECT_NEAR(card->position().x, 300 * std::cos(theta), kNear) << "card " << i;
        EXPECT_NEAR(card->scaleX(), 1 - 0.5f * std::sin(theta), kNear) << "card " << i;
        EXPECT_EQ(card->zOrder(), static_cast<int>(std::trunc(-300 * std::sin(theta)))) << "card " << i;
        EXPECT_EQ(card->isVisible(), card->zOrder() >= 0) << "card " << i;
        EXPECT_NEAR(card->cameraEye().x, 180 * std::cos(theta), kNear);
        EXPECT_FLOAT_EQ(card->cameraEye().z, 180);
        if (card->isVisible()) ++shown;
    }
    // The front half of the ring (the card at the back edge counts as front).
    EXPECT_GE(shown, 9);
    EXPECT_LE(shown, 10);
}

TEST_F(CardWheelTest, ASwipeTheWayItTurnsMovesItByHandAFarOneTheOtherWayReversesIt)
{
    wheel->setSwipe(-5);  // a drag of 5 the way it turns
    wheel->update(0);
    EXPECT_NEAR(wheel->getAngle(), 95, kNear);
    EXPECT_FLOAT_EQ(wheel->getSwipe(), 0);
    EXPECT_FALSE(wheel->getDirectionChanged());

    wheel->setSwipe(25);  // far the other way
    wheel->update(0);
    EXPECT_FLOAT_EQ(wheel->getSpeed(), -35);
    EXPECT_TRUE(wheel->getDirectionChanged());
    EXPECT_EQ(wheel->getParticle()->gravity(), eng::Point(50, 20));
    EXPECT_NEAR(wheel->getAngle(), 94.65f, kNear);

    wheel->setSwipe(-10);  // a short drag against it turns nothing by hand
    wheel->update(0);
    EXPECT_NEAR(wheel->getAngle(), 94.3f, kNear);
    EXPECT_FLOAT_EQ(wheel->getSwipe(), -10);
}

TEST_F(CardWheelTest, TheAngleWrapsAndADisabledWheelStands)
{
    wheel->setAngle(359.9f);
    wheel->update(0);
    EXPECT_NEAR(wheel->getAngle(), 0.25f, kNear);
    wheel->setEnabled(false);
    wheel->update(0);
    EXPECT_NEAR(wheel->getAngle(), 0.25f, kNear);
}

}  // namespace
