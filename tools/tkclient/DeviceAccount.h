#pragma once
#include <optional>
#include <string>

namespace tkclient {

/// The device account of one client install: the address a phone would
/// report for the device login, made once at random (a locally
/// administered MAC address, "02:xx:xx:xx:xx:xx") and kept in the client's
/// writable folder, so that a later run logs in to the same account.
/// Static operations only.
class DeviceAccount {
public:
    static constexpr const char* kFileName = "device-id";

    /// The id kept in `folder`, made and kept first when there is none (or
    /// the file does not hold one). Nullopt when it cannot be kept.
    static std::optional<std::string> idIn(const std::string& folder);
    /// True for an id the device login can carry.
    static bool isValid(const std::string& id);
};

}  // namespace tkclient
