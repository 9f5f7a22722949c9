// The payment stand-in's reading of the development server's site.
#include <gtest/gtest.h>

#include "PayStandIn.h"
#include "engine/platform/FakeChannelSdk.h"

namespace tkclient {
namespace {

// The port is kept only where the address gives one, and the path is dropped; a text without a
// scheme gives an empty site, not an error.
TEST(PayStandIn, TheSiteIsTheHostAndPortOfAWebAddress)
{
    EXPECT_EQ(PayStandIn::siteOf("http://127.0.0.1:8123"), "127.0.0.1:8123");
    EXPECT_EQ(PayStandIn::siteOf("http://127.0.0.1:8123/ip_zv_1.html"), "127.0.0.1:8123");
    EXPECT_EQ(PayStandIn::siteOf("https://pay.example/x"), "pay.example");
    EXPECT_EQ(PayStandIn::siteOf("no address"), "");
    EXPECT_EQ(PayStandIn::siteOf(""), "");
}

TEST(PayStandIn, WithoutPaymentsNothingIsSettled)
{
    // The fake SDK is shared, so payments another test left in it are cleared before settle looks
    // for some.
    eng::FakeChannelSdk::headless().reset();
    EXPECT_TRUE(PayStandIn("127.0.0.1:1").settle().empty());
}

}  // namespace
}  // namespace tkclient
