// The patch updater against a real loopback HTTP server, with real zip
// packages and a real worker thread: every error code with the settings it
// leaves, success, an interrupted download, hostile packages, one update at
// a time, and the destructor during a download.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/storage/Settings.h"
#include "support/Harness.h"
#include "support/HttpServer.h"
#include "support/SearchPaths.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"
#include "support/ZipBuilder.h"
#include "util/MyAssetsManager.h"
#include "util/MyAssetsManagerDelegateProtocol.h"

namespace {

using eng::test::HttpRoute;
using eng::test::ZipBuilder;

const char* const kVersionPath = "/patch/version";
// The .zip ending matters: an address ending in .rar is refused before any request is made.
const char* const kPackagePath = "/patch/p.zip";

// The version file that a package carries inside. After an install, the version stored in the
// settings is this one, not the one the server offered.
std::string versionPlist(const std::string& version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>patch_version</key><string>" +
           version + "</string></dict></plist>\n";
}

/// Everything the delegate heard, in order.
struct Recorder : MyAssetsManagerDelegateProtocol {
    void onError(int code) override { events.push_back("error " + std::to_string(code)); }
    // Progress is kept apart from the events because the number of reports depends on timing. The
    // events can then be compared as an exact list.
    void onProgress(int percent, double total, double now) override
    {
        percents.push_back(percent);
        lastTotal = total;
        lastNow = now;
    }
    void onSuccess() override { events.push_back("success"); }
    std::vector<std::string> events;
    std::vector<int> percents;
    double lastTotal = 0;
    double lastNow = 0;
};

class PatchUpdater : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Settings::shared().reload();
        ASSERT_TRUE(server.start());
        // Kept without a slash at the end, so tests append "/" for paths inside it and
        // ".package.zip" for the file beside it.
        live = writable.path() + "torvPatch";
        ASSERT_TRUE(eng::fs::makeDir(live));
        // This file marks the old patch: it must survive every failure and be gone after an
        // install.
        writable.write("torvPatch/old.txt", "old patch");
    }
    void TearDown() override
    {
        // The updater goes first, so that its worker has stopped while the server, the recorder
        // and the folders still exist.
        updater.reset();
        eng::Settings::shared().reload();
    }

    MyAssetsManager& make()
    {
        // Assignment destroys an earlier updater only after the new one is built. A test that
        // needs the old one gone first has to reset it itself.
        updater = std::make_unique<MyAssetsManager>(server.url(kPackagePath), server.url(kVersionPath), live);
        updater->setDelegate(&heard);
        updater->setConnectionTimeout(15);
        return *updater;
    }
    void offer(const std::string& version, const std::string& package)
    {
        server.route(kVersionPath, HttpRoute{200, version});
        HttpRoute route{200, package, "application/zip"};
        server.route(kPackagePath, route);
    }
    /// Steps frames until the delegate heard its last word (real-time bound).
    bool finish()
    {
        // The first event alone is not enough: waiting until no report is pending lets a wrong
        // second one arrive too, so that the tests for a single event can catch it.
        return eng::test::stepUntil(h, [&] { return !heard.events.empty() && !updater->hasPendingReport(); });
    }
    // The default text tells a key that was never stored from one stored as an empty string, which
    // is what an install leaves for the downloaded version.
    static std::string setting(const char* key) { return eng::Settings::shared().getString(key, "(unset)"); }
    bool oldPatchIntact() const { return eng::fs::readFile(live + "/old.txt").value_or("") == "old patch"; }

    eng::test::Harness h;
    eng::test::ScopedWritablePath writable;
    eng::test::ScopedSearchPaths paths{{"somewhere"}};
    eng::test::HttpServer server;
    std::string live;
    Recorder heard;
    std::unique_ptr<MyAssetsManager> updater;
};

