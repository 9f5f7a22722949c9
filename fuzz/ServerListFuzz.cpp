// The server-list page parser on arbitrary downloaded text. Checks: a page
// is read whole or not at all; every server read has a name, an address
// and a port in 1-65535; only a malformed page says why.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "View/MainMenu/ServerListLayer.h"
#include "engine/core/AutoreleasePool.h"
#include "models/Server.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::vector<eng::Ref<Server>> servers;
        std::string problem;
        const ServerListLayer::Page page = ServerListLayer::parseServerList(text, servers, problem);
        check(page == ServerListLayer::Page::Listed || servers.empty());
        check(problem.empty() == (page != ServerListLayer::Page::Malformed));
        for (const eng::Ref<Server>& server : servers) {
            check(server->getServerPort() >= 1 && server->getServerPort() <= 65535);
            check(server->getServerName() != nullptr && server->getServerName()->size() > 0);
            check(server->getServerIp() != nullptr && server->getServerIp()->size() > 0);
        }
    }
    eng::AutoreleasePool::shared().drain();
    return 0;
}
