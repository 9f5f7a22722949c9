// The road into the game when the link to the fake game server is cut at
// each of its steps: a request the lost link swallowed goes out again once
// the reconnect has its connection (and, after entry, its re-login), so
// every cut ends on the hub; an answer lost with the link ends on the wait
// overlay's time-out alert. Never a silent stall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Login/CreatePlayerLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "models/MainGameModel.h"
#include "models/SocketModel.h"
#include "models/User.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/QueuedFrames.h"
#include "support/game/Records.h"

namespace {

using eng::test::GameSession;

constexpr short kLogin = 2;
constexpr short kCreate = 30;
constexpr short kEnter = 3;
constexpr short kCards = 100;
constexpr short kPushToken = 1500;

// Columns: where the road starts (a new account on the create screen, or
// the device login of an account with a role); the request before which
// the link is cut (its forerunner's answer is handled on the dead link), or
// with `answerLost` the request after which it is cut (its answer never
// comes).
struct CutRow {
    std::string name;
    bool newRole;
    short cut;
    bool answerLost;
};

class RoadCut : public ::testing::TestWithParam<CutRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.startServer());
        ASSERT_TRUE(game.connect());
        role.playerId = "p-1";
        std::vector<std::string> ids;
        for (const eng::test::CardRow& card : GameSession::defaultCards()) ids.push_back(card.playerCardId);
        // Every answer of the road, on every connection: the re-login after
        // entry asks for 2 and 3 again.
        if (GetParam().newRole) {
            script(kLogin, eng::test::loginAnswer(1, "u-1", 0, {}, 1767225600));
        } else {
            script(kLogin, eng::test::loginAnswer(1, "u-1", 1, {role}, 1767225600));
        }
        script(kCreate, eng::test::roleBaseRecord(role));
        script(kEnter, eng::test::gameStartRecord(role));
        script(kCards, eng::test::cardListAnswer(ids.front(), GameSession::defaultCards(), 1, ids));
        // The scene the road starts from; the wait overlay goes on it.
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        game.harness().step(1);
    }
    void script(short command, const std::string& answer)
    {
        if (GetParam().answerLost && GetParam().cut == command) return;
        game.server().answer(command, answer);
    }
    SocketClient* client() { return SocketClient::shareSocketClient(); }
    // The request that goes out before `request` on this road.
    short forerunner(short request) const
    {
        switch (request) {
            case kEnter:
                return GetParam().newRole ? kCreate : kLogin;
            case kCards:
                return kEnter;
            case kPushToken:
                return kCards;
            default:
                return 0;
        }
    }
    void cutTheLink()
    {
        game.server().closeClient();
        ASSERT_TRUE(eng::test::waitUntil([&] { return !client()->isConnected(); }));
    }
    void startTheRoad()
    {
        if (!GetParam().newRole) {
            game.sendDeviceLogin();
            return;
        }
        // As the login screen left it for an account without a role.
        MainGameModel::sharedMainGameModel()->saveLoginData(0, GameSession::kMac, "");
        User* user = User::create();
        user->setUserId(eng::Text::create("u-1"));
        user->setRecommondPlayerName(eng::Text::create("Zhao Yun"));
        MainGameModel::sharedMainGameModel()->setUser(user);
        auto* screen = eng::LayoutReader().readAs<CreatePlayerLayer>("createPlayerLayer.ccbi");
        ASSERT_NE(screen, nullptr);
        scene->add(screen);
        game.harness().step(1);
        ASSERT_TRUE(eng::test::fireSelector(screen, "onClickCreate"));
        auto* alert = dynamic_cast<AlertBoxLayer*>(scene->childByTag(BaseController::kAlertTag));
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(eng::test::fireSelector(alert, "onClickOK"));
    }
    // A reconnect under way (the watcher polls): its attempt ends on a real
    // thread, then the watcher's 0.3 s poll sees it.
    void finishAReconnect()
    {
        SocketModel* watcher = SocketModel::sharedSocketModel();
        eng::Scheduler& scheduler = eng::Scheduler::shared();
        if (!scheduler.hasTimer(watcher, &SocketModel::checkSocket)) return;
        ASSERT_TRUE(eng::test::waitUntil([&] { return client()->getConnectResult() != SocketClient::kConnecting; }));
        for (int frame = 0; frame < 60 && scheduler.hasTimer(watcher, &SocketModel::checkSocket); ++frame) {
            game.harness().step(1);
        }
        ASSERT_FALSE(scheduler.hasTimer(watcher, &SocketModel::checkSocket));
        ASSERT_EQ(client()->getConnectResult(), SocketClient::kConnected);
    }
    bool afterEntry() const { return GetParam().cut == kCards || GetParam().cut == kPushToken; }
    // Hands over the road's answers one at a time, cutting the link where
    // the row says, until the hub's transition began.
    void driveToTheHub()
    {
        const short before = forerunner(GetParam().cut);
        bool cut = before == 0;
        if (cut) cutTheLink();
        startTheRoad();
        eng::Notifications& centre = eng::Notifications::shared();
        for (int answer = 0; answer < 12; ++answer) {
            finishAReconnect();
            // After entry the cut leads through a re-login ("got0").
            if (centre.wasPosted("got2") && (!afterEntry() || centre.wasPosted("got0"))) break;
            // An answer queued means its request arrived; the road asks one
            // thing at a time, so once the forerunner arrived this is its answer.
            ASSERT_TRUE(eng::test::waitForQueuedFrames(*client(), 1));
            if (!cut && !game.requestsOf(before).empty()) {
                cutTheLink();
                cut = true;
            }
            ASSERT_TRUE(game.deliver());
        }
        ASSERT_TRUE(centre.wasPosted("got2"));
    }
    // The road's requests on one connection (the hub's own, such as the
    // friend list, may go out on the new connection as soon as it is up).
    std::vector<short> roadCommandsOn(int connection)
    {
        const std::vector<short> road{kLogin, kCreate, kEnter, kCards, kPushToken};
        std::vector<short> commands;
        for (const eng::test::ReceivedRequest& r : game.server().requests()) {
            const bool ofTheRoad = std::find(road.begin(), road.end(), r.command) != road.end();
            if (r.connection == connection && ofTheRoad) commands.push_back(r.command);
        }
        return commands;
    }

    GameSession game;
    eng::test::RoleRow role;
    BaseController* scene = nullptr;
};