TEST_F(PatchUpdater, InstallsANewerPackageInPlaceOfTheOldPatch)
{
    eng::Settings::shared().setString(MyAssetsManager::kCurrentVersionKey, "1.0");
    eng::Settings::shared().setString(MyAssetsManager::kDownloadedVersionKey, "0.5");
    // The line break and spaces after the number are dropped: the offer reads as "1.1" below.
    offer("1.1\n  ", ZipBuilder()
                         .file("patch_version.plist", versionPlist("1.1"))
                         .folder("textInfo/")
                         .file("textInfo/Text.plist", "patched")
                         .bytes());
    ASSERT_TRUE(make().startUpdate());
    // The offer is known as soon as startUpdate() returns, so the version file is fetched inside
    // that call. Only the package is left to the worker.
    EXPECT_EQ(updater->getOfferedVersion(), "1.1");
    ASSERT_TRUE(finish());

    EXPECT_EQ(heard.events, std::vector<std::string>{"success"});
    EXPECT_EQ(setting(MyAssetsManager::kCurrentVersionKey), "1.1");
    EXPECT_EQ(setting(MyAssetsManager::kDownloadedVersionKey), "");
    // Reloading drops what is only in memory, so the next check shows that the new version was
    // really stored.
    eng::Settings::shared().reload();
    EXPECT_EQ(setting(MyAssetsManager::kCurrentVersionKey), "1.1");

    EXPECT_EQ(eng::fs::readFile(live + "/textInfo/Text.plist").value_or(""), "patched");
    // The folder is replaced, not merged: the package has no old.txt, so the file must be gone.
    EXPECT_FALSE(eng::fs::isFile(live + "/old.txt"));
    EXPECT_FALSE(eng::fs::isFile(updater->packageFile()));
    EXPECT_FALSE(eng::fs::isDirectory(updater->stagingFolder()));
    // Only the owner may read, write or enter the folders, both the patch folder itself and one
    // made from a zip entry.
    EXPECT_EQ(eng::test::fileMode(live), 0700);
    EXPECT_EQ(eng::test::fileMode(live + "/textInfo"), 0700);
    // The patch folder comes first in the search order, so that a patched file is found before the
    // one it replaces.
    EXPECT_EQ(eng::Files::shared().paths().front(), live + "/");
    ASSERT_FALSE(heard.percents.empty());
    // The last report must get through however soon it follows the one before, or a progress
    // display would stop short of 100.
    EXPECT_EQ(heard.percents.back(), 100);
    EXPECT_EQ(heard.lastNow, heard.lastTotal);
}

// Columns: installed version, the version file ("404": none), the package
// (none: the route answers 404), the error, and the installed version
// afterwards.
struct ErrorRow {
    std::string name;
    std::string installed;
    std::string versionFile;
    // A function, so the zip is built only when its row runs. A null one leaves the package route
    // unset, and the server then answers 404.
    std::function<std::string()> package;
    int error;
    std::string installedAfter;
};

class PatchErrors : public PatchUpdater, public ::testing::WithParamInterface<ErrorRow> {};

TEST_P(PatchErrors, ReportOnceAndKeepTheInstalledPatch)
{
    const ErrorRow& row = GetParam();
    eng::Settings::shared().setString(MyAssetsManager::kCurrentVersionKey, row.installed);
    eng::Settings::shared().setString(MyAssetsManager::kDownloadedVersionKey, "0.1");
    if (row.versionFile != "404") server.route(kVersionPath, HttpRoute{200, row.versionFile});
    const std::string package = row.package ? row.package() : std::string();
    if (!package.empty()) server.route(kPackagePath, HttpRoute{200, package, "application/zip"});
    // A folder standing where the package file should go makes it impossible to create that file.
    if (row.error == MyAssetsManager::kCreateFile) ASSERT_TRUE(eng::fs::makeDir(live + ".package.zip"));

    // The result is not checked because it differs by row: a bad version file is found inside the
    // call, while package errors come later from the worker. Both kinds end as a report to the
    // delegate.
    make().startUpdate();
    ASSERT_TRUE(finish());
    EXPECT_EQ(heard.events, std::vector<std::string>{"error " + std::to_string(row.error)});
    EXPECT_EQ(setting(MyAssetsManager::kCurrentVersionKey), row.installedAfter);
    // An attempt to install forgets the downloaded version.
    const bool installTried =
        row.error == MyAssetsManager::kUncompress || row.error == MyAssetsManager::kPackageVersion;
    EXPECT_EQ(setting(MyAssetsManager::kDownloadedVersionKey), installTried ? "" : "0.1");
    EXPECT_TRUE(oldPatchIntact());
    EXPECT_FALSE(eng::fs::isDirectory(updater->stagingFolder()));
    // Where the climbing entry would land: "../evil.txt" taken from torvPatch.staging/ leads to
    // the writable folder itself.
    EXPECT_FALSE(eng::fs::isFile(writable.path() + "evil.txt"));
    // No new version still puts the installed patch first.
    EXPECT_EQ(eng::Files::shared().paths().front() == live + "/", row.error == MyAssetsManager::kNoNewVersion);
}

