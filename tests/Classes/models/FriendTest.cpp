#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"
#include "models/MainGameModel.h"
#include "models/Social/Friend.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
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

namespace {

// The PK row cut after every byte short of its end reads as cut; the whole
// row reads as whole, with every field in place.
TEST(PkRow, ACutRowIsToldApartFromAWholeOne)
{
    eng::test::Harness h;
    const std::string row = eng::test::Body().str("r-3").str("Zhou").i32(12).u8(2).i32(40).i32(3).i32(7).i32(2);
    for (std::size_t size = 0; size < row.size(); ++size) {
        eng::Ref<eng::Text> body = eng::Text::create(row.substr(0, size));
        EXPECT_FALSE(Friend::create()->initWithPkData(body.get())) << size << " bytes";
    }
    eng::Ref<eng::Text> whole = eng::Text::create(row + "more");
    Friend* player = Friend::create();
    ASSERT_TRUE(player->initWithPkData(whole.get()));
    EXPECT_EQ(player->getFriendId()->str(), "r-3");
    EXPECT_EQ(player->getFriendName()->str(), "Zhou");
    EXPECT_EQ(player->getPic(), 12);
    EXPECT_EQ(player->getEvoLveStatus(), 2);
    EXPECT_EQ(player->getFriendLV(), 40);
    EXPECT_EQ(player->getRank(), 3);
    EXPECT_EQ(player->getWinCnt(), 7);
    EXPECT_EQ(player->getLoseCnt(), 2);
    // The bytes after the row are the next row's.
    EXPECT_EQ(whole->str(), "more");
    EXPECT_FALSE(Friend::create()->initWithPkData(nullptr));
}

}  // namespace
