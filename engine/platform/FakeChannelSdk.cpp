/*
 * Stands in for a channel SDK by logging each call and letting the caller trigger the answers by
 * hand. Requests only add a record and, for payments and exits, remember the listener; no answer
 * comes until a fire function is called. Those go through the base class's deliver functions,
 * directly or from a short-lived thread, so events take the same path to the main thread as real
 * ones. The records, remembered listeners, label and meta values last until reset.
 */
#include "engine/platform/FakeChannelSdk.h"

#include <algorithm>
#include <functional>
#include <thread>

#include "engine/core/Clock.h"

namespace eng {

namespace {

void fire(FakeChannelSdk::From from, const std::function<void()>& deliver)
{
    if (from == FakeChannelSdk::From::MainThread) {
        deliver();
        return;
    }
    // Joining at once lets the callers' closures capture their locals by reference: the worker is
    // finished before those go out of scope. It does not wait for the listener, which the worker
    // only queues for the main thread.
    std::thread worker(deliver);
    worker.join();
}

}  // namespace

FakeChannelSdk& FakeChannelSdk::headless()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static FakeChannelSdk* const sdk = new FakeChannelSdk();
    return *sdk;
}

// The returned reference points into calls_ and is good only until the next record or clear, so
// pay and charge fill in the payment straight away.
ChannelCall& FakeChannelSdk::record(const char* op, std::string text)
{
    ChannelCall call;
    call.frame = Clock::shared().frameIndex();
    call.op = op;
    call.text = std::move(text);
    calls_.push_back(std::move(call));
    return calls_.back();
}

void FakeChannelSdk::didSetUserListener()
{
    // Removing a listener is recorded too, since the hook runs for null as well.
    record("setUserListener");
}

void FakeChannelSdk::login(const std::string& customParams)
{
    record("login", customParams);
}

void FakeChannelSdk::logout(const std::string& customParams)
{
    record("logout", customParams);
}

void FakeChannelSdk::pay(const ChannelPayment& payment, ChannelPayListener* listener)
{
    record("pay").payment = payment;
    // One slot serves both pay and charge: a later request replaces the listener of an earlier
    // one, even if that was never answered.
    payListener_ = listener;
}

void FakeChannelSdk::charge(const ChannelPayment& payment, ChannelPayListener* listener)
{
    record("charge").payment = payment;
    payListener_ = listener;
}

void FakeChannelSdk::exit(ChannelExitListener* listener)
{
    record("exit");
    exitListener_ = listener;
}

void FakeChannelSdk::setExtRoleData(const std::string& json)
{
    record("setExtRoleData", json);
}

void FakeChannelSdk::releaseResource()
{
    record("releaseResource");
}

std::string FakeChannelSdk::getChannelLabel()
{
    // Queries count as calls as well, so reading the label changes calls() and count().
    record("getChannelLabel");
    return label_;
}

std::string FakeChannelSdk::getManifestMeta(const std::string& key)
{
    record("getManifestMeta", key);
    auto it = meta_.find(key);
    // A key that was never set and one set to an empty text look the same to the caller.
    return it == meta_.end() ? std::string() : it->second;
}

std::size_t FakeChannelSdk::count(const std::string& op) const
{
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const ChannelCall& c) { return c.op == op; }));
}

void FakeChannelSdk::fireLoginSuccess(ChannelUser user, std::string customParams, From from)
{
    // The arguments can be moved out because the closure runs exactly once.
    fire(from, [&] { deliverLoginSuccess(std::move(user), std::move(customParams)); });
}

void FakeChannelSdk::fireLoginFailed(std::string reason, std::string customParams, From from)
{
    fire(from, [&] { deliverLoginFailed(std::move(reason), std::move(customParams)); });
}

void FakeChannelSdk::fireLogout(std::string customParams, From from)
{
    fire(from, [&] { deliverLogout(std::move(customParams)); });
}

void FakeChannelSdk::firePaySuccess(std::string message, From from)
{
    // Read on the calling thread, so the worker never touches the member. The member is not
    // cleared, so the same request can be answered repeatedly; with no request so far it is null
    // and the delivery does nothing.
    ChannelPayListener* listener = payListener_;
    fire(from, [&] { deliverPaySuccess(listener, std::move(message)); });
}

void FakeChannelSdk::firePayFail(std::string message, From from)
{
    ChannelPayListener* listener = payListener_;
    fire(from, [&] { deliverPayFail(listener, std::move(message)); });
}

void FakeChannelSdk::fireGameExit(From from)
{
    ChannelExitListener* listener = exitListener_;
    fire(from, [&] { deliverGameExit(listener); });
}

void FakeChannelSdk::fireNoChannelExit(From from)
{
    ChannelExitListener* listener = exitListener_;
    fire(from, [&] { deliverNoChannelExit(listener); });
}

void FakeChannelSdk::reset()
{
    // Must come before the calls are cleared: setting the listener runs the hook, which adds a
    // record of its own that the next line then drops.
    ChannelSdk::setUserListener(nullptr);
    calls_.clear();
    payListener_ = nullptr;
    exitListener_ = nullptr;
    label_.clear();
    meta_.clear();
}

}  // namespace eng
