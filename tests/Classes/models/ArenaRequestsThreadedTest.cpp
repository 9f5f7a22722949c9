// The arena model's requests as the fake game server reads them, and the
// tournament's charm shop request: every body, the kind kept by the
// sign-up view, the chart kind's fallback and the empty team that sends
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "engine/draw/TextLabel.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;

// Each case enters the game through a fake server session, calls the arena or tournament model,
// and compares what the server read: the order of the commands and the exact bytes of the bodies.
// ArenaRequestsFixture owns the session, and both suites built on it share its list of arena
// commands. The table suite sends one request per row, so a stray second arena request fails it
// too, while the other suite runs short sequences. The models are reached through shared
// accessors, so a row that depends on an arena type or a team sets it before sending.
ArenaModel* arena()
{
    return ArenaModel::sharedArenaModel();
}

/// Puts the role's own cards `ids` into the arena team, in order.
void team(const std::vector<std::string>& ids)
{
    eng::Map* cards = MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict();
    // The ids are appended without clearing the list, and slot order becomes body order: {"pc-3",
    // "pc-1"} is written as pc-3, then pc-1.
    for (const std::string& id : ids) arena()->getArenaCardGroup()->getCardList()->push(cards->get<Card>(id));
}

// This is the filter for arenaRequests(). A command missing here is invisible to the order checks,
// so a new arena request has to be added; one listed twice would be counted twice.
const std::vector<short> kArenaCommands = {
    kCmdArenaView,       kCmdArenaCharm,      kCmdArenaConvert,    kCmdArenaSignUpView,  kCmdArenaSignUp,
    kCmdArenaChangeTeam, kCmdArenaCharts,     kCmdArenaChartsPage, kCmdArenaRoundDetail, kCmdArenaRewards,
    kCmdArenaRounds,     kCmdArenaReportRows, kCmdFiveShopList};

class ArenaRequestsFixture {
public:
    // A failed ASSERT only returns from this function, so each SetUp wraps the call in
    // ASSERT_NO_FATAL_FAILURE to keep the test body from running without a game.
    void enter() { ASSERT_TRUE(game.enterGame()); }
    /// The arena's commands the server received, in order.
    std::vector<short> arenaRequests()
    {
        // The flush comes before the server's list is read. It is an EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(game.flushRequests());
        std::vector<short> seen;
        for (const auto& request : game.server().requests())
            for (short command : kArenaCommands)
                if (request.command == command) seen.push_back(command);
        return seen;
    }

    eng::test::GameSession game;
};

// Columns: what the model is asked to do; the command and body the server reads.
struct RequestRow {
    std::string name;
    // Stored as a function so that the models are touched when the test runs, after SetUp, and not
    // while the table is being built.
    std::function<void()> send;
    short command;
    std::string body;
};

class ArenaRequestBody : public ArenaRequestsFixture, public ::testing::TestWithParam<RequestRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(ArenaRequestBody, ReachesTheServerAsWritten)
{
    const RequestRow& row = GetParam();
    row.send();
    // Comparing the whole list catches an extra or repeated arena command as well as a missing
    // one.
    EXPECT_EQ(arenaRequests(), std::vector<short>{row.command});
    const auto requests = game.requestsOf(row.command);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, row.body);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ArenaRequestBody,
    ::testing::Values(
        RequestRow{"view", [] { arena()->arenaView(); }, kCmdArenaView, Body().str("p-1")},
        RequestRow{"points", [] { arena()->arenaCharm(); }, kCmdArenaCharm, Body().str("p-1")},
        RequestRow{"signUpViewSendsNoKind", [] { arena()->arenaSignUpView(2); }, kCmdArenaSignUpView,
                   Body().str("p-1")},
        RequestRow{"signUpWithTheTeamInSlotOrder",
                   [] {
                       // The type goes out as one byte, then a 16-bit count of 2, then the two
                       // ids.
                       arena()->setMArenaType(1);
                       team({"pc-3", "pc-1"});
                       arena()->arenaSignUp();
                   },
                   kCmdArenaSignUp, Body().str("p-1").u8(1).i16(2).str("pc-3").str("pc-1")},
        RequestRow{"teamChange",
                   [] {
                       // Type 2 is set but does not appear in the body, which holds just the
                       // player id, the count 1 and the card.
                       arena()->setMArenaType(2);
                       team({"pc-2"});
                       arena()->doArenaChangeUpdate();
                   },
                   kCmdArenaChangeTeam, Body().str("p-1").i16(1).str("pc-2")},
        RequestRow{"chartsOfGold",
                   [] {
                       arena()->setMArenaType(2);
                       arena()->arenaChartsView();
                   },
                   kCmdArenaCharts, Body().str("p-1").i32(2).i32(0).i32(60)},
        RequestRow{"chartsOfKindZeroAskFamous", [] { arena()->arenaChartsView(); }, kCmdArenaCharts,
                   Body().str("p-1").i32(1).i32(0).i32(60)},
        RequestRow{"chartsOfKindThreeAskFamous",
                   [] {
                       // Only the first int follows the type: 2 is sent as 2, while 0 and 3 both
                       // become 1. The 0 and 60 stay the same.
                       arena()->setMArenaType(3);
                       arena()->arenaChartsView();
                   },
                   kCmdArenaCharts, Body().str("p-1").i32(1).i32(0).i32(60)},
        RequestRow{"opponentDetail", [] { arena()->arenaRoundDetailView("r-7"); }, kCmdArenaRoundDetail,
                   Body().str("p-1").str("r-7")},
        RequestRow{"charmConversion", [] { arena()->arenaCharmConvert(); }, kCmdArenaConvert, Body().str("p-1")},
        RequestRow{"rewards", [] { arena()->arenaRewardView(); }, kCmdArenaRewards, Body().str("p-1")},
        RequestRow{"knockoutWithoutThePlayerId", [] { arena()->arenaRoundView(2); }, kCmdArenaRounds, Body().i32(2)},
        RequestRow{"rows", [] { arena()->arenaReportView(); }, kCmdArenaReportRows, Body().str("p-1")},
        RequestRow{"charmShop", [] { FiveMonsterModel::sharedFiveMonsterModel()->FiveShopList(); }, kCmdFiveShopList,
                   Body().str("p-1")}),
    eng::test::RowName());

class ArenaRequests : public ArenaRequestsFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(ArenaRequests, TheSignUpViewKeepsItsKindUntilTheNextOne)
{
    arena()->arenaSignUpView(2);
    EXPECT_EQ(arena()->getMArenaType(), 2);
    // Sent between two sign-up views, this request shows that the kind kept from the first is
    // used: its first int is 2.
    arena()->arenaChartsView();
    arena()->arenaSignUpView(1);
    EXPECT_EQ(arena()->getMArenaType(), 1);
    EXPECT_EQ(arenaRequests(), (std::vector<short>{kCmdArenaSignUpView, kCmdArenaCharts, kCmdArenaSignUpView}));
    EXPECT_EQ(game.requestsOf(kCmdArenaCharts).at(0).body, std::string(Body().str("p-1").i32(2).i32(0).i32(60)));
}

TEST_F(ArenaRequests, AnEmptyTeamChangeSendsNothingAndAlerts)
{
    arena()->doArenaChangeUpdate();
    // The view after it is the sentinel: it arrives, the change never did.
    arena()->arenaView();
    EXPECT_EQ(arenaRequests(), std::vector<short>{kCmdArenaView});
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    // The cast gives null both for a missing child and for one of another class, so this guards
    // the read below.
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->_infoLabel->text(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_81"));
}

}  // namespace
