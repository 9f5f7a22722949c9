// The Java bridge's purchase calls: the store purchase of a product for an
// order, and the MyCard page that opens over https only.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/platform/RecordingJavaBridge.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "support/game/GameSession.h"
#include "util/AndroidUtils.h"

namespace {

// Hands back one shared recorder, so calls and modes set through one reference are seen through
// the next.
eng::RecordingJavaBridge& bridge()
{
    return eng::RecordingJavaBridge::headless();
}

// Resets the shared recorder before and after each test, so that neither recorded calls nor the
// missing mode leak into other tests of the same process.
class AndroidUtilsPayTest : public ::testing::Test {
protected:
    void SetUp() override { bridge().reset(); }
    void TearDown() override { bridge().reset(); }
    std::size_t callsOf(const std::string& method) const { return bridge().count(method); }

    eng::test::GameSession game{false};
};

TEST_F(AndroidUtilsPayTest, BuyProductHandsTheProductAndOrderToTheStoreActivity)
{
    AndroidUtils::sharedAndroidUtils()->buyProduct("com.qzk.quindle.wexotw.super3", "ORDER-9");
    ASSERT_EQ(bridge().calls().size(), 1u);
    const eng::JavaCall& call = bridge().calls()[0];
    EXPECT_FALSE(call.isStatic);
    EXPECT_EQ(call.classPath, AndroidUtils::kStoreActivity);
    EXPECT_EQ(call.method, "buyProduct");
    EXPECT_EQ(call.signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_EQ(call.args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(call.args[0]), "com.qzk.quindle.wexotw.super3");
    EXPECT_EQ(std::get<std::string>(call.args[1]), "ORDER-9");
}

TEST_F(AndroidUtilsPayTest, WithoutTheStoreActivityNothingHappens)
{
    // In missing mode the attempt is still recorded, but with found false; that is how a call that
    // reached no Java method is told apart from no call at all.
    bridge().setMissingMode(true);
    AndroidUtils::sharedAndroidUtils()->buyProduct("com.qzk.quindle.wexotw.super1", "ORDER-1");
    ASSERT_EQ(bridge().calls().size(), 1u);
    EXPECT_FALSE(bridge().calls()[0].found);
}

TEST_F(AndroidUtilsPayTest, TheMyCardPageOpensOnlyOnAnHttpsBaseAddress)
{
    // The sign key is in place from the start, so a page that stays closed in the loop can only be
    // due to the base address.
    eng::SecretStore::shared().set(AndroidUtils::kMyCardSignKey, "0123456789abcdef0123456789abcdef");
    for (const char* base : {"http://pay.example", "ftp://pay.example", "pay.example", "javascript:alert(1)"}) {
        eng::Settings::shared().setString(AndroidUtils::kMyCardBaseUrlKey, base);
        AndroidUtils::sharedAndroidUtils()->openMyCard(0);
        // The recorder is not cleared between rounds, so the count must stay 0 through all four
        // addresses.
        EXPECT_EQ(callsOf("openMyCardWebView"), 0u) << base;
    }
    eng::Settings::shared().setString(AndroidUtils::kMyCardBaseUrlKey, "https://pay.example");
    AndroidUtils::sharedAndroidUtils()->openMyCard(1);
    // One call in total: the same setup opens the page once the address is https.
    EXPECT_EQ(callsOf("openMyCardWebView"), 1u);
    // The secret store is shared, so the key is taken out again for the tests that follow.
    eng::SecretStore::shared().erase(AndroidUtils::kMyCardSignKey);
}

}  // namespace
