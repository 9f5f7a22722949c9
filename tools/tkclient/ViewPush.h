#pragma once
#include <optional>
#include <string>

namespace tkclient {

class Trace;

/// Asks the development server's HTTP site to push a mode's view to every
/// logged-in session, as the modes whose view no screen asks for are
/// reached: a POST to `path` at `host` ("scheme://host:port", the
/// --update-host site). The answer goes to the trace as the view of
/// `mode`. Nothing when a view was pushed, else why not. Main thread; it
/// waits at most a few seconds for the site.
std::optional<std::string> askViewPush(const std::string& host, const char* path, const std::string& mode,
                                       Trace& trace);

}  // namespace tkclient
