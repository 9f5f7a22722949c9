/*
 * Carries a resource patch from the version check to the installed folder with one worker thread
 * and a message queue. startUpdate runs checkUpdate, copies what the worker needs into a Job and
 * starts workerMain, which downloads, unpacks into the staging folder and queues messages.
 * Helper::update takes them out on the main thread, joins the worker at the message marked ends,
 * then calls the delegate or runs installStaged. The transfer handle curl_ passes from checkUpdate
 * to the worker, which alone uses it while running_ is true.
 */
#include "util/MyAssetsManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/files/Plist.h"
#include "engine/files/Zip.h"
#include "engine/http/Transfer.h"
#include "engine/storage/Settings.h"
#include "util/MyAssetsManagerDelegateProtocol.h"

namespace {

// The updater whose update is under way, from a started update until its
// last message was handled (or it was destroyed): one at a time in the
// process, since every updater unpacks beside the same patch folder.
// Main thread only.
MyAssetsManager* activeUpdater = nullptr;

// Time of the last progress report of any updater, µs of the steady clock.
std::atomic<std::int64_t> lastProgressReport{0};

// The text "1.5\r\n" gives end 2 and keeps "1.5"; a text of nothing but blanks becomes empty,
// which isReadableVersion refuses.
std::string trimmedRight(std::string text)
{
    const std::size_t end = text.find_last_not_of(" \n\r\t");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// A lone "/" stays, while "/data/patch//" becomes "/data/patch", so a suffix can be added to the
// folder's own name and two spellings of a path compare equal.
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::int64_t steadyMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void flushSettings()
{
    if (!eng::Settings::shared().flush()) eng::log("patch: the settings could not be saved");
}

void removeQuietly(const std::string& path)
{
    if (!eng::fs::removeAll(path)) eng::log("patch: %s could not be removed", path.c_str());
}

}  // namespace

// --- Helper ------------------------------------------------------------------

bool MyAssetsManager::Helper::init()
{
    eng::Scheduler::shared().addUpdate(this, 0);
    return true;
}

void MyAssetsManager::Helper::stop()
{
    eng::Scheduler::shared().removeUpdate(this);
}

void MyAssetsManager::Helper::sendMessage(const Message& message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(message);
}

std::size_t MyAssetsManager::Helper::pendingMessages() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_.size();
}

void MyAssetsManager::Helper::update(float)
{
    // The message is copied out and the lock released before it is acted on: installStaged may
    // call sendMessage, which takes the same non-recursive mutex and would deadlock.
    Message message;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (messages_.empty()) return;
        message = messages_.front();
        messages_.pop_front();
    }
    MyAssetsManager* manager = message.manager;
    // The update is closed before the callback, because the delegate may start another one from
    // inside it, and startUpdate refuses while activeUpdater is set.
    if (message.ends) manager->updateEnded();
    MyAssetsManagerDelegateProtocol* delegate = manager->delegate_;
    switch (message.what) {
        case Message::kUpdateSucceed:
            handleUpdateSucceed(message);
            break;
        case Message::kProgress:
            if (delegate != nullptr) delegate->onProgress(message.percent, message.total, message.received);
            break;
        case Message::kError:
            if (delegate != nullptr) delegate->onError(message.code);
            break;
        // Takes up one frame of the queue but calls nobody.
        case Message::kDownloaded:
            break;
    }
}

void MyAssetsManager::Helper::handleUpdateSucceed(const Message& message)
{
    message.manager->installStaged();
}

// --- MyAssetsManager -----------------------------------------------------------

MyAssetsManager::MyAssetsManager(std::string packageUrl, std::string versionFileUrl, std::string storagePath)
    : packageUrl_(std::move(packageUrl)), versionFileUrl_(std::move(versionFileUrl)), helper_(Helper::create())
{
    setStoragePath(std::move(storagePath));
}

MyAssetsManager::~MyAssetsManager()
{
    // A download in progress is aborted at its next progress call, so the
    // wait below is short; an unpack under way runs to its end.
    cancel_.store(true);
    // The worker uses this object's members, and destroying a thread that is still joinable would
    // terminate the process.
    if (thread_.joinable()) thread_.join();
    if (activeUpdater == this) activeUpdater = nullptr;
    // Messages still queued hold a raw pointer to this updater, so the pump must not run again.
    if (helper_) helper_->stop();
}

