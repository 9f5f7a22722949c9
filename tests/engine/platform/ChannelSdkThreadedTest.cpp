/*
 * Fires the fake channel SDK's callbacks from a worker thread and checks that they reach the
 * listeners only when the main thread drains its queue. One recorder serves as user, pay and exit
 * listener; it logs each event as a short string and notes whether it arrived on the main thread.
 * Both tests adopt the current thread as main before anything is fired, and reset the shared SDK
 * at both ends because it outlives the local recorders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/FakeChannelSdk.h"

namespace {

struct Recorder : eng::ChannelUserListener, eng::ChannelPayListener, eng::ChannelExitListener {
    std::vector<std::string> events;
    bool allOnMain = true;
    void note(std::string e)
    {
        // Combined with the old value rather than assigned, so one delivery on a wrong thread
        // leaves the flag false for good.
        allOnMain &= eng::MainThread::isCurrent();
        events.push_back(std::move(e));
    }
    void onLoginSuccess(const eng::ChannelUser& u, const std::string&) override { note("login " + u.token); }
    void onLoginFailed(const std::string& r, const std::string&) override { note("failed " + r); }
    void onLogout(const std::string&) override { note("logout"); }
    void onPaySuccess(const std::string& m) override { note("paid " + m); }
    void onPayFail(const std::string& m) override { note("payFail " + m); }
    void onGameExit() override { note("exit"); }
    void onNoChannelExit() override { note("noExit"); }
};

// Callbacks fired from another thread (as a Java thread would) wait for the
// main thread's queue and then run there, in order.
TEST(ChannelSdkThreaded, WorkerFiresAreHandedToTheMainThread)
{
    eng::MainThread::adoptCurrentThread();
    eng::FakeChannelSdk& sdk = eng::FakeChannelSdk::headless();
    sdk.reset();
    Recorder recorder;
    sdk.setUserListener(&recorder);
    // pay and exit are called only to hand over their listeners; the pay and exit fires below are
    // delivered to them.
    sdk.pay(eng::ChannelPayment{600, "gold", 60, "", ""}, &recorder);
    sdk.exit(&recorder);
    using From = eng::FakeChannelSdk::From;
    sdk.fireLoginSuccess(eng::ChannelUser{"u", "n", "t1", "", "", "", ""}, "", From::WorkerThread);
    sdk.fireLogout("", From::WorkerThread);
    sdk.firePaySuccess("ok", From::WorkerThread);
    sdk.fireNoChannelExit(From::WorkerThread);
    EXPECT_TRUE(recorder.events.empty());
    // Four fires make four queued deliveries. The count also shows that the empty recorder means
    // waiting events, not lost ones.
    EXPECT_EQ(eng::MainThread::pending(), 4u);
    eng::MainThread::drain();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"login t1", "logout", "paid ok", "noExit"}));
    EXPECT_TRUE(recorder.allOnMain);
    sdk.reset();
}

// A listener swapped on the main thread before the queue runs gets the
// event (the listener is read at delivery).
TEST(ChannelSdkThreaded, ListenerIsReadWhenTheEventIsDelivered)
{
    eng::MainThread::adoptCurrentThread();
    eng::FakeChannelSdk& sdk = eng::FakeChannelSdk::headless();
    sdk.reset();
    Recorder first, second;
    sdk.setUserListener(&first);
    sdk.fireLogout("", eng::FakeChannelSdk::From::WorkerThread);
    sdk.setUserListener(&second);
    eng::MainThread::drain();
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, (std::vector<std::string>{"logout"}));
    sdk.reset();
}

}  // namespace