std::string goodPackage(const std::string& version)
{
    return ZipBuilder().file("patch_version.plist", versionPlist(version)).bytes();
}

// The number after the package is the expected error code. Versions compare as decimal numbers and
// an offer must be greater: 1.10 reads as 1.1, which is below 1.9, and 2.0 equals 2, so both rows
// report code 2. With code 3 the package cannot be unpacked. With code 4 it unpacks, but its own
// version is too old, absent or unreadable.
INSTANTIATE_TEST_SUITE_P(
    Codes, PatchErrors,
    ::testing::Values(
        ErrorRow{"package_file_not_created", "0", "2", [] { return goodPackage("2"); }, 0, "0"},
        ErrorRow{"version_file_missing", "1.0", "404", nullptr, 1, "1.0"},
        ErrorRow{"package_missing", "1.0", "2", nullptr, 1, "1.0"},
        ErrorRow{"offer_withdrawn", "", "-1", nullptr, 2, ""},
        ErrorRow{"installed_is_newer_as_a_number", "1.9", "1.10", nullptr, 2, "1.9"},
        ErrorRow{"same_version_written_otherwise", "2", "2.0\n", nullptr, 2, "2"},
        ErrorRow{
            "entry_climbing_out", "1.0", "2",
            [] { return ZipBuilder().file("patch_version.plist", versionPlist("2")).file("../evil.txt", "x").bytes(); },
            3, "1.0"},
        ErrorRow{
            "absolute_entry", "1.0", "2",
            [] {
                // The bad entry comes first here and second in the row above. Refusing at once and
                // refusing after a file was already unpacked must both leave no staging folder.
                return ZipBuilder().file("/tmp/evil.txt", "x").file("patch_version.plist", versionPlist("2")).bytes();
            },
            3, "1.0"},
        ErrorRow{
            "nested_file_without_its_folder", "1.0", "2",
            [] {
                // Folders need an entry of their own before the files in them, as the install test
                // does with textInfo/. Here ccbi/ has none, so the whole package is refused.
                return ZipBuilder().file("patch_version.plist", versionPlist("2")).file("ccbi/a.ccbi", "{}").bytes();
            },
            3, "1.0"},
        ErrorRow{"not_a_zip", "1.0", "2", [] { return std::string("this is no archive"); }, 3, "1.0"},
        ErrorRow{"declares_an_older_version", "1.0", "1.1", [] { return goodPackage("1.0"); }, 4, "1.0"},
        ErrorRow{"declares_no_version", "1.0", "1.1", [] { return ZipBuilder().file("a.png", "p").bytes(); }, 4, "1.0"},
        ErrorRow{"declares_an_unreadable_version", "1.0", "1.1", [] { return goodPackage("1e999"); }, 4, "1.0"}),
    eng::test::RowName());

// Columns: the version file (the installed version is 0.5), and whether the
// package is then fetched and installed; otherwise it is "no new version".
struct OfferRow {
    std::string name;
    std::string versionFile;
    bool installs;
};

class PatchOffers : public PatchUpdater, public ::testing::WithParamInterface<OfferRow> {};

TEST_P(PatchOffers, AnUnreadableVersionDownloadsAndStoresNothing)
{
    const OfferRow& row = GetParam();
    eng::Settings::shared().setString(MyAssetsManager::kCurrentVersionKey, "0.5");
    eng::Settings::shared().setString(MyAssetsManager::kDownloadedVersionKey, "0.1");
    // Stored now so that the reload further down brings back these two values. A difference there
    // then comes from the update itself.
    ASSERT_TRUE(eng::Settings::shared().flush());
    // The package declares 3 whatever is offered, so an accepted row ends with 3 installed even
    // when the offer said 2.
    offer(row.versionFile, goodPackage("3"));

    EXPECT_EQ(make().startUpdate(), row.installs);
    // Also needed when nothing was started: a refused offer still reaches the delegate as a
    // report, in a later frame.
    ASSERT_TRUE(finish());
    bool packageFetched = false;
    // The server's own record is the proof that a refused offer did not cost a download.
    for (const eng::test::HttpRecord& request : server.requests()) packageFetched |= request.path == kPackagePath;
    EXPECT_EQ(packageFetched, row.installs);
    if (row.installs) {
        EXPECT_EQ(heard.events, std::vector<std::string>{"success"});
        EXPECT_EQ(setting(MyAssetsManager::kCurrentVersionKey), "3");
        return;
    }
    EXPECT_EQ(heard.events, std::vector<std::string>{"error 2"});
    eng::Settings::shared().reload();
    EXPECT_EQ(setting(MyAssetsManager::kCurrentVersionKey), "0.5");
    EXPECT_EQ(setting(MyAssetsManager::kDownloadedVersionKey), "0.1");
    EXPECT_TRUE(oldPatchIntact());
}

