/*
 * Checks that plain and tagged log calls end up in one record, in call order and with their text
 * already formatted, and that the binding failure macro reports the place where it is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/Harness.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

TEST_F(LogTest, BothLogsAreRecordedInOrder)
{
    eng::log("debug %d", 1);
    eng::logTagged(eng::LogPriority::Warn, "net", "tagged %s", "two");
    auto lines = h.logs();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].tagged);
    EXPECT_EQ(lines[0].message, "debug 1");
    EXPECT_TRUE(lines[1].tagged);
    EXPECT_EQ(lines[1].priority, eng::LogPriority::Warn);
    EXPECT_EQ(lines[1].tag, "net");
    EXPECT_EQ(lines[1].message, "tagged two");
}

TEST_F(LogTest, BindingFailureLineNamesFileFunctionAndLine)
{
    // The macro must stay on the very next line, or the expected line number no longer matches.
    const int line = __LINE__ + 1;
    ENG_LOG_BINDING_FAILURE();
    auto lines = h.logs();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, std::string(__FILE__) + " function:" + __func__ + " line:" + std::to_string(line));
    // The test macro puts the body into a method named TestBody, which is what __func__ yields
    // here.
    EXPECT_TRUE(eng::Log::shared().contains(" function:TestBody line:"));
}

}  // namespace
