// The Nanban view pushed over HTTP by the real development server on
// loopback: every logged-in session hears 2005, a connection without a
// login hears nothing, and a GET of the push path is not found.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "NanbanService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class NanbanOnLoopback : public ServerFixture {};

TEST_F(NanbanOnLoopback, TheViewIsPushedOverHttpToEveryLoggedInSession)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> signedIn = enterGame("02:00:00:00:00:b1", true);
    RawClient stranger(server->gamePort());
    ASSERT_TRUE(stranger.connected());

    httplib::Client http("127.0.0.1", server->httpPort());
    http.set_connection_timeout(5);
    httplib::Result posted = http.Post("/push/nanban-view");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    EXPECT_EQ(posted->body, "pushed 1\n");

    std::optional<WireFrame> push = signedIn->readFrame();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->command, 2005);
    EXPECT_EQ(push->body, std::string(Body().i32(1).i32(0).i32(0).i32(NanbanService::kResetPrice).i32(0).i32(0)));
    // The heartbeat's answer is the first thing the stranger hears: no push came before it.
    EXPECT_TRUE(stranger.sendFrame(0));
    std::optional<WireFrame> heard = stranger.readFrame();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->command, 0);
    httplib::Result got = http.Get("/push/nanban-view");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 404);
}

}  // namespace
}  // namespace devserver::test
