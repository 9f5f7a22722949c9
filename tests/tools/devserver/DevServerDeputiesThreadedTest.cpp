// The deputy commands against the real development server on loopback: the
// deputy view lists the role's five-star cards with their deputies, a
// choice of up to two other unlocked cards is taken (and taken from the
// card they served before), every other choice is refused and changes
// nothing, and a restart keeps what was taken.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientModels.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// A veteran role: c1 Liu Bei (five stars) and the militia c2, c3 in group
// 1, spare one-star cards c4 onwards in no group, and one more five-star
// card, c20.
class DeputiesOnLoopback : public ServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(startServer(veteran())); }

    DevServerConfig veteran() const
    {
        DevServerConfig c = config();
        c.veteran = true;
        return c;
    }

    std::unique_ptr<RawClient> enter(bool create)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(ask(*client, 2, deviceLogin("02:00:00:00:00:51"), 2));
        if (create) EXPECT_TRUE(ask(*client, 30, Body().str("u1").u8(1).str("Hero").u8(1), 30));
        EXPECT_TRUE(ask(*client, 3, Body().str("p1"), 180));
        return client;
    }

    static std::string view(RawClient& client)
    {
        std::optional<WireFrame> answer = ask(client, kCmdDeputyList, Body().str("p1"), kCmdDeputyList);
        return answer ? answer->body : std::string("<no answer>");
    }

    /// The view with c1 holding `deputies` and c20 none.
    static std::string viewWith(const std::vector<const char*>& deputies)
    {
        Body body;
        body.i16(2).str("c1").i16(static_cast<short>(deputies.size()));
        for (const char* id : deputies) body.str(id);
        return body.str("c20").i16(0).bytes();
    }

    static std::string choose(RawClient& client, const Body& choice)
    {
        std::optional<WireFrame> answer =
            ask(client, kCmdSetDeputies, Body().str("p1").raw(choice.bytes()).bytes(), kCmdSetDeputies);
        return answer ? answer->body : std::string("<no answer>");
    }
};

TEST_F(DeputiesOnLoopback, TwoUnlockedCardsAreTakenShownInTheViewAndKeptOverARestart)
{
    std::unique_ptr<RawClient> client = enter(true);
    EXPECT_EQ(view(*client), viewWith({}));
    EXPECT_EQ(choose(*client, Body().str("c1").i16(2).str("c5").str("c4")), Body().u8(1).bytes());
    EXPECT_EQ(view(*client), viewWith({"c5", "c4"}));

    client.reset();
    ASSERT_TRUE(startServer(veteran()));
    client = enter(false);
    EXPECT_EQ(view(*client), viewWith({"c5", "c4"}));

    // An empty choice is taken too: the hero holds no deputies any more.
    EXPECT_EQ(choose(*client, Body().str("c1").i16(0)), Body().u8(1).bytes());
    EXPECT_EQ(view(*client), viewWith({}));
}

struct RefusedRow {
    const char* name;
    Body choice;
};

class DeputyRefusals : public DeputiesOnLoopback, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(DeputyRefusals, AreAnsweredZeroAndChangeNothing)
{
    std::unique_ptr<RawClient> client = enter(true);
    ASSERT_EQ(choose(*client, Body().str("c1").i16(1).str("c6")), Body().u8(1).bytes());
    EXPECT_EQ(choose(*client, GetParam().choice), Body().u8(0).bytes());
    EXPECT_EQ(view(*client), viewWith({"c6"}));
}

INSTANTIATE_TEST_SUITE_P(Choices, DeputyRefusals,
                         ::testing::Values(RefusedRow{"threeCards",
                                                      Body().str("c1").i16(3).str("c4").str("c5").str("c7")},
                                           RefusedRow{"aLockedCard", Body().str("c1").i16(1).str("c2")},
                                           RefusedRow{"theHolderItself", Body().str("c1").i16(1).str("c1")},
                                           RefusedRow{"aCardNotOwned", Body().str("c1").i16(1).str("c99")},
                                           RefusedRow{"oneCardTwice", Body().str("c1").i16(2).str("c4").str("c4")},
                                           RefusedRow{"aHolderBelowFiveStars", Body().str("c4").i16(1).str("c5")},
                                           RefusedRow{"aHolderNotOwned", Body().str("c99").i16(1).str("c5")}),
                         eng::test::RowName());

TEST_F(DeputiesOnLoopback, AnUnreadableChoiceIsRefusedAsEveryCommandIs)
{
    std::unique_ptr<RawClient> client = enter(true);
    std::optional<WireFrame> answer =
        ask(*client, kCmdSetDeputies, Body().str("p1").str("c1").i16(2).str("c4").bytes(), 9000);
    EXPECT_TRUE(answer);
    EXPECT_EQ(view(*client), viewWith({}));
}

}  // namespace
}  // namespace devserver::test
