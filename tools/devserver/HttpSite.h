#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace devserver {

/// The HTTP side of the development server, on cpp-httplib: the server-list
/// page and the resource patch files (the version file and the package),
/// read from the patch folder at each request, so files dropped in later
/// are served at once. With no patch folder, or no version file in it, the
/// version file says -1 (no update offered) and the package is not found.
/// Owned by the server; start and stop on one thread, requests on its own.
class HttpSite {
public:
    /// Paths the client asks for.
    static constexpr const char* kServerListPath = "/ip_zv_1.html";
    static constexpr const char* kVersionPath = "/patch/version_valerun";
    static constexpr const char* kPackagePath = "/patch/patch_valerun.zip";
    /// Their files in the patch folder.
    static constexpr const char* kVersionFile = "version_valerun";
    static constexpr const char* kPackageFile = "patch_valerun.zip";
    /// POST: pushes the arena's state (990) to every logged-in session.
    static constexpr const char* kArenaViewPushPath = "/push/arena-view";
    /// POST: pushes the Nanban view (2005) to every logged-in session.
    static constexpr const char* kNanbanViewPushPath = "/push/nanban-view";
    /// POST: pushes the tournament view (650) to every logged-in session.
    static constexpr const char* kFiveViewPushPath = "/push/five-view";

    /// POST (form fields amount, count, extra): the channel payment
    /// service's notify of a paid purchase.
    static constexpr const char* kPayNotifyPath = "/robot/sdk/ZV/payLengJing";
    /// Credits the role the extra data names with `count` gold; false when
    /// it names none or the game side could not be reached. HTTP threads.
    using PayNotify = std::function<bool(int amount, int count, const std::string& extra)>;

    /// Pushes 990 to every logged-in session and says to how many; none
    /// when the game side could not be reached. Called on an HTTP thread.
    using ArenaViewPush = std::function<std::optional<int>()>;
    /// The same for the Nanban view 2005.
    using NanbanViewPush = std::function<std::optional<int>()>;
    /// The same for the tournament view 650.
    using FiveViewPush = std::function<std::optional<int>()>;

    /// The server-list page of one game server (id 1, type 1: the default
    /// choice) at `host`:`gamePort`.
    static std::string serverListPage(const std::string& host, int gamePort);

    /// `patchDir` empty: the empty patch state.
    HttpSite(std::string serverListPage, std::string patchDir);
    ~HttpSite();
    HttpSite(const HttpSite&) = delete;
    HttpSite& operator=(const HttpSite&) = delete;

    /// Listens on `address`:`port` (0: a free port) and serves on a thread
    /// of its own; on true it already answers requests.
    /// Set before start(); without it the push path is not found.
    void setArenaViewPush(ArenaViewPush push) { arenaViewPush_ = std::move(push); }
    /// Set before start(); without it the Nanban push path is not found.
    void setNanbanViewPush(NanbanViewPush push) { nanbanViewPush_ = std::move(push); }
    /// Set before start(); without it the tournament push path is not found.
    void setFiveViewPush(FiveViewPush push) { fiveViewPush_ = std::move(push); }
    /// Set before start(); without it the payment notify is not found.
    void setPayNotify(PayNotify notify) { payNotify_ = std::move(notify); }
    [[nodiscard]] bool start(const std::string& address, int port);
    void stop();
    int port() const { return port_; }

private:
    void answer(const void* request, void* response) const;            // HTTP threads
    std::optional<std::string> readPatchFile(const char* name) const;  // HTTP threads

    std::string page_;
    std::string patchDir_;
    ArenaViewPush arenaViewPush_;
    NanbanViewPush nanbanViewPush_;
    FiveViewPush fiveViewPush_;
    PayNotify payNotify_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace devserver