TEST_P(RoadCut, EndsOnTheHubOrTheTimeOutAlert)
{
    const CutRow& row = GetParam();
    if (row.answerLost) {
        startTheRoad();
        auto arrived = [&] { return !game.requestsOf(row.cut).empty(); };
        while (!arrived()) {
            ASSERT_TRUE(eng::test::waitUntil([&] { return arrived() || client()->queuedResponses() > 0; }));
            if (!arrived()) ASSERT_TRUE(game.deliver());
        }
        cutTheLink();
        // Nothing comes: the overlay gives up 30 s after it went up.
        game.harness().advance(31.0);
        auto* alert = dynamic_cast<AlertBoxLayer*>(scene->childByTag(BaseController::kAlertTag));
        ASSERT_NE(alert, nullptr);
        // The shipped alert table's text of "alert_info_24".
        EXPECT_EQ(alert->infoText(), "The server did not answer in time.");
        EXPECT_TRUE(eng::Notifications::shared().wasPosted("timeout"));
        EXPECT_EQ(scene->childByTag(BaseController::kLoadingTag), nullptr);
        return;
    }

    driveToTheHub();
    ASSERT_TRUE(game.flushRequests());
    game.harness().advance(1.0);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    EXPECT_NE(dynamic_cast<MainGameController*>(eng::SceneRunner::shared().runningScene()), nullptr);
    EXPECT_TRUE(session->getIsStarted());
    EXPECT_EQ(session->getPlayer()->getCardList()->size(), 3u);

    // The swallowed request went out once, on the new connection; nothing
    // of the road was asked twice.
    std::vector<eng::test::ReceivedRequest> cut = game.requestsOf(row.cut);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.back().connection, 2);
    EXPECT_EQ(game.requestsOf(kCards).size(), 1u);
    EXPECT_EQ(game.requestsOf(kPushToken).size(), 1u);
    EXPECT_EQ(game.requestsOf(kCreate).size(), row.newRole ? 1u : 0u);
    const std::vector<short> second = roadCommandsOn(2);
    ASSERT_FALSE(second.empty());
    // The new connection is logged in before the road goes on: after
    // entry by the re-login (which enters again), before it by a re-login
    // of its own once the road had passed its login.
    std::vector<short> expected{kLogin};
    if (afterEntry()) expected.push_back(kEnter);
    if (row.cut != kLogin) expected.push_back(row.cut);
    ASSERT_GE(second.size(), expected.size());
    EXPECT_EQ(std::vector<short>(second.begin(), second.begin() + expected.size()), expected);
    EXPECT_EQ(eng::Notifications::shared().wasPosted("got0"), afterEntry());
    // The re-login carries the account the road logged in with.
    EXPECT_EQ(game.requestsOf(kLogin).back().body,
              GameSession::deviceLoginRequest(GameSession::kMac, GameSession::kServerId));
    // A new role is reported as created, once.
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("setExtRoleData"), row.newRole ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, RoadCut,
                         ::testing::Values(CutRow{"before_login", false, kLogin, false},
                                           CutRow{"login_answer_then_enter", false, kEnter, false},
                                           CutRow{"enter_answer_then_cards", false, kCards, false},
                                           CutRow{"cards_answer_then_push_token", false, kPushToken, false},
                                           CutRow{"before_create", true, kCreate, false},
                                           CutRow{"create_answer_then_enter", true, kEnter, false},
                                           CutRow{"new_role_enter_answer_then_cards", true, kCards, false},
                                           CutRow{"new_role_cards_answer_then_push_token", true, kPushToken, false},
                                           CutRow{"login_answer_lost", false, kLogin, true},
                                           CutRow{"create_answer_lost", true, kCreate, true},
                                           CutRow{"enter_answer_lost", false, kEnter, true},
                                           CutRow{"cards_answer_lost", false, kCards, true}),
                         eng::test::RowName());

}  // namespace
