// The hub's offer row: which offers show, where, and the countdowns of
// the timed ones on the stepped clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HubFixture.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/TextLabel.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

// Gives the text a countdown label should show: 3661 seconds become 01:01:01, and zero or a
// negative rest becomes 00:00:00. Hours are not folded into days, so 90000 seconds give 25:00:00.
std::string hms(long seconds)
{
    const long r = seconds > 0 ? seconds : 0;
    // Two-digit hours need eight characters and the terminator; snprintf cuts a longer text off
    // instead of writing past the array.
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", r / 3600, (r % 3600) / 60, r % 60);
    return text;
}

class HubOffers : public eng::test::HubTest {
protected:
    MainGameModel* session() const { return MainGameModel::sharedMainGameModel(); }
    ShopModel* shop() const { return ShopModel::sharedShopModel(); }
    // Server time in seconds. Offer ends are set relative to it, so the tests don't depend on the
    // wall clock.
    long now() const { return session()->getServerTime(); }
    // The tests read the row straight after this post without stepping the game, so they rely on
    // the hub rebuilding it before post returns.
    void rebuild() { eng::Notifications::shared().post(kPostOffersChanged); }
    // Offers are numbered from 1 and the array from 0: offer 8 is entry 7. The number is not
    // checked, so it must be from 1 to 11 here.
    eng::Node* button(int number) const { return hub()->_qxHomeBtn[number - 1]; }

    /// Offers 1 to 7 by their flags, 8 and 9 running; 10 and 11 off.
    void nineOffers()
    {
        session()->setIsSignReward(true);
        session()->setIsLevelMession(true);
        session()->setIsFirstPay(true);
        session()->setIsActiveReward(true);
        session()->setIsDailyReward(true);
        session()->setIsDailyMession(true);
        session()->setIsVipReward(true);
        // One hour, one minute and one second, so that each part of the label has a value of its
        // own to get wrong.
        shop()->setSuperItemTime(static_cast<int>(now() + 3661));
        // Ends long before offer 8, which lets a test see one countdown finish while the other
        // still runs.
        shop()->setSuperGoldTime(static_cast<int>(now() + 59));
        shop()->setGoldPlan(false);
        // An end one second in the past together with a cleared flag: offer 11 can also show by
        // its flag alone, so both have to be off.
        shop()->setGoldBigTime(static_cast<int>(now() - 1));
        shop()->setIsGoldBig(false);
    }
};

TEST_F(HubOffers, NineOffersFillTheFirstRowOfSixAndThreeOfTheSecond)
{
    nineOffers();
    rebuild();
    for (int k = 1; k <= 9; ++k) {
        ASSERT_NE(button(k), nullptr) << k;
        EXPECT_TRUE(button(k)->isVisible()) << k;
        // Six to a row, 50 apart, the second row 60 lower. Offer 6 stands at (250, 0), offer 7
        // starts again at (0, -60) and offer 9 stands at (100, -60).
        const eng::Point expected = k <= 6 ? eng::Point(50.0f * (k - 1), 0) : eng::Point(50.0f * (k - 7), -60);
        EXPECT_EQ(button(k)->position(), expected) << k;
    }
    EXPECT_FALSE(button(10)->isVisible());
    EXPECT_FALSE(button(11)->isVisible());
}

// Only offers 2, 10 and 11 are on, and they take the first three places at x 0, 50 and 100. Places
// follow the order of the shown offers, not their numbers.
TEST_F(HubOffers, TheShownOffersCloseUpInTheirOrder)
{
    session()->setIsLevelMession(true);
    shop()->setGoldPlan(true);
    shop()->setIsGoldBig(true);  // shown without a running clock
    rebuild();
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_EQ(button(2)->position(), eng::Point(0, 0));
    EXPECT_EQ(button(10)->position(), eng::Point(50, 0));
    EXPECT_TRUE(button(11)->isVisible());
    EXPECT_EQ(button(11)->position(), eng::Point(100, 0));
    // Shown by its flag without an end time, offer 11 has nothing to count down, so no timer may
    // be left running for it.
    EXPECT_FALSE(eng::Scheduler::shared().hasTimer(hub(), &HomeLayer::updateCDGoldBig));
    for (int k : {3, 4, 5, 6, 7, 8, 9}) EXPECT_FALSE(button(k)->isVisible()) << k;
}

