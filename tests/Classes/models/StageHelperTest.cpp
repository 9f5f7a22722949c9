// The campaign's friend helpers after a level battle: the help periods
// kept in the real settings file, and the helper list a friend helper's
// battle rebuilds.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/storage/Settings.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

/// 2026-01-01 00:00 UTC; the tests' local zone is UTC.
constexpr long kDay = 1767225600;
constexpr long kHour = 3600;
// The suffix is the player id that SetUp sets. Change them together, or storePeriodStart writes an
// entry the model does not read.
const char* const kPeriodKey = "friend_status_reset_time-p-5";

// Runs the stage model on stored period starts with the clock's offset pinned to zero, so that
// hours added to kDay are local hours. A test stores a start, sets the server time with now and
// then asks the model; the order matters, because the model compares the two when it is asked.
class StageHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Clock::shared().setUtcOffset(0);
        MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-5"));
    }
    // Removes the pinned offset again, so that tests running later in the process do not inherit
    // it.
    void TearDown() override { eng::Clock::shared().setUtcOffset(std::nullopt); }
    static void storePeriodStart(long at)
    {
        eng::Settings::shared().setString(kPeriodKey, std::to_string(at));
        // A failed assert leaves this helper but not its caller: the test is marked as failed and
        // runs on.
        ASSERT_TRUE(eng::Settings::shared().flush());
    }
    static void now(long at) { MainGameModel::sharedMainGameModel()->setServerTime(at); }

    eng::test::GameSession game;
};

// Columns: the stored period start and the server time; then whether a
// new period began.
struct PeriodRow {
    std::string name;
    long stored;
    long current;
    bool newPeriod;
};

class HelpPeriods : public StageHelpers, public ::testing::WithParamInterface<PeriodRow> {};

// The periods change at midnight, 12:00 and 18:00 local time. A start at 13:00 still holds at
// 17:59:59 and is over at 18:00.
TEST_P(HelpPeriods, ADayHasThreePeriods)
{
    const PeriodRow& row = GetParam();
    storePeriodStart(row.stored);
    now(row.current);
    // -1 reports that a new period has begun; inside the stored one the call returns the current
    // server time.
    EXPECT_EQ(StageModel::sharedStageModel()->getFriendStatusRestTime(), row.newPeriod ? -1 : row.current);
}

// The stored 0 in the last row counts as a start in 1970, not as a missing entry, so it gives -1
// and not the 0 of a first look.
INSTANTIATE_TEST_SUITE_P(Times, HelpPeriods,
                         ::testing::Values(PeriodRow{"sameMorning", kDay + 9 * kHour, kDay + 11 * kHour, false},
                                           PeriodRow{"pastNoon", kDay + 9 * kHour, kDay + 12 * kHour, true},
                                           PeriodRow{"sameAfternoon", kDay + 13 * kHour, kDay + 17 * kHour + 3599,
                                                     false},
                                           PeriodRow{"pastSix", kDay + 13 * kHour, kDay + 18 * kHour, true},
                                           PeriodRow{"sameEvening", kDay + 19 * kHour, kDay + 23 * kHour, false},
                                           PeriodRow{"nextDay", kDay + 23 * kHour, kDay + 25 * kHour, true},
                                           PeriodRow{"startLongAgo", 0, kDay + 9 * kHour, true}),
                         eng::test::RowName());

// The same cases in a zone eight hours east of UTC: the periods follow the
// local clock, and a date a year later is another period.
constexpr int kEast = 8 * 3600;
/// 2026-03-10 00:00 local time of that zone.
constexpr long kLocalDay = 1773072000;
// A fixed 365 days. From 10 March 2026 one such year leads to 10 March 2027, but two lead to 9
// March 2028, because of 29 February; both that day and the first are day 69 of their year.
constexpr long kYear = 365 * 24 * kHour;

class ZonedHelpPeriods : public HelpPeriods {
protected:
    void SetUp() override
    {
        // The base pins the offset to zero, so it must run before the line below; the other way
        // round the rows would be judged in UTC. The inherited TearDown clears either offset.
        HelpPeriods::SetUp();
        eng::Clock::shared().setUtcOffset(kEast);
    }
};

// Noon in this zone is 04:00 UTC. Judged by UTC, 11:59 and 12:00 local time would share a period
// and the first row would fail.
TEST_P(ZonedHelpPeriods, PeriodsFollowTheLocalDate)
{
    const PeriodRow& row = GetParam();
    storePeriodStart(row.stored);
    now(row.current);
    EXPECT_EQ(StageModel::sharedStageModel()->getFriendStatusRestTime(), row.newPeriod ? -1 : row.current);
}

