// The tournament against the real development server on loopback: the view
// pushed over HTTP to every logged-in session (650, which the client's
// record reader takes whole; a connection without a login hears nothing, a
// GET of the push path is not found), and a team's road from its making to
// the knockout read by the client's own tournament model.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "ClientModels.h"
#include "FiveService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/Text.h"
#include "models/Five/FiveBattleInfo.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class FiveOnLoopback : public ServerFixture {};

TEST_F(FiveOnLoopback, TheViewIsPushedOverHttpToEveryLoggedInSession)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> signedIn = enterGame("02:00:00:00:00:c1", true);
    RawClient stranger(server->gamePort());
    ASSERT_TRUE(stranger.connected());

    httplib::Client http("127.0.0.1", server->httpPort());
    http.set_connection_timeout(5);
    httplib::Result posted = http.Post("/push/five-view");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    EXPECT_EQ(posted->body, "pushed 1\n");

    std::optional<WireFrame> push = signedIn->readFrame();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->command, 650);
    eng::Text* body = eng::Text::create();
    body->assign(push->body);
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(*body, count));
    ASSERT_EQ(count, FiveService::kFeatured);
    for (int k = 1; k <= count; ++k) {
        eng::Ref<Fives> player(Fives::create());
        ASSERT_TRUE(player->initWithData(body));
        EXPECT_EQ(TextValue::of(player->getRoleID()), "five-" + std::to_string(k));
        EXPECT_EQ(player->getCnt(), FiveService::kFeaturedCounter);
        EXPECT_EQ(player->getTimeToWorship(), 0);
    }
    // Gains to collect, no daily worship waited for, three left, not signed
    // up, no charm yet, the sign-up phase.
    const std::string tail = Body()
                                 .i32(RoleFive::kStartGains)
                                 .i32(0)
                                 .i32(RoleFive::kDailyWorships)
                                 .u8(0)
                                 .i32(0)
                                 .i32(0)
                                 .i32(FiveService::kSignUpPhase);
    ASSERT_EQ(body->size(), tail.size());
    EXPECT_EQ(push->body.substr(push->body.size() - tail.size()), tail);

    // The heartbeat's answer is the first thing the stranger hears: no push came before it.
    EXPECT_TRUE(stranger.sendFrame(0));
    std::optional<WireFrame> heard = stranger.readFrame();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->command, 0);
    httplib::Result got = http.Get("/push/five-view");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 404);
}

class FiveModelOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startServer());
        client = std::make_unique<RawClient>(server->gamePort());
        ASSERT_TRUE(client->connected());
        ASSERT_TRUE(ask(*client, 2, deviceLogin("02:00:00:00:00:c2"), 2));
        ASSERT_TRUE(ask(*client, 30, Body().str("u1").u8(1).str("Hero").u8(1), 30));
        ASSERT_TRUE(ask(*client, 3, Body().str("p1"), 180));
        ASSERT_TRUE(ask(*client, kCmdCardList, Body().str("p1"), kCmdCardList));
        model = FiveMonsterModel::sharedFiveMonsterModel();
    }

    eng::test::GameSession game;
    std::unique_ptr<RawClient> client;
    FiveMonsterModel* model = nullptr;
};

TEST_F(FiveModelOnLoopback, TheClientsModelFollowsATeamFromItsMakingToTheKnockout)
{
    ASSERT_TRUE(ask(*client, kCmdFiveView, Body().str("p1"), kCmdFiveView));
    EXPECT_EQ(model->getFives()->size(), 5u);
    EXPECT_EQ(model->getXyCost(), RoleFive::kStartGains);
    EXPECT_EQ(model->getFiveMatchStatus(), FiveService::kSignUpPhase);
    ASSERT_TRUE(ask(*client, kCmdFiveTeamList, Body().str("p1").i32(0).i32(60), kCmdFiveTeamList));
    EXPECT_EQ(model->getMaxTeamCnt(), FiveService::kServerTeams);

    ASSERT_TRUE(ask(*client, kCmdFiveCreateTeam, Body().str("p1").str("Tigers").str("t1"), kCmdFiveCreateTeam));
    ASSERT_TRUE(ask(*client, kCmdFiveApplyView, Body().str("p1"), kCmdFiveApplyView));
    ASSERT_EQ(model->getTeamMate()->size(), 1u);
    EXPECT_EQ(TextValue::of(model->getLeaderId()), "p1");
    EXPECT_EQ(TextValue::of(model->getTeamKey()), "t1");
    EXPECT_EQ(model->getMyCards()->size(), 3u) << "the line-up is the current card group";
    const int team = model->getTeamID();
    ASSERT_NE(team, 0);

    ASSERT_TRUE(ask(*client, kCmdFiveSignUp, Body().str("p1").i32(team), kCmdFiveTeamApply));
    EXPECT_TRUE(model->getHasSignUp());
    ASSERT_TRUE(ask(*client, kCmdFiveCurrentRound, Body().str("p1"), kCmdFiveRound1));
    EXPECT_EQ(model->getTeamRank(), 4);
    EXPECT_EQ(model->getRoundList()->size(), 1u);
    ASSERT_TRUE(ask(*client, kCmdFiveCurrentRound, Body().str("p1"), kCmdFiveRound2));
    ASSERT_EQ(model->getRound2TeamList()->size(), static_cast<std::size_t>(FiveService::kRound2Teams));
    ASSERT_TRUE(ask(*client, kCmdFiveCurrentRound, Body().str("p1"), kCmdFiveRound3));
    eng::List* matches = model->getRound3eamList();
    ASSERT_EQ(matches->size(), static_cast<std::size_t>(FiveService::kRound3Matches));
    // The team lost its second match, so the model marks it in its first too.
    EXPECT_TRUE(matches->at<FiveBattleInfo>(0)->getIsAttLose());
    EXPECT_TRUE(matches->at<FiveBattleInfo>(8)->getIsAttLose());
    EXPECT_FALSE(matches->at<FiveBattleInfo>(14)->getIsAttLose());

    ASSERT_TRUE(ask(*client, kCmdFiveShopList, Body().str("p1"), kCmdFiveShopList));
    EXPECT_EQ(model->getShopList()->size(), 4u);
}

}  // namespace
}  // namespace devserver::test