TEST_F(HubOffers, CountdownsRunOnTheClockAndAnEndedOfferLeavesTheRow)
{
    nineOffers();
    // The ends are kept as fixed times, because now() moves on with each step and the rest has to
    // be worked out afresh from them.
    const long superItemEnd = now() + 3661;
    const long superGoldEnd = now() + 59;
    rebuild();
    EXPECT_EQ(hub()->_qxSuperItemLabel->text(), "01:01:01");
    EXPECT_EQ(hub()->_qxSuperGoldLabel->text(), "00:00:59");
    eng::Scheduler& clock = eng::Scheduler::shared();
    EXPECT_TRUE(clock.hasTimer(hub(), &HomeLayer::updateCDSuperItem));
    EXPECT_TRUE(clock.hasTimer(hub(), &HomeLayer::updateCDSuperGold));

    game.harness().advance(10.0);
    // Confirms that offer 9 is still running after the ten seconds; otherwise the label check
    // below would only be comparing zeros.
    EXPECT_LT(now(), superGoldEnd);
    // The expected text comes from the server time after the advance, not from an assumed rest of
    // exactly ten seconds less.
    EXPECT_EQ(hub()->_qxSuperItemLabel->text(), hms(superItemEnd - now()));
    EXPECT_EQ(hub()->_qxSuperGoldLabel->text(), hms(superGoldEnd - now()));

    // Past the end of offer 9: its label stops at zero, its clock stops and
    // the row closes up without it.
    session()->setServerTime(superGoldEnd);
    game.harness().step();
    EXPECT_EQ(hub()->_qxSuperGoldLabel->text(), "00:00:00");
    EXPECT_FALSE(clock.hasTimer(hub(), &HomeLayer::updateCDSuperGold));
    EXPECT_FALSE(button(9)->isVisible());
    EXPECT_TRUE(button(8)->isVisible());
    // Offer 8 is the eighth shown, so it keeps the second place of the second row; the offer that
    // left stood behind it.
    EXPECT_EQ(button(8)->position(), eng::Point(50, -60));
    EXPECT_TRUE(clock.hasTimer(hub(), &HomeLayer::updateCDSuperItem));
    EXPECT_EQ(hub()->_qxSuperItemLabel->text(), hms(superItemEnd - now()));
}

TEST_F(HubOffers, AnOfferAlreadyOverOnLoadIsNotShown)
{
    // One offer ends at this very second and the other ended a minute ago. Neither may show, so an
    // end equal to the present time is already too late.
    shop()->setSuperItemTime(static_cast<int>(now()));
    shop()->setSuperGoldTime(static_cast<int>(now() - 60));
    HomeLayer* screen = reloadHub();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_qxHomeBtn[7]->isVisible());
    EXPECT_FALSE(screen->_qxHomeBtn[8]->isVisible());
    EXPECT_FALSE(eng::Scheduler::shared().hasTimer(screen, &HomeLayer::updateCDSuperItem));
}

TEST_F(HubOffers, TheGoldPlanButtonsAskForTheirOffers)
{
    hub()->onClickBtn10(nullptr);
    hub()->onClickBtn11(nullptr);
    // Both presses are made before either wait, so the two requests must not block each other. The
    // waits come before the reads below because front() needs a request to be there.
    ASSERT_TRUE(game.waitForCommand(kCmdGoldPlans));
    ASSERT_TRUE(game.waitForCommand(kCmdGoldBigOffer));
    EXPECT_EQ(game.requestsOf(kCmdGoldPlans).front().body, std::string(Body().str("p-1")));
    EXPECT_EQ(game.requestsOf(kCmdGoldBigOffer).front().body, std::string(Body().str("p-1")));
}

}  // namespace