INSTANTIATE_TEST_SUITE_P(
    Times, ZonedHelpPeriods,
    ::testing::Values(
        PeriodRow{"elevenFiftyNineToNoon", kLocalDay + 11 * kHour + 3540, kLocalDay + 12 * kHour, true},
        PeriodRow{"noonToFiveFiftyNine", kLocalDay + 12 * kHour, kLocalDay + 17 * kHour + 3540, false},
        PeriodRow{"sixToElevenFiftyNine", kLocalDay + 18 * kHour, kLocalDay + 23 * kHour + 3540, false},
        PeriodRow{"elevenFiftyNineToMidnight", kLocalDay + 23 * kHour + 3540, kLocalDay + 24 * kHour, true},
        PeriodRow{"sameDateAYearLater", kLocalDay + 9 * kHour, kLocalDay + kYear + 10 * kHour, true},
        PeriodRow{"sameDayOfTheYearALeapYearLater", kLocalDay + 9 * kHour, kLocalDay + 2 * kYear + 10 * kHour, true}),
    eng::test::RowName());

TEST_F(StageHelpers, TheFirstLookStoresThePeriodStartInTheSettingsFile)
{
    now(kDay + 10 * kHour);
    // With nothing stored yet the result is 0, distinct from both -1 and the server time.
    EXPECT_EQ(StageModel::sharedStageModel()->getFriendStatusRestTime(), 0);
    // Reads the file again, so the check below sees what was written and not merely the value in
    // memory.
    eng::Settings::shared().reload();
    EXPECT_EQ(eng::Settings::shared().getString(kPeriodKey), std::to_string(kDay + 10 * kHour));
}

// Columns: whether a new period began; then the friends offered and
// whether the used ones are usable again.
struct RebuildRow {
    std::string name;
    bool newPeriod;
    std::size_t offered;
    bool usedAgain;
};

class HelperRebuild : public StageHelpers, public ::testing::WithParamInterface<RebuildRow> {};

TEST_P(HelperRebuild, AWonBattleWithAFriendRebuildsTheHelpers)
{
    const RebuildRow& row = GetParam();
    eng::List* friends = FriendModel::sharedFriendModel()->getFriendList();
    // Of the 14 friends the first four are used up. Within the period 14 - 4 = 10 are offered; a
    // new period frees all 14, and the limit cuts the offer to 12.
    for (int k = 0; k < 14; ++k) {
        Friend* one = Friend::create();
        one->setFriendId(eng::Text::create("f" + std::to_string(k)));
        one->setIsUseAble(k >= 4);  // four helped already this period
        friends->push(one);
    }
    storePeriodStart(kDay + 9 * kHour);
    now(row.newPeriod ? kDay + 13 * kHour : kDay + 10 * kHour);
    StageModel* stage = StageModel::sharedStageModel();
    Friend* helper = friends->at<Friend>(0);
    // The helper has to stand in the offered list: a helper found in neither list causes no
    // rebuild, as the last test shows.
    stage->getFriendList()->push(helper);
    stage->setCurFriend(helper);
    stage->battleWin();
    EXPECT_EQ(stage->getFriendList()->size(), row.offered);
    for (eng::Object* object : *stage->getFriendList()) EXPECT_TRUE(static_cast<Friend*>(object)->getIsUseAble());
    // Looks at the friend model's own list, since a new period must free the used friends there
    // and not just in the offer.
    EXPECT_EQ(friends->at<Friend>(0)->getIsUseAble(), row.usedAgain);
    if (row.newPeriod) {
        eng::Settings::shared().reload();
        // The stored start has moved from 9:00 to 13:00, so the next look falls inside the new
        // period.
        EXPECT_EQ(eng::Settings::shared().getString(kPeriodKey), std::to_string(kDay + 13 * kHour));
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, HelperRebuild,
                         ::testing::Values(RebuildRow{"samePeriodLeavesTheUsedOut", false, 10, false},
                                           RebuildRow{"newPeriodPicksTwelveOfAll", true, 12, true}),
                         eng::test::RowName());

TEST_F(StageHelpers, AHelperInNeitherListChangesNothing)
{
    StageModel* stage = StageModel::sharedStageModel();
    Friend* kept = Friend::create();
    stage->getFriendList()->push(kept);
    // A newly created friend that was put in no list.
    stage->setCurFriend(Friend::create());
    stage->battleLose();
    ASSERT_EQ(stage->getFriendList()->size(), 1u);
    // The friend model holds nobody here, so a rebuild would have emptied the offer.
    EXPECT_EQ(stage->getFriendList()->at<Friend>(0), kept);
    // The star level is cleared by the loss even when the helper is unknown.
    EXPECT_EQ(stage->getPlayStarLevel(), nullptr);
}

}  // namespace
