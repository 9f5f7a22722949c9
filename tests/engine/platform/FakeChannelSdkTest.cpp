/*
 * Checks the fake channel SDK from both sides: calls made through the shared interface are
 * recorded with their arguments, and events fired on the fake come out at the registered
 * listeners. The fixture adopts the current thread as main, so fires without a thread argument are
 * delivered inside the call and no test has to drain a queue. The SDK is a shared instance and is
 * reset around each test, which keeps calls and listeners from leaking into the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/FakeChannelSdk.h"

namespace {

// Listener of all three kinds, recording what it got.
struct Recorder : eng::ChannelUserListener, eng::ChannelPayListener, eng::ChannelExitListener {
    std::vector<std::string> events;
    bool allOnMain = true;
    void note(std::string e)
    {
        allOnMain &= eng::MainThread::isCurrent();
        events.push_back(std::move(e));
    }
    void onLoginSuccess(const eng::ChannelUser& u, const std::string& p) override { note("login " + u.userId + p); }
    void onLoginFailed(const std::string& r, const std::string&) override { note("failed " + r); }
    void onLogout(const std::string&) override { note("logout"); }
    void onPaySuccess(const std::string& m) override { note("paid " + m); }
    void onPayFail(const std::string& m) override { note("payFail " + m); }
    void onGameExit() override { note("exit"); }
    void onNoChannelExit() override { note("noExit"); }
};

class FakeChannelSdkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::MainThread::adoptCurrentThread();
        sdk.reset();
    }
    // Runs before the fixture's members are destroyed, so the SDK is reset while recorder still
    // exists.
    void TearDown() override { sdk.reset(); }
    eng::FakeChannelSdk& sdk = eng::FakeChannelSdk::headless();
    Recorder recorder;
};

TEST_F(FakeChannelSdkTest, RecordsEveryCallWithItsArguments)
{
    EXPECT_EQ(&eng::ChannelSdk::shared(), &sdk);
    sdk.setChannelLabel("google");
    // Values scripted on the fake leave no entry in calls(): the list compared below starts with
    // setUserListener.
    sdk.setManifestMeta("XMGAME_PRODUCT_CODE", "p-1");
    eng::ChannelSdk& api = eng::ChannelSdk::shared();
    api.setUserListener(&recorder);
    api.login("");
    api.setExtRoleData(R"({"_id":"enterServer"})");
    api.pay(eng::ChannelPayment{600, "gold", 60, "1,p1,gold60", "http://pay.example/notify"}, &recorder);
    api.exit(&recorder);
    EXPECT_EQ(api.getChannelLabel(), "google");
    EXPECT_EQ(api.getManifestMeta("XMGAME_PRODUCT_CODE"), "p-1");
    // A key that was not set answers an empty string, and the lookup is still recorded, hence the
    // second getManifestMeta in the list.
    EXPECT_EQ(api.getManifestMeta("absent"), "");
    api.releaseResource();
    std::vector<std::string> ops;
    for (const eng::ChannelCall& c : sdk.calls()) ops.push_back(c.op);
    EXPECT_EQ(ops,
              (std::vector<std::string>{"setUserListener", "login", "setExtRoleData", "pay", "exit", "getChannelLabel",
                                        "getManifestMeta", "getManifestMeta", "releaseResource"}));
    // Indexes follow the order of the calls: 0 is setUserListener, 1 login, 2 setExtRoleData and 3
    // pay.
    EXPECT_EQ(sdk.calls()[2].text, R"({"_id":"enterServer"})");
    EXPECT_EQ(sdk.calls()[3].payment.amount, 600);
    EXPECT_EQ(sdk.calls()[3].payment.notifyUrl, "http://pay.example/notify");
    EXPECT_EQ(sdk.lastPayListener(), &recorder);
    EXPECT_EQ(sdk.lastExitListener(), &recorder);
}

TEST_F(FakeChannelSdkTest, MainThreadFiresReachTheListenersAtOnce)
{
    sdk.setUserListener(&recorder);
    // charge hands over a pay listener just as pay does, so both pay events below reach the
    // recorder.
    sdk.charge(eng::ChannelPayment{100, "card", 1, "", ""}, &recorder);
    sdk.exit(&recorder);
    // The recorder joins the user id and the second argument, which gives "login u1+p".
    sdk.fireLoginSuccess(eng::ChannelUser{"u1", "name", "tok", "c", "p", "cu", "l"}, "+p");
    sdk.fireLoginFailed("cancelled");
    sdk.fireLogout();
    sdk.firePaySuccess("ok");
    sdk.firePayFail("no");
    sdk.fireGameExit();
    sdk.fireNoChannelExit();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"login u1+p", "failed cancelled", "logout", "paid ok",
                                                         "payFail no", "exit", "noExit"}));
    EXPECT_TRUE(recorder.allOnMain);
}

TEST_F(FakeChannelSdkTest, WithoutListenersFiringDoesNothing)
{
    // The recorder exists but was not registered after the reset in SetUp, so the fires have
    // nobody to call and must simply return.
    sdk.fireLoginSuccess(eng::ChannelUser{});
    sdk.firePaySuccess("ok");
    sdk.fireGameExit();
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
