#include "models/RoadResume.h"

#include <utility>

#include "engine/core/Log.h"
#include "net/Command.h"

namespace {

// The requests the road sends on its way to the hub (the push token just
// before the hub opens). After entry the re-login sends login and enter.
bool isRoadCommand(short cmd, bool entered)
{
    if (cmd == kCmdLogin || cmd == kCmdGameStart) return !entered;
    return cmd == kCmdCreatePlayer || cmd == kCmdCardList || cmd == kCmdPushToken;
}

}  // namespace

bool RoadResume::keep(short cmd, const std::string& body, bool entered)
{
    if (finished_ || !isRoadCommand(cmd, entered)) return false;
    // A re-login for the kept request is sent again at the next connect;
    // the kept request must not give way to it.
    if (cmd == kCmdLogin && loginSent_) return false;
    // The body may hold the login token: it stays in memory and is never logged.
    kept_ = Request{cmd, body};
    eng::log("RoadResume: command %d of the road kept, sent again once the link is back", cmd);
    return true;
}

std::optional<RoadResume::Request> RoadResume::take()
{
    std::optional<Request> request = std::move(kept_);
    kept_.reset();
    return request;
}

bool RoadResume::takeLogin()
{
    const bool sent = loginSent_;
    loginSent_ = false;
    return sent;
}
