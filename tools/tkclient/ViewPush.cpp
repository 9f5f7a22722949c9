/*
 * Sends one blocking POST and turns the outcome into an optional error text, so an empty result
 * means success. The reply is traced before it is judged, which leaves a refusal readable in the
 * trace too.
 */
#include "ViewPush.h"

#include <httplib.h>

#include "Trace.h"

namespace tkclient {

namespace {

constexpr int kHttpSeconds = 5;

/// `host` without the slashes the ready line ends on.
std::string siteOf(std::string host)
{
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

std::optional<std::string> askViewPush(const std::string& host, const char* path, const std::string& mode, Trace& trace)
{
    if (host.empty()) return "the " + mode + " needs the dev server's HTTP site (--update-host) to push its view";
    httplib::Client site(siteOf(host));
    site.set_connection_timeout(kHttpSeconds);
    site.set_read_timeout(kHttpSeconds);
    const httplib::Result answer = site.Post(path);
    if (!answer)
        return "the dev server's " + std::string(path) + " did not answer: " + httplib::to_string(answer.error());
    // Trailing newlines must go before the exact comparison below: "pushed 0\n" would otherwise
    // pass as a push.
    std::string body = answer->body;
    while (!body.empty() && body.back() == '\n') body.pop_back();
    trace.line("bot", "asked the dev server for the " + mode + " view: " + std::to_string(answer->status) + " \"" +
                          body + "\"");
    // "pushed 2" with status 200 succeeds; "pushed 0" is an answer, yet counts as failure because
    // no view went out.
    if (answer->status != 200 || body.rfind("pushed ", 0) != 0 || body == "pushed 0") {
        return "the dev server pushed no " + mode + " view";
    }
    return std::nullopt;
}

}  // namespace tkclient