// The whole text must be one finite decimal number of at most 32 bytes, apart from white space at
// the end. "1." with 30 zeros has 32 bytes and passes; one more zero is refused although the value
// is still 1. 1e39 fits a double but not a float, whose limit is about 3.4e38. Negative numbers
// are readable but not newer than 0.5.
INSTANTIATE_TEST_SUITE_P(Texts, PatchOffers,
                         ::testing::Values(OfferRow{"plain", "2\n", true}, OfferRow{"exponent", "2e0", true},
                                           OfferRow{"thirty_two_bytes", "1." + std::string(30, '0'), true},
                                           OfferRow{"empty", "", false}, OfferRow{"nan", "nan", false},
                                           OfferRow{"inf", "inf", false}, OfferRow{"beyond_double", "1e999", false},
                                           OfferRow{"beyond_float", "1e39", false},
                                           OfferRow{"hexadecimal", "0x10", false},
                                           OfferRow{"trailing_text", "2 beta", false},
                                           OfferRow{"thirty_three_bytes", "1." + std::string(31, '0'), false},
                                           OfferRow{"a_mebibyte_of_nines", std::string(1 << 20, '9'), false},
                                           OfferRow{"withdrawn", "-1", false}, OfferRow{"negative", "-2", false}),
                         eng::test::RowName());

TEST_F(PatchUpdater, AnUnreadableInstalledVersionCountsAsNone)
{
    // What an endless offer left behind before it was refused.
    eng::Settings::shared().setString(MyAssetsManager::kCurrentVersionKey, std::string(1 << 20, '9'));
    // If the stored nines counted as a huge number, no offer could ever be newer and the game
    // would stay without updates. Counting them as no version lets 1.2 install.
    offer("1.2", goodPackage("1.2"));
    ASSERT_TRUE(make().startUpdate());
    ASSERT_TRUE(finish());
    EXPECT_EQ(heard.events, std::vector<std::string>{"success"});
    EXPECT_EQ(setting(MyAssetsManager::kCurrentVersionKey), "1.2");
}

// The update server's certificate is verified.
TEST_F(PatchUpdater, AnUntrustedCertificateIsANetworkError)
{
    eng::test::HttpServer tls(eng::test::HttpServer::Tls::On);
    ASSERT_TRUE(tls.start());
    tls.route(kVersionPath, HttpRoute{200, "9"});
    updater = std::make_unique<MyAssetsManager>(tls.url(kPackagePath), tls.url(kVersionPath), live);
    updater->setDelegate(&heard);
    // The version request fails inside the call, so no worker starts, but the error still arrives
    // as a report after some frames.
    EXPECT_FALSE(updater->startUpdate());
    ASSERT_TRUE(finish());
    EXPECT_EQ(heard.events, std::vector<std::string>{"error 1"});
    // The connection is given up during the TLS handshake, before any HTTP request is sent.
    EXPECT_EQ(tls.requestCount(kVersionPath), 0u);
}

