#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Object.h"

namespace eng {
class Transfer;
}
class MyAssetsManagerDelegateProtocol;

/// The resource patch updater. startUpdate asks the update server for the
/// offered patch version (a blocking transfer on the main thread); when it
/// is newer than the installed one ("current-version-code"), a worker
/// thread downloads the package (a zip) and unpacks it into a staging
/// folder beside the patch folder. Back on the main thread the package's
/// own "patch_version.plist" is checked and only then does the staging
/// folder replace the patch folder, so a failed, rejected or interrupted
/// update leaves the installed patch as it was. Progress, success and
/// errors reach the delegate on the main thread, one message per frame,
/// through the Helper pump. Only one update runs in the process at a time.
///
/// Error codes of onError: 0 the package file could not be created, 1
/// network (version file or package), 2 no new version, 3 the package
/// could not be unpacked or installed, 4 the package declares no version or
/// an older one than announced.
///
/// Plain object owned by its user (the patch screen); its destructor stops a
/// running download and waits for the worker. Main thread, except where a
/// function says otherwise.
class MyAssetsManager {
public:
    enum ErrorCode { kCreateFile = 0, kNetwork = 1, kNoNewVersion = 2, kUncompress = 3, kPackageVersion = 4 };

    /// Saved settings: the installed patch's version, and a version whose
    /// package was already downloaded (the download is then skipped).
    static constexpr const char* kCurrentVersionKey = "current-version-code";
    static constexpr const char* kDownloadedVersionKey = "downloaded-version-code";
    /// The package's own declaration of its version (key "patch_version").
    static constexpr const char* kPatchVersionFile = "patch_version.plist";
    static constexpr const char* kPatchVersionKey = "patch_version";
    /// Beside the patch folder: the package while it is unpacked, the
    /// unpacked package until it is checked, and the replaced patch during
    /// the swap.
    static constexpr const char* kPackageSuffix = ".package.zip";
    static constexpr const char* kStagingSuffix = ".staging";
    static constexpr const char* kRetiredSuffix = ".old";
    /// Progress reports closer together than this are skipped.
    static constexpr std::int64_t kProgressIntervalMicros = 100000;

    /// One message from the checks or the worker to the main thread. Plain
    /// value.
    struct Message {
        enum What { kUpdateSucceed = 0, kDownloaded = 1, kProgress = 2, kError = 3 };
        What what = kError;
        int code = 0;
        int percent = 0;
        double received = 0;
        double total = 0;
        MyAssetsManager* manager = nullptr;
        /// The worker's last message: the update is over once it is handled.
        bool ends = false;
    };

    /// The main-thread pump: a FIFO of messages under a mutex, one taken per
    /// frame. Reference-counted; scheduled for a per-frame update from its
    /// creation until stop(). Owned by its updater.
    class Helper : public eng::Object {
    public:
        static Helper* create() { return eng::make<Helper>(); }
        bool init();
        /// Appends under the mutex. Any thread.
        void sendMessage(const Message& message);
        /// Takes the oldest message and acts on it; the callback may destroy
        /// the updater, so nothing of it (nor of the pump) is touched after
        /// the callback. Main thread.
        void update(float dt);
        /// Message kind 0: installs the staged package. Main thread.
        void handleUpdateSucceed(const Message& message);
        /// Unschedules the pump. Main thread.
        void stop();
        /// Messages waiting. Any thread.
        std::size_t pendingMessages() const;

    private:
        mutable std::mutex mutex_;
        std::deque<Message> messages_;
    };

    MyAssetsManager(std::string packageUrl, std::string versionFileUrl, std::string storagePath);
    ~MyAssetsManager();
    MyAssetsManager(const MyAssetsManager&) = delete;
    MyAssetsManager& operator=(const MyAssetsManager&) = delete;

    /// Fetches the version file. True when a newer version is offered (the
    /// transfer handle is then kept for the download); false with error 1
    /// or 2 queued, or with nothing queued when there is no version-file
    /// address, no transfer handle or an update of this updater runs.
    bool checkUpdate();
    /// Starts an update: false when nothing was started, either with an
    /// error queued by checkUpdate or, without any callback to come (see
    /// hasPendingReport), when an update already runs in the process, an
    /// address is missing, the package address has no ".zip" or there is
    /// no storage folder.
    bool startUpdate();
    /// True while a callback is still to come: a message waits or the
    /// worker runs.
    bool hasPendingReport() const;
    /// True while this updater's worker runs. Any thread.
    bool isRunning() const { return running_.load(); }

    void setDelegate(MyAssetsManagerDelegateProtocol* delegate) { delegate_ = delegate; }
    MyAssetsManagerDelegateProtocol* getDelegate() const { return delegate_; }
    /// Seconds to connect for both transfers; 0: no limit.
    void setConnectionTimeout(unsigned seconds) { connectionTimeout_ = seconds; }
    unsigned getConnectionTimeout() const { return connectionTimeout_; }
    const std::string& getPackageUrl() const { return packageUrl_; }
    void setPackageUrl(std::string url) { packageUrl_ = std::move(url); }
    const std::string& getVersionFileUrl() const { return versionFileUrl_; }
    void setVersionFileUrl(std::string url) { versionFileUrl_ = std::move(url); }
    /// Ends with "/" unless empty.
    const std::string& getStoragePath() const { return storagePath_; }
    void setStoragePath(std::string path);
    /// The version file's text of the last check.
    const std::string& getOfferedVersion() const { return version_; }

    /// Empties "current-version-code".
    static void deleteVersion();
    /// "current-version-code".
    static std::string getVersion();
    /// Puts the storage folder first in the resource search paths (once).
    void setSearchPath();
    /// Queues an error message. Any thread.
    void sendErrorMessage(int code);

    /// The patch folder without its closing "/", and the folders and the
    /// package file kept beside it.
    std::string liveFolder() const;
    std::string stagingFolder() const;
    std::string packageFile() const;

    /// A version text as a number (not a number: 0), compared in single
    /// precision.
    static float versionNumber(const std::string& text);
    /// Longest text read as a version.
    static constexpr std::size_t kMaxVersionBytes = 32;
    /// True when `text` is a version: one decimal number of at most 32
    /// bytes that stays finite in single precision. An offered version that
    /// is not is refused like "no new version" (nothing downloaded, nothing
    /// stored); an installed one that is not counts as none.
    [[nodiscard]] static bool isReadableVersion(const std::string& text);
    /// Whether a download progress report at `nowMicros` is passed on: the
    /// last bytes always; else only when more than 0.1 s passed since the
    /// last report made by any updater (a clock gone back counts as due).
    /// Records the time of a report. Any thread.
    static bool shouldReportProgress(std::int64_t nowMicros, double total, double received);

private:
    friend class Helper;

    /// What the worker works with, copied before it starts.
    struct Job {
        std::string packageUrl;
        std::string packageFile;
        std::string stagingFolder;
        bool skipDownload = false;
    };
    void workerMain(Job job);                               // worker thread
    bool download(const Job& job);                          // worker thread
    int onTransferProgress(double total, double received);  // worker thread
    void installStaged();                                   // main thread
    bool swapInStaged();                                    // main thread
    void updateEnded();                                     // main thread

    std::string storagePath_;
    std::string version_;
    std::string packageUrl_;
    std::string versionFileUrl_;
    std::string downloadedVersion_;
    std::unique_ptr<eng::Transfer> curl_;
    eng::Ref<Helper> helper_;
    std::thread thread_;
    unsigned connectionTimeout_ = 0;
    MyAssetsManagerDelegateProtocol* delegate_ = nullptr;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
};
