#pragma once
#include <string>

/// The operator's update server: where the server list page, the patch
/// version file and the patch package are fetched from. The host is a
/// setting with a built-in default; the paths are the constants
/// kServerListPath, kVersionFilePath and kPatchPackagePath. Static
/// operations only; main thread only.
class UpdateServer {
public:
    /// The built-in host: scheme, name and a closing "/".
    static constexpr const char* kDefaultHost = "https://update.example.net/";

    /// The host in use (the default until set).
    static const std::string& host();
    /// Uses `host` from now on; a missing closing "/" is added.
    static void setHost(std::string host);
    /// The full address of `path` on the host in use.
    static std::string address(const char* path);
};
