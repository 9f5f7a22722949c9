/*
 * Carries channel callbacks from whatever thread they arrive on to listeners on the main thread,
 * and holds the pointer to the SDK in use. Each deliver function packs its arguments into a
 * closure and passes it to onMain, which runs it directly or queues it. Account events look up the
 * registered listener at delivery, while payment and exit events go to the listener given with the
 * call.
 */
#include "engine/platform/ChannelSdk.h"

#include <functional>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/platform/FakeChannelSdk.h"

namespace eng {

namespace {

// Not owned: whoever installs an SDK must install null or another one before destroying it.
ChannelSdk* installed = nullptr;

// Now when already on the main thread, else at its next queue run.
void onMain(std::function<void()> work)
{
    if (MainThread::isCurrent()) {
        work();
    } else {
        runOnMainThread(std::move(work));
    }
}

}  // namespace

void ChannelSdk::setUserListener(ChannelUserListener* listener)
{
    // Stored before the hook runs, so an implementation that overrides it can already read the new
    // listener through userListener().
    userListener_ = listener;
    didSetUserListener();
}

// The user listener is read on the main thread when the event is
// delivered, so a listener changed meanwhile gets it.
void ChannelSdk::deliverLoginSuccess(ChannelUser user, std::string customParams)
{
    // The texts are moved into the closure because it may run after this function has returned. It
    // holds a bare `this`, so the SDK must outlive the queued work.
    onMain([this, user = std::move(user), customParams = std::move(customParams)] {
        if (userListener_ != nullptr) userListener_->onLoginSuccess(user, customParams);
    });
}

void ChannelSdk::deliverLoginFailed(std::string reason, std::string customParams)
{
    onMain([this, reason = std::move(reason), customParams = std::move(customParams)] {
        if (userListener_ != nullptr) userListener_->onLoginFailed(reason, customParams);
    });
}

void ChannelSdk::deliverLogout(std::string customParams)
{
    onMain([this, customParams = std::move(customParams)] {
        if (userListener_ != nullptr) userListener_->onLogout(customParams);
    });
}

void ChannelSdk::deliverPaySuccess(ChannelPayListener* listener, std::string message)
{
    if (listener == nullptr) return;
    // The pointer is fixed here, so the listener must stay alive until the queued work has run.
    onMain([listener, message = std::move(message)] { listener->onPaySuccess(message); });
}

void ChannelSdk::deliverPayFail(ChannelPayListener* listener, std::string message)
{
    if (listener == nullptr) return;
    onMain([listener, message = std::move(message)] { listener->onPayFail(message); });
}

void ChannelSdk::deliverGameExit(ChannelExitListener* listener)
{
    if (listener == nullptr) return;
    onMain([listener] { listener->onGameExit(); });
}

void ChannelSdk::deliverNoChannelExit(ChannelExitListener* listener)
{
    if (listener == nullptr) return;
    onMain([listener] { listener->onNoChannelExit(); });
}

ChannelSdk& ChannelSdk::shared()
{
    // Chosen afresh at each call, so a reference kept by a caller does not follow a later install.
    return installed != nullptr ? *installed : FakeChannelSdk::headless();
}

void ChannelSdk::install(ChannelSdk* sdk)
{
    installed = sdk;
}

}  // namespace eng
