// The share box over the hub of a session against the fake game server: the
// claim of a finished share (38) with and without a loaded player, granted
// and refused, one claim for a share the platform reports twice, and the
// second Sina tap.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "HubFixture.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/LoadingLayer.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/storage/Settings.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

// Each case runs through the session's hub. It opens the box for a share kind, scripts the fake
// server's answer, and posts the notification by which a finished share is reported. It then
// delivers and flushes, so that the requests, counters, alert and box can be checked together. The
// counters start from one shared value, so a change to any of them stands out. The answer has to
// be scripted before the post, because the post is what sends the claim.
constexpr int kCountsBefore = 2;
constexpr const char* kGrantedText = "Thanks for sharing! Your reward has been sent.";

class ShareBoxTest : public eng::test::HubTest {
protected:
    // The base set-up has to run first, since it provides the player that me() returns. The three
    // counters start equal at 2, so a claim counted on the wrong kind shows as a 1 where 2 is
    // expected.
    void SetUp() override
    {
        HubTest::SetUp();
        me()->setIsOpenShare(true);
        me()->setQuindleSuperIO(true);
        me()->setSysCntType1(kCountsBefore);
        me()->setSysCntType2(kCountsBefore);
        me()->setSysCntType3(kCountsBefore);
    }
    /// Opens the box for `kind` the way the social screens do (nothing counted).
    ShareSnsLayer* openBox(int kind)
    {
        eng::test::mainScene()->showSnsBox4Social(eng::Int::create(kind));
        return box();
    }
    // Looks the box up by its tag on each call, so null means that it is not open. Tests call it
    // again after an answer instead of keeping an old pointer, because a refusal removes the box.
    ShareSnsLayer* box() const
    {
        return dynamic_cast<ShareSnsLayer*>(eng::test::mainScene()->childByTag(BaseController::kSnsTag));
    }
    int counter(int kind) const
    {
        // Each kind other than 1 and 2 falls through to the third counter. A kind without a
        // counter, such as 4, must therefore not be asked for here; its row leaves counterAfter
        // empty.
        return kind == 1 ? me()->getSysCntType1() : kind == 2 ? me()->getSysCntType2() : me()->getSysCntType3();
    }
};

// Columns: the share kind, the server's result, then the counter of the
// kind afterwards (kinds beyond 3 have none), whether the grant is told and
// whether the box is still open before the alert is closed.
struct ClaimRow {
    std::string name;
    int kind;
    int result;
    // Empty for a kind that has no counter; the test then only checks that the three existing ones
    // are unchanged.
    std::optional<int> counterAfter;
    bool told;
};

void PrintTo(const ClaimRow& row, std::ostream* out)
{
    *out << row.name;
}

class ShareClaim : public ShareBoxTest, public ::testing::WithParamInterface<ClaimRow> {};

