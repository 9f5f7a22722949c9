// The client program as the README's command runs it: against the
// development server's program on free loopback ports, the bot on the
// stepped clock; and the ways it fails, each with a message, a non-zero
// status and within its bound.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "support/ChildProcess.h"
#include "support/HttpServer.h"
#include "support/LoopbackPorts.h"
#include "support/TempDir.h"

#ifndef TK_TOOL_BINARY
#error "TK_TOOL_BINARY must name the tkclient program"
#endif
#ifndef TK_DEVSERVER_BINARY
#error "TK_DEVSERVER_BINARY must name the devserver program"
#endif

namespace tkclient {
namespace {

using eng::test::ChildProcess;
using Clock = std::chrono::steady_clock;

/// One finished run of the client.
struct Outcome {
    // An empty value compares unequal to any number, so a check such as `ASSERT_EQ(status, 0)`
    // also fails for a run that gave no exit status.
    std::optional<int> status;
    std::string trace;
    // The content of client.err once the run is over; a file that cannot be read counts as empty
    // text.
    std::string errors;
};

// Runs the real client as a child process and judges it by its exit status, its trace and its
// error text. One temporary folder per test holds the client's home, the server's state and both
// error files, so two client runs in one test are the same device, and a server started again
// carries on from the state the last one left. A test calls startServer() first, since the client
// needs the address it returns, then client() as often as it likes, and searches the trace with
// has(), inOrder() or lineOf().
class ClientProgram : public ::testing::Test {
protected:
    // Runs after a failed ASSERT in the test body too, so a server still held is asked to stop and
    // its exit status becomes part of the test: anything but 0 after SIGTERM fails it. A null
    // pointer means that no server is left to stop.
    void TearDown() override
    {
        if (server) {
            server->signal(SIGTERM);
            EXPECT_EQ(server->exitStatus(), 0);
        }
    }

    /// Starts the development server with its state in the test's folder;
    /// the update host it serves.
    std::string startServer(std::vector<std::string> options = {})
    {
        // The state option goes in front of the caller's: {"--veteran"} becomes --state, the path,
        // --veteran. The path is the same at each call, which is what lets a test stop the server,
        // edit the file and start again on it.
        options.insert(options.begin(), {"--state", dir.file("state.json")});
        // The new process is created before the assignment drops the one held until then. A test
        // that starts a second server on the same state file therefore has to end the first one
        // beforehand, or both would have the file for a moment.
        server = std::make_unique<ChildProcess>(TK_DEVSERVER_BINARY, std::move(options), dir.file("server.err"));
        // Waiting for this line does two things: it holds the test back until the server says it
        // is ready, and it brings the address, which the test has no other way to learn.
        std::optional<std::string> ready = server->line();
        std::smatch match;
        // The whole line has to match, not a part of it. Group 1 is the fixed text "http=" and
        // group 2 the address: "devserver ready game=A http=B" gives B. The match keeps iterators
        // into `*ready`, so the string must stay alive and unchanged until the address is copied
        // out at the end.
        if (!ready || !std::regex_match(*ready, match, std::regex("devserver ready game=\\S+ (http=)(\\S+)"))) {
            // A function that returns a value cannot use the ASSERT macros, so the failure is
            // recorded here and the caller still gets a well-formed address. The test goes on and
            // is reported as failed whatever the client then does.
            ADD_FAILURE() << "no ready line: " << ready.value_or("(nothing)");
            return "http://127.0.0.1:1/";
        }
        return match[2].str();
    }

    /// Runs the client with `args` after the test's home folder and the
    /// stepped clock, and waits (at most `bound`) for it to end.
    Outcome client(std::vector<std::string> args, std::chrono::seconds bound = std::chrono::seconds(120))
    {
        // Every run in a test gets the same home folder, so what the client keeps there, such as
        // its device, carries over from one call to the next. A call with {"--bot"} runs the
        // program with --stepped, --home, the folder, --bot.
        args.insert(args.begin(), {"--stepped", "--home", dir.file("home")});
        ChildProcess program(TK_TOOL_BINARY, args, dir.file("client.err"));
        Outcome outcome;
        // The wait comes before both reads: the trace and the error file are complete only once
        // the program has ended.
        outcome.status = program.exitStatus(bound);
        outcome.trace = program.output();
        outcome.errors = eng::fs::readFile(dir.file("client.err")).value_or("");
        return outcome;
    }

