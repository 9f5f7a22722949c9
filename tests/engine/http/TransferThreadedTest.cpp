/*
 * Runs HTTP transfers against a local test server and checks the result code, HTTP status, stored
 * body and log text. Each test registers routes on the fixture's server, points a transfer at one
 * of them and calls perform(), which returns once the transfer has ended. The body goes to memory
 * unless writeToFile() has named an open file. Some tests run the transfer on a worker thread and
 * join it before reading what it wrote. Failures form a table in which each row arranges its own
 * route or address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/http/HttpLimits.h"
#include "engine/http/Transfer.h"
#include "support/HttpServer.h"
#include "support/LoopbackPorts.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::HttpError;
using eng::test::HttpRoute;

// GoogleTest builds a new fixture for each test, so routes and temporary files do not carry over.
// The assertion in SetUp() skips the test body if the server cannot start.
class TransferThreaded : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }
    eng::test::HttpServer server;
    eng::test::TempDir dir;
};

TEST_F(TransferThreaded, VersionFileIntoMemoryAndTheHandleIsReused)
{
    server.route("/version", HttpRoute{200, "2\n  "});
    server.route("/other", HttpRoute{200, "other"});
    eng::Transfer transfer;
    ASSERT_TRUE(transfer.valid());
    transfer.setUrl(server.url("/version"));
    transfer.setConnectTimeout(15);
    eng::TransferResult r = transfer.perform();
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(transfer.body(), "2\n  ");
    // The second request uses the same object, and its body must replace the first one: appending
    // would give "2\n  other".
    transfer.setUrl(server.url("/other"));
    ASSERT_TRUE(transfer.perform().ok());
    EXPECT_EQ(transfer.body(), "other");
}

TEST_F(TransferThreaded, PackageToFileOnAWorkerWithProgress)
{
    std::string body(96 * 1024, '\0');
    // Multiplying by 7 and keeping the low byte runs through all 256 byte values before repeating.
    // The body therefore holds zeros and line ends, which would expose text-mode writing or a copy
    // that stops at a zero.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    HttpRoute slow{200, body, "application/zip"};
    slow.chunkBytes = 16 * 1024;
    slow.chunkDelayMs = 10;
    server.route("/pkg.zip", slow);
    std::vector<std::pair<double, double>> steps;
    eng::TransferResult result;
    std::string path = dir.file("download.tmp");
    // The worker writes steps and result through references without a lock. That works because the
    // test thread touches neither until join() has returned.
    std::thread worker([&] {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        eng::Transfer transfer;
        transfer.setUrl(server.url("/pkg.zip"));
        transfer.writeToFile(file);
        transfer.setProgress([&](double total, double received) {
            steps.emplace_back(total, received);
            return 0;
        });
        result = transfer.perform();
        // Closing flushes what stdio still buffers, so the file must be closed before the test
        // thread reads it back and compares it with the body.
        std::fclose(file);
    });
    worker.join();
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(eng::fs::readFile(path), body);
    ASSERT_GE(steps.size(), 3u);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].second, steps[i - 1].second);
    // The last report must show the full size on both sides: 96 * 1024 gives the pair (98304,
    // 98304).
    EXPECT_EQ(steps.back(), std::make_pair(double(body.size()), double(body.size())));
}

TEST_F(TransferThreaded, ProgressCallbackAborts)
{
    HttpRoute slow{200, std::string(64 * 1024, 'z')};
    slow.chunkBytes = 4096;
    slow.chunkDelayMs = 20;
    server.route("/pkg.zip", slow);
    std::string path = dir.file("part.tmp");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    eng::Transfer transfer;
    transfer.setUrl(server.url("/pkg.zip"));
    transfer.writeToFile(file);
    // A non-zero return stops the transfer. With 4096-byte chunks the limit is reached after about
    // two of the sixteen, so the file keeps at least 8192 bytes but fewer than 65536.
    transfer.setProgress([](double, double received) { return received >= 8192 ? 1 : 0; });
    eng::TransferResult r = transfer.perform();
    std::fclose(file);
    EXPECT_EQ(r.code, HttpError::Aborted) << r.error;
    std::size_t kept = eng::fs::readFile(path)->size();
    EXPECT_GE(kept, 8192u);
    EXPECT_LT(kept, 64u * 1024);
}

// Columns: name, set-up returning the address, connect time-out, code, status.
struct TransferFailure {
    const char* name;
    std::function<std::string(eng::test::HttpServer&)> arrange;
    long connectTimeout;
    HttpError code;
    long status;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in messages
    // instead of its raw bytes.
    friend void PrintTo(const TransferFailure& c, std::ostream* os) { *os << c.name; }
};

class TransferFailures : public TransferThreaded, public ::testing::WithParamInterface<TransferFailure> {};

TEST_P(TransferFailures, EndWithAClearCode)
{
    const TransferFailure& c = GetParam();
    eng::test::RefusingPort refusing;
    std::string url = c.arrange(server);
    // A row that returns no address gets the refusing port. That port object is declared before
    // the worker starts and outlives the join, so it stays held during the attempt.
    if (url.empty()) url = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/v";
    eng::TransferResult r;
    auto started = std::chrono::steady_clock::now();
    std::thread worker([&] {
        eng::Transfer transfer;
        transfer.setUrl(url);
        transfer.setConnectTimeout(c.connectTimeout);
        r = transfer.perform();
    });
    worker.join();
    EXPECT_EQ(r.code, c.code) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.error.empty());
    // The clock covers the worker's whole life, so a row fails if its error is right but comes
    // after four seconds or more.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

INSTANTIATE_TEST_SUITE_P(
    Transfer, TransferFailures,
    ::testing::Values(
        TransferFailure{"status404", [](auto& s) { return s.url("/none"); }, 15, HttpError::HttpStatus, 404},
        TransferFailure{"refused", [](auto&) { return std::string(); }, 15, HttpError::Refused, 0},
        TransferFailure{"truncatedBody",
                        [](auto& s) {
                            // The route has 20000 bytes but is cut after 5000. The status line has
                            // arrived by then, which is why the row expects status 200 together
                            // with Dropped.
                            HttpRoute cut{200, std::string(20000, 'p')};
                            cut.cutAfter = 5000;
                            s.route("/pkg.zip", cut);
                            return s.url("/pkg.zip");
                        },
                        15, HttpError::Dropped, 200},
        TransferFailure{"silentServerCountsAsStall",
                        [](auto& s) {
                            s.route("/version", HttpRoute{200, "3", "text/plain", 10000});
                            return s.url("/version");
                        },
                        1, HttpError::TimedOut, 0},
        TransferFailure{"nameDoesNotResolve", [](auto&) { return std::string("http://tk-no-such-host.invalid/v"); }, 2,
                        HttpError::CouldNotResolve, 0},
        TransferFailure{
            "declaredBodyOverTheCap",
            [](auto& s) {
                s.route("/version", HttpRoute{200, std::string(eng::HttpLimits::kMaxMemoryBodyBytes + 1, 'v')});
                return s.url("/version");
            },
            15, HttpError::TooLarge, 200},
        TransferFailure{"chunkedBodyOverTheCap",
                        [](auto& s) {
                            // A chunked response carries no total length up front, so the excess
                            // can show only while the body is being received. The row above covers
                            // the case where the size is announced.
                            HttpRoute big{200, std::string(eng::HttpLimits::kMaxMemoryBodyBytes + 1, 'v')};
                            big.chunked = true;
                            s.route("/version", big);
                            return s.url("/version");
                        },
                        15, HttpError::TooLarge, 200}),
    eng::test::RowName());

TEST_F(TransferThreaded, AChunkedBodyAtTheCapIsWholeAndOneOverIsLogged)
{
    // The limit is inclusive: exactly kMaxMemoryBodyBytes must arrive whole, and the copy with one
    // more byte must fail. Copying the route keeps chunked set for both.
    HttpRoute full{200, std::string(eng::HttpLimits::kMaxMemoryBodyBytes, 'f')};
    full.chunked = true;
    server.route("/full", full);
    HttpRoute over = full;
    over.body.push_back('f');
    server.route("/over", over);
    eng::Transfer transfer;
    transfer.setUrl(server.url("/full"));
    eng::TransferResult r = transfer.perform();
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(transfer.body().size(), static_cast<std::size_t>(eng::HttpLimits::kMaxMemoryBodyBytes));
    // The log is shared by the process, and the table rows also exceed the cap. Clearing it ties
    // the message to the transfer that follows.
    eng::Log::shared().clear();
    transfer.setUrl(server.url("/over"));
    EXPECT_EQ(transfer.perform().code, HttpError::TooLarge);
    EXPECT_TRUE(eng::Log::shared().contains("body over the size limit"));
}

TEST_F(TransferThreaded, UntrustedCertificateIsRefused)
{
    // This second server speaks TLS and runs beside the fixture's plain one. The handshake has to
    // fail before any content is handed over, hence the check that the body is empty.
    eng::test::HttpServer tls(eng::test::HttpServer::Tls::On);
    ASSERT_TRUE(tls.start());
    tls.route("/version", HttpRoute{200, "9"});
    eng::Transfer transfer;
    transfer.setUrl(tls.url("/version"));
    transfer.setConnectTimeout(5);
    eng::TransferResult r = transfer.perform();
    EXPECT_EQ(r.code, HttpError::Tls) << r.error;
    EXPECT_TRUE(transfer.body().empty());
}

}  // namespace
