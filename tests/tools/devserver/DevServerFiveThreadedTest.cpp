// The tournament view pushed over HTTP by the real development server on
// loopback: every logged-in session hears 650, which the client's record
// reader takes whole, a connection without a login hears nothing, and a
// GET of the push path is not found.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "FiveService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/Text.h"
#include "models/Five/Fives.h"
#include "support/game/Body.h"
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

}  // namespace
}  // namespace devserver::test