    // A plain search, not a pattern, so brackets in a step stand for themselves. The opening
    // bracket after a command number also closes the number: "send   3 (" does not match a line
    // with "send   30 (".
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    /// Each of `steps` comes in `trace` in this order (each after the one
    /// before it); a failure names the first missing one.
    static ::testing::AssertionResult inOrder(const std::string& trace, std::initializer_list<const char*> steps)
    {
        // The position from which the next step is searched; it only moves forward, so a text that
        // occurs solely before the last match counts as missing.
        std::size_t at = 0;
        for (const char* step : steps) {
            const std::size_t found = trace.find(step, at);
            if (found == std::string::npos) return ::testing::AssertionFailure() << step << "\n" << trace;
            // The search goes on from the start of the match, not from its end, so that two steps
            // can be parts of one line, as `bot    level 101 "` and `": 0 stars` are. It follows
            // that a repeated step asks for a second occurrence only when a different step stands
            // between the two: in the cards test the "saved after the drag" line moves the
            // position past the first "send   103 (".
            at = found;
        }
        return ::testing::AssertionSuccess();
    }
    /// The text of the trace line of `kind` starting with `start`.
    static std::string lineOf(const std::string& trace, const std::string& kind, const std::string& start)
    {
        std::smatch match;
        // `kind` and `start` go into the pattern as they are, so a bracket or a dot in them would
        // act as regular expression syntax. The blanks after the kind may be any number from one
        // up, and the group takes the rest up to the line's end: with the start "turn 1: laid down
        // " the result begins with the first card's name.
        const std::regex pattern("\\] " + kind + " +" + start + "([^\\n]*)");
        // The first matching line wins. No match gives an empty string, which callers have to tell
        // apart before they compare results.
        return std::regex_search(trace, match, pattern) ? match[1].str() : std::string();
    }

