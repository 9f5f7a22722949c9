/*
 * Checks how command ids become notification names and how an answer reaches its handler through
 * those names. An id turns into one name for its answer and, with an "l" in front, another for the
 * end of the wait; the known ids are checked to be distinct and in range. The last test joins the
 * two halves by observing a command by its id, posting under the written-out name and checking
 * which bodies arrive.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Notifications.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

// Columns: row name, command id, the answer's notification, the wait's end.
struct WireNameRow {
    const char* name;
    short command;
    const char* answer;
    const char* waitEnd;
};

class CommandWireNames : public ::testing::TestWithParam<WireNameRow> {};

TEST_P(CommandWireNames, AreCmdAndLcmdWithTheDecimalId)
{
    // The expected names are written out in the table instead of being built from the id, so a
    // change in the format cannot slip through on both sides at once.
    const WireNameRow& row = GetParam();
    EXPECT_EQ(commandName(row.command), row.answer);
    EXPECT_EQ(commandWaitName(row.command), row.waitEnd);
}

// The last two rows are edge cases of the number format: -5 keeps its sign, giving "cmd-5", and
// 32767 is the largest value a 16-bit short holds.
INSTANTIATE_TEST_SUITE_P(Command, CommandWireNames,
                         ::testing::Values(WireNameRow{"heartbeat", kCmdHeartbeat, "cmd0", "lcmd0"},
                                           WireNameRow{"cardList", kCmdCardList, "cmd100", "lcmd100"},
                                           WireNameRow{"levelBattle", kCmdStartLevelBattle, "cmd232", "lcmd232"},
                                           WireNameRow{"pkRankList", kCmdPkRankList, "cmd414", "lcmd414"},
                                           WireNameRow{"playerAsset", kCmdPlayerAsset, "cmd9003", "lcmd9003"},
                                           WireNameRow{"negativeKeepsItsSign", -5, "cmd-5", "lcmd-5"},
                                           WireNameRow{"largestShort", 32767, "cmd32767", "lcmd32767"}),
                         eng::test::RowName());

TEST(Command, WaitEndNameIsLFollowedByTheEvent)
{
    EXPECT_EQ(waitEndName("connect"), "lconnect");
    EXPECT_EQ(waitEndName(commandName(kCmdLogin)), commandWaitName(kCmdLogin));
}

TEST(Command, NoTwoConstantsShareAnId)
{
    std::set<short> seen;
    // insert() reports false when the id is already in the set, so the failure message names the
    // repeated id, which the yes-or-no helper below cannot do.
    for (short command : kKnownCommands) EXPECT_TRUE(seen.insert(command).second) << "id " << command << " twice";
    EXPECT_TRUE(knownCommandsAreDistinct());
}

TEST(Command, IdsFitTheProtocolsRange)
{
    for (short command : kKnownCommands) {
        EXPECT_GE(command, 0) << command;
        EXPECT_LE(command, 9913) << command;
    }
}

// Records the bodies its handler was given.
class AnswerRecorder : public eng::Object {
public:
    bool init() { return true; }
    void onAnswer(eng::Object* body)
    {
        // The cast gives null both for a missing body and for one that is not text. Such a call is
        // recorded as "(none)", so it still shows up in the list.
        auto* text = dynamic_cast<eng::Text*>(body);
        bodies.push_back(text != nullptr ? text->str() : std::string("(none)"));
    }
    std::vector<std::string> bodies;
};

TEST(ObserveCommand, TheHandlerGetsTheBodyPostedUnderTheCommandsName)
{
    eng::test::Harness h;
    eng::Ref<AnswerRecorder> recorder = eng::make<AnswerRecorder>();
    observeCommand(recorder.get(), kCmdCardList, &AnswerRecorder::onAnswer);
    eng::Notifications& centre = eng::Notifications::shared();
    EXPECT_EQ(centre.observerCount("cmd100"), 1u);

    // Neither of these may reach the handler: one is a neighbouring id, the other the wait's end
    // for the same command. Names are matched whole, so only "cards" is recorded.
    centre.post("cmd101", eng::Text::create("other command"));
    centre.post("lcmd100");
    centre.post("cmd100", eng::Text::create("cards"));
    EXPECT_EQ(recorder->bodies, std::vector<std::string>{"cards"});

    // Once the observer is forgotten, a post under the same name must leave the recorded list as
    // it was.
    centre.forgetAll(recorder.get());
    centre.post("cmd100", eng::Text::create("after forgetting"));
    EXPECT_EQ(recorder->bodies, std::vector<std::string>{"cards"});
}

}  // namespace
