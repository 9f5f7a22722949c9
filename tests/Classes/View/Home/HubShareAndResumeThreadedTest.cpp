// The hub's claims on load: the reward of a share that finished while no
// player was loaded (38, from the settings file), and the resume offer of
// an unfinished battle (504).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "HubFixture.h"
#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;

// Above zero and the same for the three counters, so a granted claim shows as a 2 in exactly one
// place.
constexpr int kCountsBefore = 3;

// Columns: the saved share (its player, status and kind), the server's
// result (none: the claim must not go out), the share counters and the
// saved status afterwards, whether the granted alert shows.
struct ShareRow {
    std::string name;
    std::string savedPlayer;
    int savedStatus;
    int kind;
    // Three cases: 1 grants the claim, 0 refuses it, and an empty value means that the hub must
    // send nothing at all.
    std::optional<int> result;
    int counts[3];
    int statusAfter;
    bool told;
};

void PrintTo(const ShareRow& row, std::ostream* out)
{
    *out << row.name;
}

class HubShareClaim : public eng::test::HubTest, public ::testing::WithParamInterface<ShareRow> {
protected:
    // Counts the recorded posts under this command's name. A count of one tells a test that the
    // server's answer has come through, which the request alone doesn't show.
    std::size_t answersOf38() const
    {
        std::size_t n = 0;
        for (const eng::PostRecord& post : eng::Notifications::shared().records()) {
            if (post.name == commandName(kCmdSysReward)) ++n;
        }
        return n;
    }
    // Puts the saved share and the counters in their starting state. It has to return void because
    // ASSERT_TRUE leaves only this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void saveShare(const ShareRow& row)
    {
        eng::Settings& settings = eng::Settings::shared();
        settings.setString("share_player_id", row.savedPlayer);
        settings.setInt("share_status", row.savedStatus);
        settings.setInt("share_sys_type", row.kind);
        ASSERT_TRUE(settings.flush());
        me()->setSysCntType1(kCountsBefore);
        me()->setSysCntType2(kCountsBefore);
        me()->setSysCntType3(kCountsBefore);
    }
};

TEST_P(HubShareClaim, ClaimsOnlyThisPlayersFinishedShareAndCountsAGrantedOne)
{
    const ShareRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(saveShare(row));
    // The answer is prepared before the reload, since the load itself sends the claim.
    if (row.result) game.server().answer(kCmdSysReward, Body().u8(static_cast<unsigned char>(*row.result)));
    HomeLayer* screen = reloadHub();
    ASSERT_NE(screen, nullptr);
    game.harness().advance(1.0);
    if (!row.result) {
        // Requests are flushed before the list is read, so that an empty list means no claim was
        // made and not merely that one was still on its way.
        ASSERT_TRUE(game.flushRequests());
        EXPECT_TRUE(game.requestsOf(kCmdSysReward).empty());
        EXPECT_FALSE(screen->getShareRewardSent());
    } else {
        ASSERT_TRUE(game.waitForCommand(kCmdSysReward));
        // The claim carries the player's id and then the kind as a 32-bit number, taken from the
        // saved share.
        EXPECT_EQ(game.requestsOf(kCmdSysReward).front().body, std::string(Body().str("p-1").i32(row.kind)));
        EXPECT_TRUE(screen->getShareRewardSent());
        // Counters, status and alert change on the answer, not on the request, so the checks below
        // have to wait for it.
        ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return answersOf38() == 1; }));
    }
    // A granted claim takes one off the counter of its own kind: kind 2 turns 3, 3, 3 into 3, 2,
    // 3. Kind 7 has no counter, so that row stays at 3, 3, 3 although it is granted.
    EXPECT_EQ(me()->getSysCntType1(), row.counts[0]);
    EXPECT_EQ(me()->getSysCntType2(), row.counts[1]);
    EXPECT_EQ(me()->getSysCntType3(), row.counts[2]);
    // What the settings file holds, read back from the file.
    eng::Settings::shared().reload();
    // A grant moves the status from 2 to 1, which keeps the next load from claiming again. A
    // refusal leaves it at 2, so the claim stays due.
    EXPECT_EQ(eng::Settings::shared().getInt("share_status"), row.statusAfter);
    const std::string told = ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_41");
    EXPECT_EQ(alertText(), row.told ? told : std::string());
}

// Two rows must send nothing: one saved for p-2 while p-1 is loaded, and one whose status is 1
// instead of 2. The others are claimed, with the alert shown only where the result is 1.
INSTANTIATE_TEST_SUITE_P(
    Saved, HubShareClaim,
    ::testing::Values(ShareRow{"grantedKind2", "p-1", 2, 2, 1, {3, 2, 3}, 1, true},
                      ShareRow{"grantedKind1", "p-1", 2, 1, 1, {2, 3, 3}, 1, true},
                      ShareRow{"grantedKindWithoutACounter", "p-1", 2, 7, 1, {3, 3, 3}, 1, true},
                      ShareRow{"refused", "p-1", 2, 3, 0, {3, 3, 3}, 2, false},
                      ShareRow{"anotherPlayersShare", "p-2", 2, 2, std::nullopt, {3, 3, 3}, 2, false},
                      ShareRow{"aShareStillUnderWay", "p-1", 1, 2, std::nullopt, {3, 3, 3}, 1, false}),
    eng::test::RowName());