    // Declared before `server` and so destroyed after it: the folder outlives the process that
    // keeps its state file there.
    eng::test::TempDir dir;
    std::unique_ptr<ChildProcess> server;
};

// Two runs against one server and one home folder. The first has to create the role; the second
// has to find it again, go through a pause and log out.
TEST_F(ClientProgram, ANewAccountMakesItsRoleThenTheSameAccountGoesStraightToTheHub)
{
    const std::string host = startServer();

    // The client's own time-out of 100 s is shorter than the 120 s that client() waits by default,
    // so a stuck run gives up by itself and leaves a message instead of being cut off by the test.
    Outcome first = client({"--bot", "--update-host", host, "--timeout", "100"});
    ASSERT_EQ(first.status, 0) << first.errors << first.trace;
    EXPECT_EQ(first.errors, "");
    for (const char* step : {"scene  MainMenuController\n",
                             "net    connected to DevServer at 127.0.0.1:",
                             "bot    tap (160,300): start",
                             "scene  LoginController\n",
                             "send   2 (",
                             "recv   2 (",
                             "scene  CreatePlayerController\n",
                             "screen + MovieLayer\n",
                             "screen + CreatePlayerLayer\n",
                             "send   34 (0 bytes)",
                             "alert  \"",
                             "send   30 (",
                             "send   3 (",
                             "recv   100 (",
                             "wait   shows for cmd30",
                             "wait   ends",
                             "scene  MainGameController\n",
                             "screen + HomeLayer\n",
                             "screen + GuideLayer\n",
                             "sum    goal reached\n",
                             "sum    unanswered: none\n",
                             "done   the bot reached the hub\n"}) {
        // Presence only: each step is searched from the start of the trace, so the order of the
        // list is not checked. EXPECT lets the loop finish, so one run reports all the steps that
        // are missing.
        EXPECT_TRUE(has(first.trace, step)) << step << "\n" << first.trace;
    }
    // A new player ends on the hub with the tutorial's first step over it.
    const std::string role = lineOf(first.trace, "bot", "on the hub: role ");
    // This must stop the test: lineOf() gives an empty string for a missing line, and if both runs
    // lacked it, the comparison of the two roles below would hold between two empty strings.
    ASSERT_NE(role, "") << first.trace;
    EXPECT_TRUE(has(role, "; the tutorial is up over it (step 1)")) << role;

    // The same device (kept in the home folder) on the same server state;
    // the tutorial still covers the hub, so the logout is the channel's.
    Outcome second = client({"--bot", "--update-host", host, "--pause", "1", "--logout", "--hex", "--timeout", "100"});
    ASSERT_EQ(second.status, 0) << second.errors << second.trace;
    // The first run went through this scene and sent command 30 on its way to a role. Neither may
    // come back now, or the account was not recognised and a second role was made.
    EXPECT_FALSE(has(second.trace, "CreatePlayerController")) << second.trace;
    EXPECT_FALSE(has(second.trace, "send   30 (")) << second.trace;
    // The whole rest of the line must be equal, not the name alone, so the tutorial's step after
    // the role is compared too.
    EXPECT_EQ(lineOf(second.trace, "bot", "on the hub: role "), role);
    for (const char* step :
         {"bot    to the background for 1 s", "bot    back to the foreground: the session goes on",
          "bot    on the hub again", "bot    the tutorial covers the hub: the channel account logs out",
          "bot    logged out: cycle 1 of 1 done", "scene  none (the engine has ended)",
          "done   the bot ended its cycles\n"}) {
        EXPECT_TRUE(has(second.trace, step)) << step << "\n" << second.trace;
    }
    // The settings list stays closed here because the tutorial is over the hub; the test below
    // takes the other way out, through that list.
    EXPECT_FALSE(has(second.trace, "screen + ConfigLayer")) << second.trace;
    // The bodies are there in hex.
    EXPECT_TRUE(std::regex_search(second.trace, std::regex("recv   2 \\([0-9]+ bytes\\) 01000000[0-9a-f]+\n")))
        << second.trace;
}

// Works in three stages: one run makes a role, the test rewrites the tutorial step in the stopped
// server's state file, and a second run plays two cycles with that role against a new server.
TEST_F(ClientProgram, ARolePastTheTutorialLogsOutThroughTheSettingsListEachCycle)
{
    Outcome made = client({"--bot", "--update-host", startServer(), "--timeout", "100"});
    ASSERT_EQ(made.status, 0) << made.errors << made.trace;
    // The role as it is once the tour is done: the server's file is its
    // record of the step saved last.
    server->signal(SIGTERM);
    // The file is read and rewritten only after the process has ended, so no late save by the
    // server can mix with the edit.
    ASSERT_EQ(server->exitStatus(), 0);
    // Drops the ended process at once. If one of the checks below fails, TearDown() then finds no
    // server and does not signal a process that is already gone.
    server.reset();
    std::optional<std::string> state = eng::fs::readFile(dir.file("state.json"));
    ASSERT_TRUE(state.has_value());
    std::smatch step;
    // The word boundary makes the 0 the whole number, so a step such as 05 would not match. The
    // check also makes sure that the role really starts at 0; without a match there would be no
    // position to edit.
    ASSERT_TRUE(std::regex_search(*state, step, std::regex("\"guideStep\"\\s*:\\s*(0)\\b"))) << *state;
    // Only the digit in group 1 is replaced: `"guideStep": 0` becomes `"guideStep": 98`. The text
    // grows by one character, which invalidates the iterators the match holds, so the position is
    // taken before the change and the match is not used after it.
    state->replace(static_cast<std::size_t>(step.position(1)), 1, "98");
    // Has to be on disk before the next server starts, since that server is given the same path.
    ASSERT_TRUE(eng::fs::writeFileAtomic(dir.file("state.json"), *state));

    Outcome played = client({"--bot", "--update-host", startServer(), "--cycles", "2", "--timeout", "100"});
    ASSERT_EQ(played.status, 0) << played.errors << played.trace;
    EXPECT_FALSE(has(played.trace, "screen + GuideLayer")) << played.trace;
    EXPECT_FALSE(has(played.trace, "the tutorial")) << played.trace;
    // The vertical position of the logout tap is left open by splitting its text in two: "bot
    // tap (160," and "): logout" are looked up separately.
    for (const char* step : {"bot    tap (300,450): settings", "screen + ConfigLayer", "bot    tap (160,", "): logout",
                             "bot    tap (95,190): OK", "bot    logged out: cycle 1 of 2 done",
                             "bot    logged out: cycle 2 of 2 done", "done   the bot ended its cycles\n"}) {
        EXPECT_TRUE(has(played.trace, step)) << step << "\n" << played.trace;
    }
    // Each cycle logs in once and enters the game once.
    const std::regex enter("send   3 \\(");
    // The distance from the first match to the default-made end iterator is the number of matches.
    // Two cycles must give exactly 2: a third would be a needless entry, and a single one would
    // mean that the second cycle never entered the game.
    EXPECT_EQ(
        std::distance(std::sregex_iterator(played.trace.begin(), played.trace.end(), enter), std::sregex_iterator()), 2)
        << played.trace;
}

TEST_F(ClientProgram, ANewRoleOfAVeteranServerComesToTheHubWithoutTheTutorial)
{
    Outcome made = client({"--bot", "--update-host", startServer({"--veteran"}), "--timeout", "100"});
    ASSERT_EQ(made.status, 0) << made.errors << made.trace;
    // Shows that the role is new. Without this check, the missing tutorial could as well come from
    // an older role that was already past it.
    EXPECT_TRUE(has(made.trace, "scene  CreatePlayerController")) << made.trace;
    EXPECT_TRUE(has(made.trace, "done   the bot reached the hub")) << made.trace;
    EXPECT_FALSE(has(made.trace, "screen + GuideLayer")) << made.trace;
    EXPECT_FALSE(has(made.trace, "the tutorial")) << made.trace;
}

TEST_F(ClientProgram, AnHourInTheBackgroundEndsTheSessionByTheReturnRule)
{
    // A fixed zone: an hour away then always reads as another hour. The
    // default bound of 900 s of the client's own time leaves the time
    // away out.
    ASSERT_EQ(setenv("TZ", "UTC0", 1), 0);
    // The server is started inside this argument list, after the zone is set, as the client is.
    // The wait of 240 s stays above the client's own 200 s, so that a stuck client can still
    // report why it gave up.
    Outcome outcome = client({"--bot", "--update-host", startServer(), "--pause", "3600", "--timeout", "200"},
                             std::chrono::seconds(240));
    // Comes before the status check on purpose: a failed ASSERT leaves the function, and the zone
    // would then stay set for the tests that run later in this process.
    unsetenv("TZ");
    ASSERT_EQ(outcome.status, 0) << outcome.errors << outcome.trace;
    for (const char* step :
         {"bot    to the background for 3600 s", "bot    back to the foreground: another hour, the session ends",
          "bot    logged out by the return rule: cycle 1 of 1 done", "done   the bot ended its cycles\n"}) {
        EXPECT_TRUE(has(outcome.trace, step)) << step << "\n" << outcome.trace;
    }
    // The rule, not the bot, logged out: no logout of its own.
    EXPECT_FALSE(has(outcome.trace, "channel account logs out")) << outcome.trace;
    EXPECT_FALSE(has(outcome.trace, "on the hub again")) << outcome.trace;
    // The title screen also appears at the start of a run, so the scene has to be looked for after
    // the return. If the return line is missing, the search starts at npos, finds nothing, and the
    // check still fails.
    const std::size_t back = outcome.trace.find("back to the foreground");
    EXPECT_NE(outcome.trace.find("scene  MainMenuController\n", back), std::string::npos) << outcome.trace;
}

TEST_F(ClientProgram, TheBattleGoalFightsTheFightOnEntryToTheRewardPageByHandThenAutomatically)
{
    // One server for both runs, so the second, automatic one meets the same role and again a fight
    // on entry.
    const std::string host = startServer({"--veteran", "--fight-on-entry", "101"});
    Outcome byHand = client({"--bot", "--goal", "battle", "--update-host", host, "--timeout", "100"});
    ASSERT_EQ(byHand.status, 0) << byHand.errors << byHand.trace;
    EXPECT_EQ(byHand.errors, "");
    // In the order a player meets them.
    ASSERT_TRUE(inOrder(byHand.trace,
                        {"recv   504 (", "scene  BattleController\n", "bot    in the fight on entry\n",
                         "bot    tap (160,240): the talk", "): battle speed (now 2)", "bot    the battle: speed 3",
                         "): hand card Militia", "): turn over", "send   501 (18 bytes)", "bot    turn 1: laid down ",
                         "bot    the result: won after 1 turn\n", "scene  MainGameController\n",
                         "bot    the result led to MainGameController, page BattleRewardLayer",
                         "done   the bot fought the battle to its result (won after 1 turn)"}));
    const std::string turn = lineOf(byHand.trace, "bot", "turn 1: laid down ");
    // Anchored at both ends, so the whole report of the turn is fixed except the second words of
    // the two card names and the own hit points. Nothing stood against the two cards and the
    // opponent ends on 0, which fits the win after one turn.
    EXPECT_TRUE(std::regex_search(turn, std::regex("^Militia \\w+, Militia \\w+ against none; hit points own [0-9]+, "
                                                   "opponent 0; skills none; deaths none$")))
        << turn;
    // No tutorial, no hub on the way in: the fight took over.
    EXPECT_FALSE(has(byHand.trace, "screen + GuideLayer")) << byHand.trace;

    // The same role again, in automatic play: no card is tapped.
    Outcome automatic =
        client({"--bot", "--goal", "battle", "--auto-battle", "--update-host", host, "--timeout", "100"});
    ASSERT_EQ(automatic.status, 0) << automatic.errors << automatic.trace;
    // A veteran is past the level of speed 3, so the tap goes from 3 back to 1.
    for (const char* step : {"bot    in the fight on entry (automatic play)", "): battle speed (now 3)",
                             "bot    the battle: speed 1, automatic play", "): automatic play\n",
                             "send   501 (18 bytes)", "bot    the result: won after 1 turn\n",
                             "done   the bot fought the battle to its result (won after 1 turn)"}) {
        EXPECT_TRUE(has(automatic.trace, step)) << step << "\n" << automatic.trace;
    }
    // The list above asks for the same 18-byte command 501 and the same result as the fight by
    // hand. With no card and no end of turn tapped, the turn can only have been played by the
    // automatic mode.
    EXPECT_FALSE(has(automatic.trace, "): hand card")) << automatic.trace;
    EXPECT_FALSE(has(automatic.trace, "): turn over")) << automatic.trace;
}

// The level's stars are read twice, before the fight and back on the list, and must go from 0 to
// 1. The fight itself is asked for with command 232, and the battle scene comes after a frame of
// command 500.
TEST_F(ClientProgram, TheLevelGoalPlaysTheFirstLevelFromTheHubBackToTheLevelListWithItsNewStar)
{
    Outcome outcome =
        client({"--bot", "--goal", "level", "--update-host", startServer({"--veteran"}), "--timeout", "100"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors << outcome.trace;
    EXPECT_EQ(outcome.errors, "");
    // In the order a player meets them, with every campaign request answered.
    ASSERT_TRUE(inOrder(outcome.trace, {"bot    on the hub: role ",
                                        "bot    tap (160,30): Battle",
                                        "send   210 (",
                                        "recv   210 (",
                                        "recv   220 (",
                                        "recv   211 (",
                                        "recv   510 (",
                                        "screen + StageLayer",
                                        "bot    the chapter list: 0 stars won in all",
                                        "): chapter 1",
                                        "screen + ChooseLevelLayer",
                                        "bot    chapter 1 \"",
                                        "): the first level",
                                        "screen + ChooseFriendLayer",
                                        "bot    level 101 \"",
                                        "\": 0 stars\n",
                                        "): the first helper",
                                        "screen + BattleReadyLayer",
                                        "bot    the helper: \"Wandering Swordsman\", lending Guan Yu",
                                        "): fight",
                                        "send   232 (",
                                        "recv   500 (",
                                        "scene  BattleController\n",
                                        "bot    turn 1: laid down ",
                                        "bot    the result: won after ",
                                        "bot    the result led to MainGameController, page BattleRewardLayer",
                                        "bot    the rewards: ",
                                        "Silver:    100",
                                        "screen + FriendBoxLayer",
                                        "): send the friend request",
                                        "send   273 (",
                                        "recv   273 (",
                                        "screen + ChooseLevelLayer",
                                        "bot    back on the level list: level 101 has 1 star (0 stars before)",
                                        "done   the bot played a campaign level"}));
    // The helper's card fought beside the role's own.
    EXPECT_TRUE(std::regex_search(outcome.trace, std::regex("laid down [^;]*Guan Yu"))) << outcome.trace;
    // The ordered list proves only that the expected lines came; a line that must not come at all
    // needs its own search over the whole trace.
    EXPECT_FALSE(has(outcome.trace, "recv   9000 (")) << outcome.trace;
}

// The drag is a move, not a swap. From Liu Bei, Spearman, Archer, the first card put onto the last
// slot gives Spearman, Archer, Liu Bei; a swap would give Archer, Spearman, Liu Bei. The card
// counts are tied together as well: 14 after the merger and 12 after the sale, so two cards have
// to go.
TEST_F(ClientProgram, TheCardsGoalReordersEditsFeedsMergesAndSellsBackOnTheCardGroups)
{
    Outcome outcome = client({"--bot", "--goal", "cards", "--update-host",
                              startServer({"--veteran", "--progress", "202"}), "--timeout", "100"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors << outcome.trace;
    EXPECT_EQ(outcome.errors, "");
    // In the order a player meets them, with every request answered.
    ASSERT_TRUE(inOrder(outcome.trace, {"bot    tap (81,30): Team",
                                        "send   106 (",
                                        "screen + CardGroupLayer",
                                        "bot    the card groups: Liu Bei, Militia Spearman, Militia Archer",
                                        "): the first card onto the last slot",
                                        "send   103 (",
                                        "bot    saved after the drag: Militia Spearman, Militia Archer, Liu Bei",
                                        "screen + CardGroupConfigLayer",
                                        "): another card for the slot",
                                        "send   103 (",
                                        "bot    saved after the editor: Militia Spearman, ",
                                        "screen + UpgradeMainLayer",
                                        "screen + UpgradeHeroSelectLayer",
                                        "screen + UpgradeCardSelectLayer",
                                        "): feed",
                                        "send   102 (",
                                        "recv   102 (",
                                        "bot    fed Liu Bei two cards: level 1 to ",
                                        "screen + MergerResLayer",
                                        "send   190 (",
                                        "bot    the merger: \"The merge gave you 1 new cards.\", 14 cards now",
                                        "screen + SellCardLayer",
                                        "): five stars off",
                                        "bot    to sell: Militia ",
                                        "send   107 (",
                                        "bot    the sale: \"The cards were sold for silver: ",
                                        "bot    back on the card groups: Militia Spearman, ",
                                        "; 12 cards",
                                        "done   the bot reordered, fed, merged and sold cards"}));
    EXPECT_FALSE(has(outcome.trace, "recv   9000 (")) << outcome.trace;
}

// Command 221 is sent twice with different outcomes: on the way to the enemy a frame of 500 comes
// and leads to the battle, while at the chest a frame of 221 comes and the map stays up. The order
// of the list is what tells the two apart.
TEST_F(ClientProgram, TheDungeonGoalFightsAnEnemyOpensAChestAndEndsOnTheDungeonList)
{
    Outcome outcome = client({"--bot", "--goal", "dungeon", "--update-host",
                              startServer({"--veteran", "--progress", "201"}), "--timeout", "150"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors << outcome.trace;
    EXPECT_EQ(outcome.errors, "");
    // In the order a player meets them, with every request answered.
    ASSERT_TRUE(inOrder(outcome.trace, {"bot    tap (160,30): Battle",
                                        "recv   220 (",
                                        "screen + StageLayer",
                                        "): nightmare dungeons",
                                        "screen + NightmareStageLayer",
                                        "): the first dungeon",
                                        "screen + StageInfoLayer",
                                        "bot    dungeon ",
                                        "): enter",
                                        "screen + ChooseFriendLayer",
                                        "): fight",
                                        "scene  DungeonController\n",
                                        "bot    the dungeon map: page (0,0), hero at ",
                                        "): the nearest enemy at ",
                                        "send   221 (",
                                        "recv   500 (",
                                        "scene  BattleController\n",
                                        "bot    walked ",
                                        "bot    the result: won after ",
                                        "bot    the result led to DungeonController",
                                        "bot    the rewards: ",
                                        "): send the friend request",
                                        "recv   273 (",
                                        "bot    back on the map: ",
                                        "): the nearest chest at ",
                                        "send   221 (",
                                        "recv   221 (",
                                        "bot    the chest opened: ",
                                        "): back",
                                        "screen + NightmareStageLayer",
                                        "bot    back on the dungeon list: dungeon ",
                                        "done   the bot explored a dungeon"}));
    EXPECT_FALSE(has(outcome.trace, "recv   9000 (")) << outcome.trace;
}

// One raise is followed through its numbers: the level goes from 0 to 1 and the points from 3000
// to 2900, so this step costs 100. The question has to be asked before command 251 is sent, and
// the message comes after its answer.
TEST_F(ClientProgram, TheTechGoalPagesThePopupAndRaisesTheFirstTechnology)
{
    Outcome outcome = client({"--bot", "--goal", "tech", "--update-host",
                              startServer({"--veteran", "--progress", "301"}), "--timeout", "100"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors << outcome.trace;
    EXPECT_EQ(outcome.errors, "");
    ASSERT_TRUE(inOrder(
        outcome.trace,
        {"recv   250 (", "): technology", "screen + TechMainLayer", "): the first technology's picture",
         "bot    the technology popup is up", "): flick to the next page", "): close the popup",
         "): the first technology", "screen + TechUpgradeLayer",
         "bot    technology Pair Formation at level 0, 3000 points",
         "bot    asked: \"Spend tech points to raise this technology?\"", "send   251 (", "recv   251 (",
         "bot    told: \"Pair Formation reached Lv.1.\"",
         "bot    Pair Formation raised from level 0 to 1, 2900 points left", "done   the bot raised a technology"}));
    EXPECT_FALSE(has(outcome.trace, "recv   9000 (")) << outcome.trace;
}

// The top bar is read after the sign-in, so its 51000 silver already holds the 1000 just paid. The
// later check for a second command 1010 relies on the ordered list having proved the first: were
// there none, npos + 1 would wrap to 0 and the search would pass without having shown anything.
TEST_F(ClientProgram, TheHomeGoalGoesRoundTheHubItsSettingsAndItsReinforcement)
{
    Outcome outcome = client({"--bot", "--goal", "home", "--update-host",
                              startServer({"--veteran", "--progress", "202"}), "--timeout", "100"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors << outcome.trace;
    EXPECT_EQ(outcome.errors, "");
    // The day's sign-in comes first and pays the first day's 1000 silver.
    ASSERT_TRUE(inOrder(outcome.trace, {"send   1010 (",
                                        "recv   1010 (",
                                        "bot    signed in on day 1: ",
                                        "bot    the top bar: ",
                                        ", gold 5000, silver 51000, level 25, ",
                                        "bot    the bottom bar: action points ",
                                        "bot    the hub at level id 201: locked guild, PK, reports, tower, evolve",
                                        "bot    the offers: offer 1, offer 3, offer 8 (01:29:",
                                        "): the locked guild button",
                                        "bot    the lock: \"",
                                        "): settings",
                                        "screen + ConfigLayer",
                                        "screen + ConfigSoundLayer",
                                        "bot    the music is off (saved)",
                                        "bot    the music is on (saved)",
                                        "): the card catalogue",
                                        "send   108 (",
                                        "recv   108 (",
                                        "screen + ConfigCardBookLayer",
                                        "): the lit card ",
                                        "bot    the card detail is up",
                                        "): the reinforcement ",
                                        "screen + ChooseReinforceLayer",
                                        "send   105 (",
                                        "recv   105 (",
                                        "bot    the reinforcement: ",
                                        "screen + UpgradeMainLayer",
                                        "bot    back on the hub with ",
                                        "done   the bot went round the hub"}));
    // The home information is asked for once per login.
    EXPECT_EQ(outcome.trace.find("send   1010 (", outcome.trace.find("send   1010 (") + 1), std::string::npos);
    EXPECT_FALSE(has(outcome.trace, "recv   9000 (")) << outcome.trace;
}

// The other side of the battle goal: the role does reach the hub, but the goal is not met, so the
// run counts as failed with status 1 and says so in its error text.
TEST_F(ClientProgram, TheBattleGoalWithoutAFightOnEntryEndsOnTheHubWithAMessage)
{
    Outcome outcome =
        client({"--bot", "--goal", "battle", "--update-host", startServer({"--veteran"}), "--timeout", "100"});
    EXPECT_EQ(outcome.status, 1) << outcome.trace;
    EXPECT_TRUE(has(outcome.errors, "tkclient: no fight came after entering the game")) << outcome.errors;
    EXPECT_TRUE(has(outcome.trace, "screen + HomeLayer")) << outcome.trace;
}

// Columns: name, what the update server is, the time-out given, a part of
// the message.
struct Failure {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* name;
    // Selects where the client is pointed: at a port that refuses, at one that never answers, or
    // at a working web server whose list leads to a refusing game server.
    enum Server { Refusing, Silent, ListOfAClosedGameServer } server;
    // Kept as text because it is passed on as a program argument; the time check converts it, so
    // it has to be a number of seconds.
    const char* timeout;
    // Matched as a part, directly after "tkclient: " in the errors and after "fail   " in the
    // trace. A row whose message goes on with a port stops before it, since the port differs
    // between runs.
    const char* message;
};

class Failures : public ::testing::TestWithParam<Failure> {
protected:
    eng::test::TempDir dir;
};

// Each row points the client at one kind of broken server and asks for three things: status 1, the
// same message in both outputs, and an end in time.
TEST_P(Failures, EndWithAMessageAndStatusOneInTime)
{
    const Failure& f = GetParam();
    // All three are made for every row, whichever one it uses. They are declared before the
    // client's process and so outlive it, which keeps the ports in their state for the whole run.
    eng::test::RefusingPort refusing;
    eng::test::SilentPort silent;
    eng::test::HttpServer web;
    std::string host = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/";
    if (f.server == Failure::Silent) host = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    if (f.server == Failure::ListOfAClosedGameServer) {
        // The list is served properly but names the refusing port as the game server, so the
        // client gets past the update server and fails one stage later, at the connection to the
        // game.
        web.route("/ip_zv_1.html",
                  eng::test::HttpRoute{200, "1\n3 Closed 127.0.0.1 " + std::to_string(refusing.port()) + " 1\n"});
        web.route("/patch/version_valerun", eng::test::HttpRoute{200, "-1\n"});
        ASSERT_TRUE(web.start());
        host = web.url("/");
    }
    // Taken before the process is created, so the time to launch it counts as well. The steady
    // clock is not moved by changes to the system time.
    const auto started = Clock::now();
    ChildProcess program(
        TK_TOOL_BINARY,
        {"--bot", "--stepped", "--home", dir.file("home"), "--update-host", host, "--timeout", f.timeout},
        dir.file("client.err"));
    const std::optional<int> status = program.exitStatus(std::chrono::seconds(60));
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const std::string errors = eng::fs::readFile(dir.file("client.err")).value_or("");
    EXPECT_EQ(status, 1) << errors;
    EXPECT_NE(errors.find(std::string("tkclient: ") + f.message), std::string::npos) << errors;
    EXPECT_NE(program.output().find(std::string("fail   ") + f.message), std::string::npos);
    // The 30 s on top of the client's own time-out leave room for start and shutdown: the silent
    // row has to end within 3 + 30 = 33 s. For the rows with 60 the sum is 90, and the wait of 60
    // s above is the shorter bound.
    EXPECT_LT(seconds, std::stod(f.timeout) + 30);
}

INSTANTIATE_TEST_SUITE_P(
    ClientProgram, Failures,
    ::testing::Values(Failure{"updateServerRefuses", Failure::Refusing, "60",
                              "the update server cannot be reached: the server list http://127.0.0.1:"},
                      Failure{"gameServerRefuses", Failure::ListOfAClosedGameServer, "60",
                              "the game server 127.0.0.1:"},
                      Failure{"updateServerNeverAnswers", Failure::Silent, "3",
                              "gave up after 3 s of wall time waiting for the title screen to be ready"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// A bad command line has a status of its own: 2, where a run that started and failed gives 1. No
// server is set up, because the value 0 for --cycles is refused as an option.
TEST(ClientProgramOptions, ABadOptionEndsWithStatusTwo)
{
    eng::test::TempDir dir;
    ChildProcess program(TK_TOOL_BINARY, {"--bot", "--cycles", "0"}, dir.file("client.err"));
    EXPECT_EQ(program.exitStatus(), 2);
    // Read after the wait for the exit status, so the message is complete in the file. An
    // unreadable file becomes empty text, in which the message is not found, and the check fails.
    EXPECT_NE(eng::fs::readFile(dir.file("client.err")).value_or("").find("--cycles takes a whole number"),
              std::string::npos);
}

}  // namespace
}  // namespace tkclient
