/*
 * Keeps the host and the per-path addresses in function-local statics built on first use, so the
 * calls need no setup order and a setter's change shows in the next address().
 */
#include "util/UpdateServer.h"

#include <map>

namespace {
std::string& current()
{
    static std::string host = UpdateServer::kDefaultHost;
    return host;
}

std::map<std::string, std::string>& ownAddresses()
{
    static std::map<std::string, std::string> addresses;
    return addresses;
}
}  // namespace

const std::string& UpdateServer::host()
{
    return current();
}

void UpdateServer::setHost(std::string host)
{
    // Emptiness is tested first because back() needs a character; "a.b" becomes "a.b/" and an
    // empty host "/".
    if (host.empty() || host.back() != '/') host += '/';
    current() = std::move(host);
}

void UpdateServer::setAddress(const std::string& path, std::string url)
{
    if (url.empty()) {
        ownAddresses().erase(path);
    } else {
        ownAddresses()[path] = std::move(url);
    }
}

std::string UpdateServer::address(const char* path)
{
    const std::string name = path != nullptr ? path : "";
    const auto own = ownAddresses().find(name);
    if (own != ownAddresses().end()) return own->second;
    return current() + name;
}
