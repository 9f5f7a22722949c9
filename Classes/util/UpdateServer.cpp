#include "util/UpdateServer.h"

namespace {
std::string& current()
{
    static std::string host = UpdateServer::kDefaultHost;
    return host;
}
}  // namespace

const std::string& UpdateServer::host()
{
    return current();
}

void UpdateServer::setHost(std::string host)
{
    if (host.empty() || host.back() != '/') host += '/';
    current() = std::move(host);
}

std::string UpdateServer::address(const char* path)
{
    return current() + (path != nullptr ? path : "");
}