TEST_F(PatchUpdater, AnInterruptedDownloadKeepsTheOldPatch)
{
    eng::Settings::shared().setString(MyAssetsManager::kCurrentVersionKey, "1");
    std::string big(200000, 'z');
    // The large entry is stored uncompressed. Deflate would shrink 200000 equal letters to almost
    // nothing, and half of the package would no longer lie inside this entry.
    const std::string package = ZipBuilder()
                                    .file("patch_version.plist", versionPlist("2"))
                                    .file("big.bin", big, ZipBuilder::Method::Stored)
                                    .bytes();
    server.route(kVersionPath, HttpRoute{200, "2"});
    HttpRoute cut{200, package, "application/zip"};
    cut.cutAfter = static_cast<long>(package.size() / 2);
    server.route(kPackagePath, cut);
    ASSERT_TRUE(make().startUpdate());
    ASSERT_TRUE(finish());
    // Code 1, not 3: the short transfer is noticed as a network error, and the half file is not
    // unpacked.
    EXPECT_EQ(heard.events, std::vector<std::string>{"error 1"});
    EXPECT_EQ(setting(MyAssetsManager::kCurrentVersionKey), "1");
    EXPECT_TRUE(oldPatchIntact());
    EXPECT_FALSE(eng::fs::isFile(live + "/big.bin"));
}

TEST_F(PatchUpdater, OneUpdateAtATimeInTheProcess)
{
    server.route(kVersionPath, HttpRoute{200, "2"});
    HttpRoute slow{200, goodPackage("2"), "application/zip"};
    // Sixteen bytes every 20 ms keep the first download running during the checks below: a package
    // of 320 bytes would take about 400 ms.
    slow.chunkBytes = 16;
    slow.chunkDelayMs = 20;
    server.route(kPackagePath, slow);
    ASSERT_TRUE(make().startUpdate());

    EXPECT_FALSE(updater->startUpdate());
    MyAssetsManager second(server.url(kPackagePath), server.url(kVersionPath), live);
    Recorder secondHeard;
    second.setDelegate(&secondHeard);
    // The limit holds for the process, not for one object: a second updater is refused just like a
    // second start of the first.
    EXPECT_FALSE(second.startUpdate());
    // A refused start is no failed update, so its delegate hears nothing. It is also refused
    // before the version is asked for, which is why the server still counts one request.
    EXPECT_FALSE(second.hasPendingReport());
    EXPECT_EQ(server.requestCount(kVersionPath), 1u);

    ASSERT_TRUE(finish());
    EXPECT_EQ(heard.events, std::vector<std::string>{"success"});
    EXPECT_TRUE(secondHeard.events.empty());
    // Once the first is over, the next may run (and finds nothing newer).
    EXPECT_FALSE(second.startUpdate());
    // This time the attempt really ran: version 2 is installed by now, so the offer is not newer
    // and a report is waiting.
    EXPECT_TRUE(second.hasPendingReport());
}

TEST_F(PatchUpdater, NothingStartsWithoutUsableAddresses)
{
    updater = std::make_unique<MyAssetsManager>(server.url("/patch/p.rar"), server.url(kVersionPath), live);
    // Addresses are checked before anything else. A wrong ending or an empty address gives false
    // with no report, so a caller that waits for the delegate would wait for ever.
    EXPECT_FALSE(updater->startUpdate());
    updater->setPackageUrl("");
    EXPECT_FALSE(updater->startUpdate());
    EXPECT_FALSE(updater->hasPendingReport());
    EXPECT_EQ(server.requestCount(kVersionPath), 0u);
}

TEST_F(PatchUpdater, DestroyingItDuringADownloadStopsTheWorkerAtOnce)
{
    server.route(kVersionPath, HttpRoute{200, "2"});
    HttpRoute crawl{200, std::string(100000, 'x'), "application/zip"};
    // At 100 bytes every 50 ms the 100000 bytes would take 50 seconds, so a destructor that waited
    // for the end of the download would hold the test up plainly.
    crawl.chunkBytes = 100;
    crawl.chunkDelayMs = 50;
    server.route(kPackagePath, crawl);
    ASSERT_TRUE(make().startUpdate());
    // Waits until the server has the package request, so that the updater is destroyed during the
    // transfer and not before it.
    ASSERT_TRUE(eng::test::waitUntil([&] { return server.requestCount(kPackagePath) == 1; }));
    updater.reset();
    EXPECT_TRUE(oldPatchIntact());
    // A new updater may start at once.
    offer("3", goodPackage("3"));
    // Works only if the destroyed updater gave up its place as the one running update in the
    // process.
    ASSERT_TRUE(make().startUpdate());
    ASSERT_TRUE(finish());
    EXPECT_EQ(heard.events, std::vector<std::string>{"success"});
}

}  // namespace
