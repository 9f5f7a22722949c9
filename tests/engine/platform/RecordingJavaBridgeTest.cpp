/*
 * Checks the Java bridge used without a Java side: it records each call, compares the arguments
 * with the JNI signature and answers either a scripted value or an empty one of the declared
 * return type. An answer without a value means that the call failed, through a missing method or
 * through arguments that do not fit. Script entries, recorded calls and the missing mode live in
 * the shared headless bridge, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "support/TableTest.h"

namespace {

const char* kActivity = "com/qzk/torvvalerun/torvValerun";

class RecordingJavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { bridge.reset(); }
    void TearDown() override { bridge.reset(); }
    eng::RecordingJavaBridge& bridge = eng::RecordingJavaBridge::headless();
};

TEST_F(RecordingJavaBridgeTest, IsTheHeadlessSharedBridge)
{
    EXPECT_EQ(&eng::JavaBridge::shared(), &bridge);
    eng::RecordingJavaBridge other;
    eng::JavaBridge::install(&other);
    EXPECT_EQ(&eng::JavaBridge::shared(), &other);
    // Installing null brings the headless bridge back. It has to happen before other goes out of
    // scope, since the shared pointer refers to that local.
    eng::JavaBridge::install(nullptr);
    EXPECT_EQ(&eng::JavaBridge::shared(), &bridge);
}

TEST_F(RecordingJavaBridgeTest, RecordsCallsAndAnswersEmptyValuesOfTheResultType)
{
    // Nothing is scripted here, so the type of the answer comes from the end of the signature: an
    // empty string for String, monostate for V.
    auto mac = bridge.callInstance(kActivity, "getMac", "()Ljava/lang/String;", {});
    auto none = bridge.callInstance(kActivity, "openAndroidView", "(I)V", {21});
    auto share =
        bridge.callInstance(kActivity, "processShareInfo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                            {std::string("a"), std::string("b"), std::string("c"), 4});
    ASSERT_TRUE(mac.has_value());
    EXPECT_EQ(std::get<std::string>(*mac), "");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*none));
    ASSERT_TRUE(share.has_value());
    ASSERT_EQ(bridge.calls().size(), 3u);
    const eng::JavaCall& c = bridge.calls()[2];
    EXPECT_FALSE(c.isStatic);
    EXPECT_EQ(c.classPath, kActivity);
    EXPECT_EQ(c.method, "processShareInfo");
    EXPECT_EQ(c.args.size(), 4u);
    EXPECT_EQ(std::get<int>(c.args[3]), 4);
    EXPECT_TRUE(c.argsFit);
    EXPECT_EQ(bridge.count("getMac"), 1u);
}

TEST_F(RecordingJavaBridgeTest, ScriptedAnswersAndMissingMethods)
{
    // A scripted answer is not used up: getMac is asked again at the end, in missing mode, and
    // still has a value.
    bridge.script(kActivity, "getMac", std::string("00:11:22:33:44:55"));
    bridge.scriptMissing(kActivity, "getUserName");
    EXPECT_EQ(eng::JavaBridge::text(bridge.callInstance(kActivity, "getMac", "()Ljava/lang/String;", {})),
              "00:11:22:33:44:55");
    EXPECT_FALSE(bridge.callInstance(kActivity, "getUserName", "()Ljava/lang/String;", {}).has_value());
    // A call to a missing method is recorded as well, marked as not found.
    EXPECT_FALSE(bridge.calls().back().found);
    bridge.setMissingMode(true);  // no Java side: everything unscripted is missing
    EXPECT_FALSE(bridge.callStatic(kActivity, "getInstance2", "()V", {}).has_value());
    EXPECT_TRUE(bridge.callInstance(kActivity, "getMac", "()Ljava/lang/String;", {}).has_value());
}

// Columns: name, signature, arguments, whether they fit.
struct FitCase {
    const char* name;
    const char* signature;
    std::vector<eng::JavaArg> args;
    bool fits;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test, which TestWithParam would bring in a second time.
class JavaSignatureFit : public RecordingJavaBridgeTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(JavaSignatureFit, MismatchedCallsAreFlaggedAndAnswerNothing)
{
    const FitCase& c = GetParam();
    // The log is shared, so a message left by an earlier row would make a fitting call look
    // rejected.
    eng::Log::shared().clear();
    auto result = bridge.callInstance(kActivity, "m", c.signature, c.args);
    // A mismatched call still ends up in calls(), with argsFit false, although the caller gets no
    // value.
    EXPECT_EQ(bridge.calls().back().argsFit, c.fits);
    EXPECT_EQ(result.has_value(), c.fits);
    EXPECT_EQ(eng::Log::shared().contains("do not fit"), !c.fits);
}

// The fit is strict in both count and type: a bool is not taken for an int, and V is refused as a
// parameter even with no arguments given. A signature that cannot be read in full, such as "(I",
// counts as a mismatch too.
INSTANTIATE_TEST_SUITE_P(
    Java, JavaSignatureFit,
    ::testing::Values(FitCase{"noArgs", "()V", {}, true}, FitCase{"int", "(I)V", {7}, true},
                      FitCase{"bool", "(Z)V", {true}, true},
                      FitCase{"stringIntString",
                              "(Ljava/lang/String;ILjava/lang/String;)V",
                              {std::string("a"), 1, std::string("b")},
                              true},
                      FitCase{"intForString", "(Ljava/lang/String;)V", {1}, false},
                      FitCase{"tooFew", "(II)V", {1}, false}, FitCase{"tooMany", "()V", {1}, false},
                      FitCase{"boolForInt", "(I)V", {false}, false}, FitCase{"unsupportedType", "(J)V", {1}, false},
                      FitCase{"malformed", "(I", {1}, false}, FitCase{"voidParameter", "(V)V", {}, false}),
    eng::test::RowName());

}  // namespace
