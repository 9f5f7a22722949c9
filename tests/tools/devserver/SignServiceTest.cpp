// The development server's daily sign-in: once a server day, paying the
// day's reward of the sign-in table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "SignService.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Sends sign-in requests (54) and state requests (56) for one fresh role and moves `now` by whole
// days between them. The role stores how many days it has signed and the last server day it did
// so; the answers and the choice of reward row follow from these two. The row choice is also
// tested by itself below, without a service.
class SignServiceTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        pid = roleFor("02:00:00:00:00:5a", "Hero");
        ASSERT_FALSE(pid.empty());
    }
    // Fetches the role from the world on each call, so a test sees what the last request changed.
    // `pid` must name an existing role.
    Role& role() { return *world.findByPlayerId(pid)->role; }

    std::string pid;
};

TEST_F(SignServiceTest, TheSignInIsOnceADayAndPaysThatDaysRow)
{
    // Measured first, because only the gain is tested and not what a new role starts with.
    const int silverBefore = role().assets.silver;
    const std::vector<WireFrame> signedIn = send(54, Body().str(pid));
    ASSERT_EQ(commands(signedIn), (std::vector<short>{54, 9002, 9003}));
    // The first byte reports success and the number is the count of days signed, here the first.
    EXPECT_EQ(signedIn[0].body, Body().u8(1).i32(1).bytes());
    // Row 1001: 1000 silver.
    EXPECT_EQ(signedIn[1].body, Body().i16(1).u8(1).i32(0).i32(1000).u8(0).i16(0).bytes());
    EXPECT_EQ(role().assets.silver, silverBefore + 1000);
    // A second try on the same day brings the alert first and then the refusal in a 54 frame; no
    // reward push comes with them.
    EXPECT_EQ(send(54, Body().str(pid)),
              (std::vector<WireFrame>{alert("You signed in today already"), WireFrame{54, Body().u8(0)}}));

    // Exactly one day in seconds, so the server day rises by one whatever the hour.
    now += 86400;
    const std::vector<WireFrame> next = send(54, Body().str(pid));
    ASSERT_EQ(commands(next), (std::vector<short>{54, 9002, 9003}));
    // The count goes on to 2, which selects row 1002.
    EXPECT_EQ(next[0].body, Body().u8(1).i32(2).bytes());
    // Row 1002: 2000 silver.
    EXPECT_EQ(next[1].body, Body().i16(1).u8(1).i32(0).i32(2000).u8(0).i16(0).bytes());
}

TEST_F(SignServiceTest, TheStateOffersTheNextDayUntilTheRoleSignsIn)
{
    // Not signed: the board opens on day 1; signed: day 1 done, no board.
    EXPECT_EQ(send(56, Body().str(pid)), (std::vector<WireFrame>{WireFrame{56, Body().i32(1).u8(0).u8(0)}}));
    ASSERT_EQ(commands(send(54, Body().str(pid))), (std::vector<short>{54, 9002, 9003}));
    // After signing, the day number stays at 1 and only the first flag turns to 1.
    EXPECT_EQ(send(56, Body().str(pid)), (std::vector<WireFrame>{WireFrame{56, Body().i32(1).u8(1).u8(0)}}));
    now += 86400;
    // On the new day the number moves to 2 and the flag falls back to 0, before any new sign-in.
    EXPECT_EQ(send(56, Body().str(pid)), (std::vector<WireFrame>{WireFrame{56, Body().i32(2).u8(0).u8(0)}}));
}

TEST_F(SignServiceTest, TheSignInIsKeptInTheStateFile)
{
    ASSERT_EQ(commands(send(54, Body().str(pid))), (std::vector<short>{54, 9002, 9003}));
    std::string error;
    // Reads the text that the service last gave to its saver, so the sign-in itself must have
    // caused a save.
    std::optional<World> read = StateFile::decode(saved, &error);
    ASSERT_TRUE(read) << error;
    const Role& back = *read->findByPlayerId(pid)->role;
    EXPECT_EQ(back.sign.days, 1);
    // The server day is the clock divided by 86400, rounded down: 1700000000 gives 19675.
    EXPECT_EQ(back.sign.lastDay, now / 86400);
}

// Columns: name, days signed, the reward row.
struct RewardRowCase {
    std::string name;
    // The total of days signed, not the day within a cycle.
    int days;
    int row;
};

class SignRewardRows : public ::testing::TestWithParam<RewardRowCase> {};

TEST_P(SignRewardRows, TheFirstCycleHasItsOwnRows)
{
    // Needs no world or role: the row depends on the number of days alone.
    EXPECT_EQ(SignService::rewardRowOf(GetParam().days), GetParam().row);
}

// Days 1 to 16 use row 1000 + day. Later cycles of 16 use rows 1 to 16 again: day 17 gives row 1,
// day 32 gives row 16, and day 35 gives (35 - 1) % 16 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(Days, SignRewardRows,
                         ::testing::Values(RewardRowCase{"FirstDay", 1, 1001}, RewardRowCase{"Fifteenth", 15, 1015},
                                           RewardRowCase{"Sixteenth", 16, 1016},
                                           RewardRowCase{"SecondCycleFirst", 17, 1},
                                           RewardRowCase{"SecondCycleLast", 32, 16},
                                           RewardRowCase{"ThirdCycle", 35, 3}),
                         eng::test::RowName());

}  // namespace
}  // namespace devserver::test
