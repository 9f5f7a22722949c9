/*
 * Gives a client install a lasting device id, kept as one line in a file of its writable folder.
 * idIn() returns the kept id if isValid() accepts it, and otherwise makes a random one and writes
 * it before handing it out.
 */
#include "DeviceAccount.h"

#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace tkclient {

bool DeviceAccount::isValid(const std::string& id)
{
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> DeviceAccount::idIn(const std::string& folder)
{
    const std::string path = eng::fs::join(folder, kFileName);
    if (std::optional<std::string> kept = eng::fs::readFile(path)) {
        while (!kept->empty() && (kept->back() == '\n' || kept->back() == '\r')) kept->pop_back();
        // An empty or damaged file falls through to the making of a new id, which replaces its
        // content.
        if (isValid(*kept)) return kept;
        eng::log("tkclient: %s holds no device id; a new one is made", path.c_str());
    }
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    char id[18];
    // Six two-digit groups and five colons make 17 characters, and the terminator fills the 18th.
    std::snprintf(id, sizeof id, "02:%02x:%02x:%02x:%02x:%02x", byte(source), byte(source), byte(source), byte(source),
                  byte(source));
    if (!eng::fs::writeFileAtomic(path, std::string(id) + "\n")) {
        eng::log("tkclient: the device id cannot be kept in %s", path.c_str());
        return std::nullopt;
    }
    return std::string(id);
}

}  // namespace tkclient