void MyAssetsManager::setStoragePath(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    storagePath_ = std::move(path);
}

std::string MyAssetsManager::liveFolder() const
{
    return withoutTrailingSlash(storagePath_);
}

// The storage path "/data/patch/" gives "/data/patch.staging/" here and "/data/patch.package.zip"
// in packageFile. The staging folder is a sibling of the live one, so swapInStaged can put it in
// place by renaming.
std::string MyAssetsManager::stagingFolder() const
{
    return liveFolder() + kStagingSuffix + "/";
}

std::string MyAssetsManager::packageFile() const
{
    return liveFolder() + kPackageSuffix;
}

// Texts compare as decimal numbers, not part by part: "1.10" equals "1.1" and is lower than "1.9".
float MyAssetsManager::versionNumber(const std::string& text)
{
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

bool MyAssetsManager::isReadableVersion(const std::string& text)
{
    if (text.empty() || text.size() > kMaxVersionBytes) return false;
    // Decimal only: strtod would also take "inf", "nan" and hexadecimal.
    if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    // The parse must use up the whole text, so "1.2.3" fails at its second dot. "1e39" parses as a
    // double but is infinite as a float, so it fails too.
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(static_cast<float>(number));
}

void MyAssetsManager::deleteVersion()
{
    eng::Settings::shared().setString(kCurrentVersionKey, "");
}

std::string MyAssetsManager::getVersion()
{
    return eng::Settings::shared().getString(kCurrentVersionKey);
}

void MyAssetsManager::setSearchPath()
{
    const std::vector<std::string> paths = eng::Files::shared().paths();
    // Every "no new version" puts the folder first again; once is enough.
    if (!paths.empty() && withoutTrailingSlash(paths.front()) == liveFolder()) return;
    eng::Files::shared().addPath(storagePath_, true);
}

// Leaves ends false: these errors come from main-thread steps that have no worker to join.
void MyAssetsManager::sendErrorMessage(int code)
{
    Message message;
    message.what = Message::kError;
    message.code = code;
    message.manager = this;
    helper_->sendMessage(message);
}

bool MyAssetsManager::hasPendingReport() const
{
    return running_.load() || helper_->pendingMessages() > 0;
}

bool MyAssetsManager::shouldReportProgress(std::int64_t nowMicros, double total, double received)
{
    // With the last report at 5000000, a call at 5040000 comes 40000 µs later and is skipped,
    // while one at 5100000 passes.
    const std::int64_t elapsed = nowMicros - lastProgressReport.load();
    if (received != total && elapsed > 0 && elapsed < kProgressIntervalMicros) return false;
    lastProgressReport.store(nowMicros);
    return true;
}

bool MyAssetsManager::checkUpdate()
{
    // The worker owns the transfer handle and reads the offered version.
    if (running_.load() || versionFileUrl_.empty()) return false;
    auto transfer = std::make_unique<eng::Transfer>();
    if (!transfer->valid()) return false;

    version_.clear();
    transfer->setUrl(versionFileUrl_);
    transfer->writeToMemory();
    transfer->setConnectTimeout(static_cast<long>(connectionTimeout_));
    const eng::TransferResult result = transfer->perform();
    version_ = trimmedRight(transfer->body());
    if (!result.ok()) {
        eng::log("patch: the version file could not be fetched: %s", result.error.c_str());
        sendErrorMessage(kNetwork);
        return false;
    }
    if (!isReadableVersion(version_)) {
        // An endless or infinite offer would be stored as the installed
        // version and stop every later update.
        eng::log("patch: the offered version (%zu bytes) is unreadable; nothing is downloaded", version_.size());
        version_.clear();
        sendErrorMessage(kNoNewVersion);
        setSearchPath();
        return false;
    }
    const std::string current = getVersion();
    if (!current.empty() && !isReadableVersion(current)) {
        eng::log("patch: the installed version (%zu bytes) is unreadable; it counts as none", current.size());
    }
    // No installed version counts as 0, so a first patch must be offered with a number above 0.
    const float installed = isReadableVersion(current) ? versionNumber(current) : 0.0f;
    const float offered = versionNumber(version_);
    // An offer of -1 is refused whatever is installed. With 1.2 installed, 1.3 goes on, while 1.2
    // or 1.1 ends here and the installed patch is put on the search path.
    if (offered == -1.0f || installed >= offered) {
        sendErrorMessage(kNoNewVersion);
        setSearchPath();
        return false;
    }
    curl_ = std::move(transfer);
    return true;
}

bool MyAssetsManager::startUpdate()
{
    // activeUpdater also covers the time when the worker has cleared running_ but its last message
    // still waits: thread_ is joinable then, and assigning a new thread to it would terminate the
    // process.
    if (activeUpdater != nullptr || running_.load()) {
        eng::log("patch: an update is already running; this one is not started");
        return false;
    }
    if (versionFileUrl_.empty() || packageUrl_.empty() || packageUrl_.find(".zip") == std::string::npos ||
        storagePath_.empty()) {
        return false;
    }
    if (!checkUpdate()) return false;

    // The installed patch stays until the new one is unpacked and checked;
    // only the staging folder starts afresh.
    Job job;
    // The worker reads these copies, so the setters may change the addresses or the storage path
    // during an update without a data race on the strings it uses.
    job.packageUrl = packageUrl_;
    job.packageFile = packageFile();
    job.stagingFolder = stagingFolder();
    // Files left by an interrupted unpack would otherwise end up in the new patch.
    removeQuietly(job.stagingFolder);
    if (!eng::fs::isDirectory(liveFolder()) && !eng::fs::makeDir(liveFolder())) {
        eng::log("patch: the patch folder %s could not be made", liveFolder().c_str());
    }
    downloadedVersion_ = eng::Settings::shared().getString(kDownloadedVersionKey);
    // version_ passed isReadableVersion and so is not empty; an empty saved value therefore never
    // matches and the package is downloaded.
    job.skipDownload = downloadedVersion_ == version_;

    // Both flags are set before the thread starts, since the worker clears running_ itself and a
    // later store here could overwrite that.
    cancel_.store(false);
    running_.store(true);
    activeUpdater = this;
    thread_ = std::thread([this, job] { workerMain(job); });
    return true;
}

int MyAssetsManager::onTransferProgress(double total, double received)
{
    // A result other than 0 makes the transfer stop, which is how the destructor cuts a download
    // short.
    if (cancel_.load()) return 1;
    if (!shouldReportProgress(steadyMicros(), total, received)) return 0;
    Message message;
    message.what = Message::kProgress;
    // 512 of 2048 bytes gives 25; fractions are cut off, and an unknown total of 0 reports 0
    // instead of dividing by it.
    message.percent = total > 0 ? static_cast<int>(received / total * 100) : 0;
    message.received = received;
    message.total = total;
    message.manager = this;
    helper_->sendMessage(message);
    return 0;
}

// Each failure queues its own message with ends set, so workerMain must not send another after a
// false result.
bool MyAssetsManager::download(const Job& job)
{
    std::FILE* file = std::fopen(job.packageFile.c_str(), "wb");
    if (file == nullptr) {
        eng::log("patch: the package file %s could not be created", job.packageFile.c_str());
        curl_.reset();
        Message message;
        message.what = Message::kError;
        message.code = kCreateFile;
        message.manager = this;
        message.ends = true;
        helper_->sendMessage(message);
        return false;
    }
    curl_->setUrl(job.packageUrl);
    curl_->writeToFile(file);
    curl_->setProgress([this](double total, double received) { return onTransferProgress(total, received); });
    const eng::TransferResult result = curl_->perform();
    curl_.reset();
    // Closing writes out the buffered bytes, so a full disk may show only here; the transfer that
    // writes to the file is dropped first.
    const bool closed = std::fclose(file) == 0;
    if (!result.ok() || !closed) {
        eng::log("patch: the package download failed: %s",
                 result.ok() ? "the file could not be closed" : result.error.c_str());
        Message message;
        message.what = Message::kError;
        message.code = kNetwork;
        message.manager = this;
        message.ends = true;
        helper_->sendMessage(message);
        return false;
    }
    return true;
}

void MyAssetsManager::workerMain(Job job)
{
    if (!job.skipDownload) {
        if (!download(job)) {
            running_.store(false);
            return;
        }
        Message downloaded;
        downloaded.what = Message::kDownloaded;
        downloaded.manager = this;
        helper_->sendMessage(downloaded);
    }
    // When the download is skipped, the handle kept by checkUpdate is still there and is released
    // here.
    curl_.reset();

    // Every entry name is checked before anything is written; a name that
    // would leave the folder fails the whole unpack.
    const eng::zip::UnpackResult unpacked = eng::zip::unpackAll(job.packageFile, job.stagingFolder);
    Message message;
    message.manager = this;
    message.ends = true;
    if (unpacked.ok) {
        message.what = Message::kUpdateSucceed;
    } else {
        eng::log("patch: the package could not be unpacked: %s", unpacked.error.c_str());
        // Forgetting the downloaded version makes the next update fetch the package again instead
        // of unpacking the same bad file.
        eng::Settings::shared().setString(kDownloadedVersionKey, "");
        flushSettings();
        if (!eng::fs::removeFile(job.packageFile)) eng::log("patch: the package file could not be removed");
        removeQuietly(job.stagingFolder);
        message.what = Message::kError;
        message.code = kUncompress;
    }
    // Queued before running_ is cleared, so hasPendingReport sees no gap between the two. Clearing
    // the flag must remain the worker's last use of this object.
    helper_->sendMessage(message);
    running_.store(false);
}

void MyAssetsManager::updateEnded()
{
    // The join is short: after queuing its last message the worker only clears running_ and
    // returns.
    if (thread_.joinable()) thread_.join();
    if (activeUpdater == this) activeUpdater = nullptr;
}

// For a live folder "patch", it becomes "patch.old", "patch.staging" becomes "patch", and
// "patch.old" is deleted. False means the staged folder was not put in place.
bool MyAssetsManager::swapInStaged()
{
    const std::string live = liveFolder();
    const std::string retired = live + kRetiredSuffix;
    const std::string staged = withoutTrailingSlash(stagingFolder());
    // A folder left from an earlier swap would stand in the way of the rename below.
    removeQuietly(retired);
    const bool hadLive = eng::fs::isDirectory(live);
    if (hadLive && !eng::fs::rename(live, retired)) return false;
    if (!eng::fs::rename(staged, live)) {
        // Put the old patch back: it must keep working.
        if (hadLive && !eng::fs::rename(retired, live)) eng::log("patch: the old patch could not be put back");
        return false;
    }
    removeQuietly(retired);
    return true;
}

// Runs after updateEnded, so the worker is gone. Errors are queued and reach the delegate in a
// later frame, while success is reported directly.
void MyAssetsManager::installStaged()
{
    eng::Settings& settings = eng::Settings::shared();
    const std::string declaration = stagingFolder() + kPatchVersionFile;
    std::string declared;
    bool hasDeclared = false;
    if (eng::fs::isFile(declaration)) {
        if (eng::Map* dict = eng::plist::readMap(declaration)) {
            if (auto* value = dict->get<eng::Text>(kPatchVersionKey)) {
                declared = value->str();
                hasDeclared = isReadableVersion(declared);
            }
        }
    }
    // Done whatever the outcome, so a package that is then refused is downloaded anew at the next
    // try.
    settings.setString(kDownloadedVersionKey, "");
    if (!eng::fs::removeFile(packageFile())) eng::log("patch: the package file could not be removed");

    // For an offered 1.3 a package declaring 1.3 or 1.4 is accepted and one declaring 1.2 is
    // refused.
    if (!hasDeclared || versionNumber(declared) < versionNumber(version_)) {
        // The installed patch and its version stay as they were.
        eng::log("patch: the package declares %s for the offered %s; it is not installed",
                 hasDeclared ? declared.c_str() : "no readable version", version_.c_str());
        removeQuietly(stagingFolder());
        flushSettings();
        sendErrorMessage(kPackageVersion);
        return;
    }
    if (!swapInStaged()) {
        eng::log("patch: the unpacked package could not replace the patch folder");
        removeQuietly(stagingFolder());
        flushSettings();
        sendErrorMessage(kUncompress);
        return;
    }
    setSearchPath();
    // Saved only after the swap, so a failed swap keeps the old version on record. The package's
    // own number is stored, and later offers are compared with it.
    settings.setString(kCurrentVersionKey, declared);
    flushSettings();
    // Must stay the last step, since the delegate may destroy this updater.
    if (delegate_ != nullptr) delegate_->onSuccess();
}
