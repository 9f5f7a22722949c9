#pragma once
#include <optional>
#include <string>

#include "engine/platform/ChannelSdk.h"

/// The game's listener of the channel SDK's account events: it keeps the
/// channel account of the last login and turns a channel logout into the
/// game's logout (or, during an account switch, into a new channel login).
/// One instance for the process, created on first use. Its callbacks run on
/// the main thread (the SDK seam hands them over).
class LJUserDelegate : public eng::ChannelUserListener {
public:
    static LJUserDelegate* sharedLJUserDelegate();
    /// Tests only: unregisters and drops the instance.
    static void purgeLJUserDelegate();

    /// Registers this listener with the channel SDK.
    void init();

    /// Keeps the account and posts "ljLogin".
    void onLoginSuccess(const eng::ChannelUser& user, const std::string& customParams) override;
    void onLoginFailed(const std::string& reason, const std::string& customParams) override;
    /// Forgets the account; opens the channel login again when asked to,
    /// ends the session (first-login flag set) when asked to, and then asks
    /// for the session's end at the next logout again.
    void onLogout(const std::string& customParams) override;

    /// The channel account of the last login, or null. Its token is a
    /// secret: never log it.
    const eng::ChannelUser* getUser() const { return user_ ? &*user_ : nullptr; }
    bool getReloginOnLogout() const { return reloginOnLogout_; }
    void setReloginOnLogout(bool value) { reloginOnLogout_ = value; }
    bool getLogoutToTitle() const { return logoutToTitle_; }
    void setLogoutToTitle(bool value) { logoutToTitle_ = value; }

private:
    bool reloginOnLogout_ = false;
    bool logoutToTitle_ = true;
    std::optional<eng::ChannelUser> user_;
};