TEST_P(ShareClaim, AFinishedShareClaimsItsRewardOnceAndTheAnswerDecides)
{
    const ClaimRow& row = GetParam();
    ASSERT_NE(openBox(row.kind), nullptr);
    // The result travels as a single byte: 1 grants the reward and 0 refuses it.
    game.server().answer(kCmdSysReward, Body().u8(static_cast<unsigned char>(row.result)));
    eng::Notifications::shared().post("sns1");
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(game.flushRequests());
    // Asserted and not merely expected, because the next line indexes the first request.
    ASSERT_EQ(game.requestsOf(kCmdSysReward).size(), 1u);
    // The claim carries the player's id and then the kind as a 32-bit number, with nothing after
    // it.
    EXPECT_EQ(game.requestsOf(kCmdSysReward)[0].body, Body().str("p-1").i32(row.kind).bytes());
    if (row.counterAfter) EXPECT_EQ(counter(row.kind), *row.counterAfter);
    // For kind 4 no counter is skipped, so all three must still read 2.
    for (int kind = 1; kind <= 3; ++kind) {
        if (kind != row.kind) EXPECT_EQ(counter(kind), kCountsBefore) << "kind " << kind;
    }
    EXPECT_EQ(eng::Notifications::shared().wasPosted(kPostShareRewarded), row.told);
    if (row.told) {
        EXPECT_EQ(alertText(), kGrantedText);
        ASSERT_NE(box(), nullptr);
        // A grant leaves the box open in its rewarded state, and that state is what the repeated
        // report below runs into.
        EXPECT_EQ(box()->getState(), ShareSnsLayer::kStateRewarded);
        // The same share reported again after the grant asks for nothing.
        eng::Notifications::shared().post("sns2");
        ASSERT_TRUE(game.flushRequests());
        EXPECT_EQ(game.requestsOf(kCmdSysReward).size(), 1u);
    } else {
        EXPECT_EQ(alertText(), "");
        // A refusal is silent: the box goes without an alert and the counter keeps its 2.
        EXPECT_EQ(box(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShareClaim,
                         ::testing::Values(ClaimRow{"grantedKind1", 1, 1, kCountsBefore - 1, true},
                                           ClaimRow{"grantedKind3", 3, 1, kCountsBefore - 1, true},
                                           ClaimRow{"grantedKind4CountsNothing", 4, 1, std::nullopt, true},
                                           ClaimRow{"refused", 2, 0, kCountsBefore, false}),
                         [](const ::testing::TestParamInfo<ClaimRow>& info) { return info.param.name; });

TEST_F(ShareBoxTest, TwoCompletionsOfOneShareSendOneClaim)
{
    ASSERT_NE(openBox(2), nullptr);
    game.server().answer(kCmdSysReward, Body().u8(1));
    // Both reports are posted before the answer is delivered, so the second one meets a claim
    // still under way, not one already granted. They also use two different post names for the
    // same share.
    eng::Notifications::shared().post(kPostShareSucceeded);
    eng::Notifications::shared().post("sns4");
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdSysReward).size(), 1u);
    // One grant takes 2 down to 1; a claim counted twice would leave 0.
    EXPECT_EQ(me()->getSysCntType2(), kCountsBefore - 1);
}

TEST_F(ShareBoxTest, AShareFinishedWithoutAPlayerIsKeptForTheHubAndNotClaimed)
{
    ASSERT_NE(openBox(3), nullptr);
    // Holds the real id while an empty one takes its place, so that it can be put back after the
    // post.
    const eng::Ref<eng::Text> id(me()->getPlayerId());
    me()->setPlayerId(eng::Text::create(""));
    eng::Notifications::shared().post("sns0");
    me()->setPlayerId(id.get());
    // Flushing first gives a wrongly sent claim the chance to reach the server, so the empty list
    // below means something.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdSysReward).empty());
    // The finished share is kept in the settings as status 2 with its kind, while the counter
    // stays at 2 because nothing was granted.
    EXPECT_EQ(eng::Settings::shared().getInt("share_status"), 2);
    EXPECT_EQ(eng::Settings::shared().getInt("share_sys_type"), 3);
    EXPECT_EQ(me()->getSysCntType3(), kCountsBefore);
    EXPECT_NE(box(), nullptr);
}

TEST_F(ShareBoxTest, ASecondSinaTapTellsTheShareIsUnderWayInsteadOfWaitingAgain)
{
    ShareSnsLayer* shown = openBox(1);
    ASSERT_NE(shown, nullptr);
    shown->onClickSina(nullptr);
    auto* overlay = dynamic_cast<LoadingLayer*>(eng::test::mainScene()->childByTag(BaseController::kLoadingTag));
    ASSERT_NE(overlay, nullptr);
    // The first tap puts up the loading overlay with one command to wait for, and stores the
    // player and status 1. The second tap must leave that list at one entry and answer with an
    // alert instead.
    EXPECT_EQ(overlay->getWaitingCmdList()->size(), 1u);
    EXPECT_EQ(alertText(), "");
    EXPECT_EQ(eng::Settings::shared().getString("share_player_id"), "p-1");
    EXPECT_EQ(eng::Settings::shared().getInt("share_status"), 1);

    shown->onClickSina(nullptr);
    EXPECT_EQ(overlay->getWaitingCmdList()->size(), 1u);
    EXPECT_EQ(alertText(), "The share is already under way.");
}

}  // namespace
