// The create-player screen on a live connection to the fake game server:
// the create request with the suggested or chosen avatar, the random name
// request, and the answers (30 or 58) that lead to the enter request.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Login/CreatePlayerLayer.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/MainGameModel.h"
#include "models/User.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

// Runs the create-player layer over a real connection and compares the bodies that the server
// receives byte for byte. A test first settles how the server behaves, silent or with a prepared
// answer, then taps, then waits. waitForRequests serves tests that look at what was sent, and
// deliver those that look at what an answer caused. The user and scene are set up only once the
// connection stands.
class CreateOnline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.startServer());
        ASSERT_TRUE(game.connect());
        User* user = User::create();
        user->setUserId(eng::Text::create("u-1"));
        user->setRecommondPlayerName(eng::Text::create("Zhao Yun"));
        MainGameModel::sharedMainGameModel()->setUser(user);
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        screen = eng::LayoutReader().readAs<CreatePlayerLayer>("createPlayerLayer.ccbi");
        ASSERT_NE(screen, nullptr);
        scene->add(screen);
        game.harness().step(1);
    }
    // Takes both steps of creating a role: the create tap opens the confirmation and its OK sends
    // the request. A failed ASSERT here leaves just this helper and the test carries on, so the
    // wait that follows in the test fails too.
    void confirm()
    {
        ASSERT_TRUE(eng::test::fireSelector(screen, "onClickCreate"));
        auto* alert = dynamic_cast<AlertBoxLayer*>(scene->childByTag(BaseController::kAlertTag));
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(eng::test::fireSelector(alert, "onClickOK"));
    }

    eng::test::GameSession game;
    BaseController* scene = nullptr;
    CreatePlayerLayer* screen = nullptr;
};

TEST_F(CreateOnline, CreatingAtOnceSendsTheSuggestedNameWithAvatarOne)
{
    // Silence is set before the tap, so the create request stays unanswered and no enter request
    // follows it.
    game.server().setSilent(true);
    confirm();
    ASSERT_TRUE(game.waitForRequests(1));
    // Nothing was typed, so the box text is empty, yet the request carries the suggested name from
    // the user.
    EXPECT_EQ(game.requestsOf(30).at(0).body, std::string(Body().str("u-1").u8(1).str("Zhao Yun").u8(1)));
}

TEST_F(CreateOnline, TheSecondAvatarGoesInBothFields)
{
    game.server().setSilent(true);
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickAvatar2"));
    confirm();
    ASSERT_TRUE(game.waitForRequests(1));
    EXPECT_EQ(game.requestsOf(30).at(0).body, std::string(Body().str("u-1").u8(2).str("Zhao Yun").u8(2)));
}

TEST_F(CreateOnline, TheRandomNameRequestIsEmptyAndItsAnswerIsTheNameSent)
{
    // The answer is prepared before the tap, since the request may reach the server at once.
    game.server().answer(34, Body().str("Huang Zhong"));
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickRandom"));
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(game.requestsOf(34).at(0).body.empty());
    // The name answer has been handled by now, so silence affects just the create request.
    game.server().setSilent(true);
    confirm();
    // The count covers the whole session: the name request is the first and the create request the
    // second.
    ASSERT_TRUE(game.waitForRequests(2));
    EXPECT_EQ(game.requestsOf(30).at(0).body, std::string(Body().str("u-1").u8(1).str("Huang Zhong").u8(1)));
}

// Columns: the command the create answer comes under.
struct AnswerRow {
    std::string name;
    // The request is sent as 30 in both rows; what varies is the command the answer carries.
    short command;
};

class CreateAnswers : public CreateOnline, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(CreateAnswers, LeadToTheEnterRequest)
{
    eng::test::RoleRow role;
    // Differs from the user id "u-1", so the enter request below shows that the id was taken from
    // the answer.
    role.playerId = "p-new";
    game.server().answer(30, GetParam().command, eng::test::roleBaseRecord(role));
    confirm();
    ASSERT_TRUE(game.deliver());
    // The second request is the enter request, which the client sends by itself after the answer,
    // without another tap.
    ASSERT_TRUE(game.waitForRequests(2));
    EXPECT_EQ(game.requestsOf(3).at(0).body, std::string(Body().str("p-new")));
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsNewPlayer());
}

TEST_F(CreateOnline, ACreateAnswerCutInsideTheRoleEntersNothing)
{
    eng::test::RoleRow role;
    role.playerId = "p-new";
    const std::string whole = eng::test::roleBaseRecord(role);
    // Drops just the last byte, the smallest cut there is: a role that is nearly complete must
    // still be refused as a whole.
    game.server().answer(30, whole.substr(0, whole.size() - 1));
    confirm();
    ASSERT_TRUE(game.deliver());
    // The sentinel: a request sent and answered after the cut answer.
    game.server().answer(34, Body().str("Huang Zhong"));
    ASSERT_TRUE(eng::test::fireSelector(screen, "onClickRandom"));
    ASSERT_TRUE(game.deliver());
    // A request that should not be sent cannot be waited for. This full round trip gives a wrong
    // enter request time to show up before the next check looks for it.
    EXPECT_EQ(game.requestsOf(34).size(), 1u);
    EXPECT_TRUE(game.requestsOf(3).empty());
    EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsNewPlayer());
}

INSTANTIATE_TEST_SUITE_P(Commands, CreateAnswers,
                         ::testing::Values(AnswerRow{"create_answer", 30}, AnswerRow{"also_under_58", 58}),
                         eng::test::RowName());

}  // namespace
