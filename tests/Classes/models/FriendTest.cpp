#include <gtest/gtest.h>

#include <string>

#include "models/MainGameModel.h"
#include "models/Social/Friend.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Columns: seconds since the player was last seen, then the text shown.
struct OnlineRow {
    std::string name;
    int away;
    std::string text;
};

class LastOnline : public ::testing::TestWithParam<OnlineRow> {
protected:
    eng::test::GameSession game;
};

TEST_P(LastOnline, WholeMinutesHoursAndDaysThenALongAbsence)
{
    constexpr int kNow = 10000000;
    MainGameModel::sharedMainGameModel()->setServerTime(kNow);
    Friend* player = Friend::create();
    player->lastOnlineTime(kNow - GetParam().away);
    EXPECT_EQ(player->getFriendLastOnlineTime()->str(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LastOnline,
    ::testing::Values(OnlineRow{"justNow", 0, "0 min. ago"}, OnlineRow{"aClockBehindTheServers", -90, "0 min. ago"},
                      OnlineRow{"lastMinuteOfTheHour", 3599, "59 min. ago"}, OnlineRow{"anHour", 3600, "1 h ago"},
                      OnlineRow{"lastHourOfTheDay", 86399, "23 h ago"}, OnlineRow{"aDay", 86400, "1 days ago"},
                      OnlineRow{"lastDayOfTheMonth", 30 * 86400 - 1, "29 days ago"},
                      OnlineRow{"aMonth", 30 * 86400, "Long ago"}),
    eng::test::RowName());

}  // namespace
