#pragma once
#include <string>

namespace eng {

/// The channel account of a successful login. Plain value; the token is a
/// secret (never log it).
struct ChannelUser {
    std::string userId;
    std::string username;
    std::string token;
    std::string channelId;
    std::string productCode;
    std::string channelUserId;
    std::string channelLabel;
};

/// A payment handed to the channel. Plain value.
struct ChannelPayment {
    int amount = 0;  ///< in the currency's smallest unit (fen)
    std::string itemName;
    int count = 0;
    std::string extra;
    std::string notifyUrl;
};

/// Receives the channel's account events. Not owned by the SDK.
class ChannelUserListener {
public:
    virtual ~ChannelUserListener() = default;
    virtual void onLoginSuccess(const ChannelUser& user, const std::string& customParams) = 0;
    virtual void onLoginFailed(const std::string& reason, const std::string& customParams) = 0;
    virtual void onLogout(const std::string& customParams) = 0;
};

/// Receives the end of one payment. Not owned by the SDK.
class ChannelPayListener {
public:
    virtual ~ChannelPayListener() = default;
    virtual void onPaySuccess(const std::string& message) = 0;
    virtual void onPayFail(const std::string& message) = 0;
};

/// Receives the answer to an exit request. Not owned by the SDK.
class ChannelExitListener {
public:
    virtual ~ChannelExitListener() = default;
    /// The channel's own exit dialog was confirmed.
    virtual void onGameExit() = 0;
    /// The channel has no exit dialog; the game shows its own.
    virtual void onNoChannelExit() = 0;
};

/// The border to the channel SDK (account login, payment, exit dialog, role
/// reports). The calls are made on the main thread. The SDK's callbacks may
/// arrive on any thread: they enter through the deliver* functions, which
/// run the listener at once when called on the main thread and otherwise
/// hand it to the main thread (eng::runOnMainThread), so listeners always
/// run there. The app installs the real SDK; headless, a FakeChannelSdk
/// stands in.
class ChannelSdk {
public:
    virtual ~ChannelSdk() = default;

    /// Registers the account listener (not owned; null removes it).
    void setUserListener(ChannelUserListener* listener);
    ChannelUserListener* userListener() const { return userListener_; }

    virtual void login(const std::string& customParams) = 0;
    virtual void logout(const std::string& customParams) = 0;
    virtual void pay(const ChannelPayment& payment, ChannelPayListener* listener) = 0;
    virtual void charge(const ChannelPayment& payment, ChannelPayListener* listener) = 0;
    virtual void exit(ChannelExitListener* listener) = 0;
    /// Reports the role (a JSON text).
    virtual void setExtRoleData(const std::string& json) = 0;
    virtual void releaseResource() = 0;
    virtual std::string getChannelLabel() = 0;
    /// A meta-data value of the app's manifest; empty when absent.
    virtual std::string getManifestMeta(const std::string& key) = 0;

    /// Entry points of the SDK's callbacks; callable from any thread.
    void deliverLoginSuccess(ChannelUser user, std::string customParams);
    void deliverLoginFailed(std::string reason, std::string customParams);
    void deliverLogout(std::string customParams);
    void deliverPaySuccess(ChannelPayListener* listener, std::string message);
    void deliverPayFail(ChannelPayListener* listener, std::string message);
    void deliverGameExit(ChannelExitListener* listener);
    void deliverNoChannelExit(ChannelExitListener* listener);

    /// The installed SDK, or the headless FakeChannelSdk.
    static ChannelSdk& shared();
    /// Installs `sdk` (not owned); null puts the headless one back.
    static void install(ChannelSdk* sdk);

protected:
    /// Hook for implementations that must pass the listener on.
    virtual void didSetUserListener() {}

private:
    ChannelUserListener* userListener_ = nullptr;  // main thread
};

}  // namespace eng
