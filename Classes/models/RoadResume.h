#pragma once
#include <optional>
#include <string>

#include "net/Command.h"

/// The road into the game (login 2, create 30, enter 3, card list 100, push
/// token 1500) carries on after a reconnect: a request of the road that was
/// dropped because the link was gone is kept here until the link is back,
/// then sent again. Once the hub is reached, later drops follow the game
/// connection's own rule. Plain value owned by the session model; main
/// thread.
class RoadResume {
public:
    /// One kept request.
    struct Request {
        short cmd = 0;
        std::string body;
    };

    /// Keeps a dropped request when it is one of the road's and the hub has
    /// not been reached, replacing one kept before; true when kept. Once the
    /// game is `entered`, login and enter are left to the re-login, which
    /// sends them itself; so is the login while a road re-login is out.
    [[nodiscard]] bool keep(short cmd, const std::string& body, bool entered);
    /// The hub is reached: nothing dropped from now on is kept.
    void finish() { finished_ = true; }
    /// Hands over the kept request, if any, and forgets it.
    std::optional<Request> take();
    /// Before entry: the kept request needs the new connection logged in
    /// first (it comes after the road's login).
    bool needsLogin() const { return kept_ && kept_->cmd != kCmdLogin; }
    /// A re-login was sent for the kept request; its answer is the road's
    /// (`takeLogin`), not a fresh login.
    void loginSent() { loginSent_ = true; }
    /// True once for the answer to the re-login of `loginSent`.
    [[nodiscard]] bool takeLogin();

private:
    std::optional<Request> kept_;
    bool finished_ = false;
    bool loginSent_ = false;
};
