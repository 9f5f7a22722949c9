// The development server's hub commands: the home information, the
// sign-in state, the share reward, and the hub-icon push of entry.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "HomeService.h"
#include "Records.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// The one frame of an answer.
std::vector<WireFrame> only(short command, const std::string& body)
{
    // Both braces are needed: the inner pair builds the frame and the outer one the vector, so
    // comparing with it also pins that no second frame was sent.
    return {WireFrame{command, body}};
}

// Each test starts with one role, Hero, already made through the fixture. Its id opens the body of
// the requests below, so SetUp stops the test when no id came back.
class HomeServiceTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        pid = roleFor("02:00:00:00:00:0a", "Hero");
        ASSERT_FALSE(pid.empty());
    }
    // The role is looked up again on each call, so a test reads what the last request left in the
    // world. The lookup is not checked here: pid must name a role that exists.
    Role& role() { return *world.findByPlayerId(pid)->role; }

    std::string pid;
};

TEST_F(HomeServiceTest, HomeInformationHasNothingOpenButTheFirstPayment)
{
    EXPECT_EQ(send(1010, Body().str(pid)),
              only(1010, Body().u8(0).u8(0).u8(0).u8(1).i32(0).u8(0).i16(0).i32(0).i32(0)));
}

TEST_F(HomeServiceTest, ACutShareClaimIsUnreadable)
{
    // The kind is read as an i32, as the claims below send it, so the single byte here runs out
    // before the field is complete.
    EXPECT_EQ(send(38, Body().str(pid).u8(2)), std::vector<WireFrame>{alert("error")});
}

// Columns: the share rewards owed before, the kind claimed, the result
// byte, what is owed of that kind afterwards and whether the world was saved.
struct ShareClaim {
    std::string name;
    int owed;
    int kind;
    int result;
    int owedAfter;
    bool saved;
};

void PrintTo(const ShareClaim& row, std::ostream* out)
{
    *out << row.name;
}

class ShareClaims : public HomeServiceTest, public ::testing::WithParamInterface<ShareClaim> {};

TEST_P(ShareClaims, AnOwedKindIsGrantedAndCountedDown)
{
    const ShareClaim& row = GetParam();
    // Only kind 2 is ever seeded. A row that claims kind 1 therefore asks for something not owed
    // while two rewards of the other kind are waiting.
    role().shareRewards[2] = row.owed;
    const int savesBefore = saves;
    EXPECT_EQ(send(38, Body().str(pid).i32(row.kind)), only(38, Body().u8(static_cast<unsigned char>(row.result))));
    // Kind 2 is looked at whatever the row claimed. Claiming kind 1 with 2 owed must leave 2,
    // while claiming kind 2 with 1 owed leaves 0.
    EXPECT_EQ(role().shareRewards[2], row.owedAfter);
    // The counter is compared with its value just before the claim, since making the role may have
    // saved too. A refusal must not save at all; a grant may save more than once.
    EXPECT_EQ(saves > savesBefore, row.saved);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShareClaims,
                         ::testing::Values(ShareClaim{"owedTwoGranted", 2, 2, 1, 1, true},
                                           ShareClaim{"owedOneGranted", 1, 2, 1, 0, true},
                                           ShareClaim{"noneOwedRefused", 0, 2, 0, 0, false},
                                           ShareClaim{"anotherKindRefused", 2, 1, 0, 2, false}),
                         eng::test::RowName());

TEST_F(HomeServiceTest, OwedShareRewardsSurviveTheStateFile)
{
    role().shareRewards[3] = 2;
    std::string error;
    std::optional<World> again = StateFile::decode(StateFile::encode(world), &error);
    ASSERT_TRUE(again) << error;
    Account* account = again->findByPlayerId(pid);
    ASSERT_NE(account, nullptr);
    // The whole map is compared, so a kind that appeared or vanished on the way through the file
    // fails as well as a wrong count.
    EXPECT_EQ(account->role->shareRewards, (std::map<int, int>{{3, 2}}));
}

// When no 1015 frame was pushed this gives command 0 with an empty body, so the caller's
// comparison of bodies fails instead of reading a frame that is not there.
WireFrame homeIconsOf(const std::vector<WireFrame>& frames)
{
    for (const WireFrame& f : frames) {
        if (f.command == 1015) return f;
    }
    return WireFrame{0, ""};
}

TEST_F(HomeServiceTest, ANewRoleEntersWithNothingOnOffer)
{
    const WireFrame icons = homeIconsOf(send(3, Body().str(pid)));
    EXPECT_EQ(icons.body, std::string(Body()
                                          .u8(0)
                                          .u8(0)
                                          .u8(0)
                                          .u8(0)
                                          .u8(0)
                                          .u8(0)
                                          .u8(0)
                                          .i32(0)
                                          .str("")
                                          .i32(0)
                                          .i32(0)
                                          .u8(0)
                                          .i32(0)
                                          .u8(0)
                                          .u8(0)
                                          .i32(0)
                                          .u8(0)));
}

TEST_F(HomeServiceTest, AVeteranEntersWithTheSignInFirstPaymentAndANinetyMinuteSuperItem)
{
    // The flag goes on after SetUp has made Hero and before the second role is made, so the entry
    // tested belongs to a role made with the flag on.
    service->setVeteran(true);
    const std::string veteran = roleFor("02:00:00:00:00:0b", "Old Hand");
    // The clock moves between making the role and its entry. The item's end, kNow + 40 + 5400,
    // thus shows that the ninety minutes count from the entry and not from when the role was made.
    now = kNow + 40;
    const WireFrame icons = homeIconsOf(send(3, Body().str(veteran)));
    EXPECT_EQ(icons.body, std::string(Body()
                                          .u8(1)  // sign-in reward
                                          .u8(0)
                                          .u8(1)  // first payment
                                          .u8(0)
                                          .u8(0)
                                          .u8(0)
                                          .u8(0)
                                          .i32(HomeService::kSuperItemId)
                                          .str(HomeService::kSuperItemDesc)
                                          .i32(HomeService::kSuperItemPrice)
                                          .i32(kNow + 40 + 90 * 60)
                                          .u8(0)
                                          .i32(0)
                                          .u8(0)  // no popup
                                          .u8(0)
                                          .i32(0)
                                          .u8(0)));
}

}  // namespace
}  // namespace devserver::test
