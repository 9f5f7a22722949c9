#pragma once
#include <string>

/// The operator's update server: where the server list page, the patch
/// version file and the patch package are fetched from. The host is a
/// setting with a built-in default; the paths are the constants
/// kServerListPath, kVersionFilePath and kPatchPackagePath, each of which
/// may instead be given a full address of its own (a server laid out
/// differently). Static operations only; main thread only.
class UpdateServer {
public:
    /// The built-in host: scheme, name and a closing "/".
    static constexpr const char* kDefaultHost = "https://update.example.net/";

    /// The host in use (the default until set).
    static const std::string& host();
    /// Uses `host` from now on; a missing closing "/" is added.
    static void setHost(std::string host);
    /// `path` is fetched from `url` from now on, whatever the host; an empty
    /// `url` gives the path back to the host.
    static void setAddress(const std::string& path, std::string url);
    /// The full address of `path`: its own address when it has one, else
    /// `path` on the host in use.
    static std::string address(const char* path);
};