using HubShareRetry = HubShareClaim;

// Uses the parameterised fixture for its helpers alone. A plain TEST_F has no row, so GetParam
// must not be called in these tests.
TEST_F(HubShareRetry, ARefusedClaimIsSentAgainOnTheNextLoad)
{
    const ShareRow refused{"refused", "p-1", 2, 3, 0, {3, 3, 3}, 2, false};
    ASSERT_NO_FATAL_FAILURE(saveShare(refused));
    game.server().answer(kCmdSysReward, Body().u8(0));
    ASSERT_NE(reloadHub(), nullptr);
    game.harness().advance(1.0);
    ASSERT_TRUE(game.waitForCommand(kCmdSysReward));
    // The refusal must have arrived before the second load, so that the retry is seen to follow an
    // answered claim.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return answersOf38() == 1; }));
    ASSERT_NE(reloadHub(), nullptr);
    game.harness().advance(1.0);
    // The 2 asks for two claims in total, the first one included; back() below is then the
    // repeated one.
    ASSERT_TRUE(game.waitForCommand(kCmdSysReward, 2));
    EXPECT_EQ(game.requestsOf(kCmdSysReward).back().body, std::string(Body().str("p-1").i32(3)));
}

TEST_F(HubShareRetry, AnAnswerToAClaimOfAnotherScreenIsNotTheHubs)
{
    // Saved for another player, so the hub has no claim of its own under way when the answer below
    // is posted.
    const ShareRow other{"other", "p-2", 2, 2, std::nullopt, {3, 3, 3}, 2, false};
    ASSERT_NO_FATAL_FAILURE(saveShare(other));
    // A granting answer posted by hand, without a request from this hub. Were it taken as the
    // hub's own, the kind 2 counter would fall to 2 and the status to 1.
    eng::Notifications::shared().post(commandName(kCmdSysReward), eng::Text::create(Body().u8(1)));
    EXPECT_EQ(me()->getSysCntType2(), kCountsBefore);
    EXPECT_EQ(eng::Settings::shared().getInt("share_status"), 2);
}

// --- the resume offer ----------------------------------------------------------------

class HubResume : public eng::test::HubTest {
protected:
    // The base class goes first because it loads the player that me() returns. The hub it shows
    // was built without this battle id, so each test reloads to get the offer.
    void SetUp() override
    {
        eng::test::HubTest::SetUp();
        me()->setLastBattleId(eng::Text::create("b-9"));
    }
    // Null when no child has the alert's tag, and also when the child found is not an
    // AlertBoxLayer.
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    }
};

TEST_F(HubResume, OkAsksForTheUnfinishedBattle)
{
    ASSERT_NE(reloadHub(), nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_15"));
    EXPECT_TRUE(alert()->_menu2Node->isVisible());
    eng::MenuItem* ok = eng::test::alertOk();
    ASSERT_NE(ok, nullptr);
    // Presses OK through a tap on the node instead of calling its handler, so the button must
    // really be reachable on the screen.
    game.harness().step(game.harness().tapNode(ok));
    ASSERT_TRUE(game.waitForCommand(kCmdBattleResume));
    // The whole frame is compared, not just the body, so the command's framing is checked along
    // with the player's id and the battle's id.
    EXPECT_EQ(game.requestsOf(kCmdBattleResume).front().bytes,
              FakeGameServer::frame(kCmdBattleResume, Body().str("p-1").str("b-9")));
}

TEST_F(HubResume, IsOfferedOnEveryLoadWhileTheBattleIsOpenAndCancelSendsNothing)
{
    // Two rounds, because cancelling must not forget the battle: if it cleared the id, the second
    // load would show no alert.
    for (int load = 0; load < 2; ++load) {
        ASSERT_NE(reloadHub(), nullptr) << load;
        ASSERT_NE(alert(), nullptr) << load;
        alert()->onClickCancel(nullptr);
    }
    // An empty id stands for no open battle, and the next load must then offer nothing.
    me()->setLastBattleId(eng::Text::create(""));
    ASSERT_NE(reloadHub(), nullptr);
    EXPECT_EQ(alert(), nullptr);
    ASSERT_TRUE(game.flushRequests());
    // Covers the three loads together, the two cancelled offers and the one without a battle.
    EXPECT_TRUE(game.requestsOf(kCmdBattleResume).empty());
}

}  // namespace
