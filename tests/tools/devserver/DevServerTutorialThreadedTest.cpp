// The guided tour's first campaign fights against the real development
// server on loopback: a role in the tour finds the opponents of levels 101
// to 103 standing through the two turns the tour stops at, loses no hit
// points to them and still wins the fight; roles outside the tour fight the
// usual opponent.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "TutorialDraw.h"
#include "TutorialFights.h"
#include "engine/core/Text.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class TutorialOnLoopback : public ServerFixture {
protected:
    /// The frames answering `command` up to the heartbeat sent after it, so
    /// that nothing late goes unseen.
    static std::vector<WireFrame> ask(RawClient& client, short command, const Body& body)
    {
        client.sendFrame(command, body);
        client.sendFrame(0);
        std::vector<WireFrame> frames;
        while (std::optional<WireFrame> frame = client.readFrame()) {
            if (frame->command == 0) break;
            frames.push_back(*frame);
        }
        return frames;
    }

    /// A new role that has started the battle of level 101 as "b1", then
    /// saved tour step `step` (none when 0), as the tour does.
    std::unique_ptr<RawClient> fightFirstLevel(int step)
    {
        std::unique_ptr<RawClient> client = enterGame("mac-a", true);
        EXPECT_EQ(commands(ask(*client, 232, Body().str("p1").i32(101).str(""))), (std::vector<short>{232, 500}));
        if (step != 0) EXPECT_EQ(commands(ask(*client, 39, Body().str("p1").i32(step))), std::vector<short>{39});
        return client;
    }

    /// A turn of battle "b1" placing the whole group.
    static Body wholeGroup() { return Body().str("p1").str("b1").i16(3).str("c1").str("c2").str("c3"); }
};

TEST_F(TutorialOnLoopback, InTheTourTheFirstLevelStandsThroughTwoTurnsThenFalls)
{
    ASSERT_TRUE(startServer(config()));
    std::unique_ptr<RawClient> client = fightFirstLevel(14);
    for (int turn = 1; turn <= TutorialFights::kHoldOutTurns; ++turn) {
        EXPECT_EQ(commands(ask(*client, 501, wholeGroup())), std::vector<short>{501}) << "turn " << turn;
        // Still open: a resume is answered, not refused.
        EXPECT_EQ(commands(ask(*client, 504, Body().str("p1").str("b1"))), std::vector<short>{504}) << "turn " << turn;
    }
    const std::vector<WireFrame> rest = ask(*client, 506, Body().str("p1").str("b1"));
    ASSERT_FALSE(rest.empty());
    ASSERT_EQ(rest.back().command, 234) << "the fight is won and the level passed";
    EXPECT_EQ(rest.back().body, std::string(Body().u8(1).i32(101)));
}

TEST_F(TutorialOnLoopback, InTheTourTurnsWithoutCardsLoseNothingAndTheFightIsStillWon)
{
    ASSERT_TRUE(startServer(config()));
    std::unique_ptr<RawClient> client = fightFirstLevel(14);
    for (int turn = 1; turn <= 4; ++turn) {
        EXPECT_EQ(commands(ask(*client, 501, Body().str("p1").str("b1").i16(0))), std::vector<short>{501})
            << "turn " << turn;
    }
    const std::vector<WireFrame> rest = ask(*client, 506, Body().str("p1").str("b1"));
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back().command, 234) << "the fight is won and the level passed";
}

TEST_F(TutorialOnLoopback, ARoleThatSavedNoStepFightsTheUsualOpponent)
{
    ASSERT_TRUE(startServer(config()));
    std::unique_ptr<RawClient> client = fightFirstLevel(0);
    EXPECT_EQ(commands(ask(*client, 501, wholeGroup())), (std::vector<short>{501, 9003, 234}));
}

TEST_F(TutorialOnLoopback, TheTourPurchaseGrantsTheTourCardsFreeAndOnlyAtItsStep)
{
    ASSERT_TRUE(startServer(config()));
    std::unique_ptr<RawClient> client = enterGame("mac-a", true);
    // Before the tour's shop step the purchase is not served.
    EXPECT_EQ(commands(ask(*client, 39, Body().str("p1").i32(TutorialDraw::kDrawStep - 1))), std::vector<short>{39});
    EXPECT_EQ(commands(ask(*client, 290, Body().str("p1").i32(4))), std::vector<short>{9000});

    EXPECT_EQ(commands(ask(*client, 39, Body().str("p1").i32(TutorialDraw::kDrawStep))), std::vector<short>{39});
    const std::vector<WireFrame> draw = ask(*client, 290, Body().str("p1").i32(4));
    ASSERT_EQ(commands(draw), (std::vector<short>{290, 9002}));
    EXPECT_EQ(draw[0].body, std::string(Body().u8(1).i32(0).u8(0).i32(1).i32(0).u8(0)));
    eng::Ref<eng::Text> held(eng::Text::create(draw[1].body));
    eng::Text& rewards = *held;
    short count = 0;
    ASSERT_TRUE(ParseUtil::readShort(rewards, count));
    ASSERT_EQ(static_cast<std::size_t>(count), TutorialDraw::cards().size());
    unsigned char type = 0;
    int cardId = 0;
    ASSERT_TRUE(ParseUtil::readByte(rewards, type) && ParseUtil::readInt(rewards, cardId));
    EXPECT_EQ(type, 4) << "a card reward";
    EXPECT_EQ(cardId, TutorialDraw::cards().front());

    // The cards are the role's from then on: the card list holds them.
    const std::vector<WireFrame> list = ask(*client, 100, Body().str("p1"));
    ASSERT_EQ(commands(list), std::vector<short>{100});
    EXPECT_NE(list[0].body.find(std::string(Body().i32(1019))), std::string::npos);

    // Past the shop step it is not served again.
    EXPECT_EQ(commands(ask(*client, 39, Body().str("p1").i32(TutorialDraw::kDrawStep + 4))), std::vector<short>{39});
    EXPECT_EQ(commands(ask(*client, 290, Body().str("p1").i32(4))), std::vector<short>{9000});
}

// Columns: name, the saved guide step, the level fought, the turns held.
struct HoldOutRow {
    const char* name;
    int guideStep;
    int levelId;
    int turns;
};

class TutorialHoldOut : public ::testing::TestWithParam<HoldOutRow> {};

TEST_P(TutorialHoldOut, HoldsOutOnlyOnTheTourLevelsOfARoleInTheTour)
{
    const HoldOutRow& row = GetParam();
    EXPECT_EQ(TutorialFights::holdOutThrough(row.guideStep, row.levelId), row.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialHoldOut,
    ::testing::Values(HoldOutRow{"FirstLevelInTheTour", 14, 101, TutorialFights::kHoldOutTurns},
                      HoldOutRow{"LastTourLevelAtTheLastStep", 97, 103, TutorialFights::kHoldOutTurns},
                      HoldOutRow{"NoStepSaved", 0, 101, 0},
                      HoldOutRow{"Veteran", GameService::kVeteranGuideStep, 102, 0},
                      HoldOutRow{"LevelBeforeTheTour", 14, 100, 0}, HoldOutRow{"LevelAfterTheTour", 14, 104, 0}),
    eng::test::RowName{});

}  // namespace
}  // namespace devserver::test
