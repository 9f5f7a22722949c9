// Which dropped requests the road into the game keeps to send again, and
// when the kept one needs the new connection logged in first.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "models/RoadResume.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

// Columns: the dropped command; whether the game was entered, the hub
// reached, a road re-login sent before the drop; whether it is kept.
struct KeepRow {
    std::string name;
    short cmd;
    bool entered;
    bool hubReached;
    // Makes the test keep command 30 and mark a login as sent before the row's own command is
    // dropped.
    bool reloginOut;
    bool kept;
};

class RoadKeeps : public ::testing::TestWithParam<KeepRow> {
protected:
    eng::test::Harness h;
};

// At most one request is held. Each row drops a command, then takes what is held and checks that a
// second take finds nothing.
TEST_P(RoadKeeps, OnlyTheRoadsOwnRequestsBeforeTheHub)
{
    const KeepRow& row = GetParam();
    RoadResume road;
    if (row.reloginOut) {
        ASSERT_TRUE(road.keep(30, "create", false));
        road.loginSent();
    }
    // Once the hub is reached nothing more is kept, not even command 100, which is accepted before
    // it.
    if (row.hubReached) road.finish();
    EXPECT_EQ(road.keep(row.cmd, "body", row.entered), row.kept);
    std::optional<RoadResume::Request> taken = road.take();
    // A refused command must leave the earlier one in place, so with a re-login out there is
    // something to take either way.
    ASSERT_EQ(taken.has_value(), row.kept || row.reloginOut);
    if (row.kept) {
        EXPECT_EQ(taken->cmd, row.cmd);
        EXPECT_EQ(taken->body, "body");
    } else if (row.reloginOut) {
        EXPECT_EQ(taken->cmd, 30);
    }
    EXPECT_FALSE(road.take().has_value());
}

// Being entered changes the answer: 2 and 3 are kept before the entry but refused after it. While
// a re-login is out, its own command 2 must not push out the held 30, but the later step 3 may.
INSTANTIATE_TEST_SUITE_P(Drops, RoadKeeps,
                         ::testing::Values(KeepRow{"login", 2, false, false, false, true},
                                           KeepRow{"create", 30, false, false, false, true},
                                           KeepRow{"enter", 3, false, false, false, true},
                                           KeepRow{"cards", 100, true, false, false, true},
                                           KeepRow{"push_token", 1500, true, false, false, true},
                                           KeepRow{"login_after_entry_is_the_relogins", 2, true, false, false, false},
                                           KeepRow{"enter_after_entry_is_the_relogins", 3, true, false, false, false},
                                           KeepRow{"heartbeat", 0, false, false, false, false},
                                           KeepRow{"random_name", 34, false, false, false, false},
                                           KeepRow{"card_groups", 106, false, false, false, false},
                                           KeepRow{"cards_after_the_hub", 100, true, true, false, false},
                                           KeepRow{"relogin_does_not_replace_the_step", 2, false, false, true, false},
                                           KeepRow{"a_later_step_replaces_it", 3, false, false, true, true}),
                         eng::test::RowName());

// Follows one road through login, enter, re-login and resend, checking both flags at each step.
TEST(RoadResume, AKeptStepPastTheLoginNeedsALoginAndItsAnswerIsTakenOnce)
{
    eng::test::Harness h;
    RoadResume road;
    EXPECT_FALSE(road.needsLogin());
    ASSERT_TRUE(road.keep(2, "login", false));
    EXPECT_FALSE(road.needsLogin());
    // Replaces the held login. Command 3 needs a logged-in connection, whereas a held command 2 is
    // itself the login.
    ASSERT_TRUE(road.keep(3, "enter", false));
    EXPECT_TRUE(road.needsLogin());
    // No login has been sent by the road yet, so an answer arriving now is not the road's to
    // consume.
    EXPECT_FALSE(road.takeLogin());
    road.loginSent();
    EXPECT_TRUE(road.takeLogin());
    EXPECT_FALSE(road.takeLogin());
    // Taking the request also ends the need for a login.
    ASSERT_TRUE(road.take().has_value());
    EXPECT_FALSE(road.needsLogin());
}

}  // namespace
