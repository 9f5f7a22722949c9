/*
 * Drives the shared HTTP client against a loopback server, with the test's own thread acting as
 * the main thread. A test sets up a route, fills in a request, sends it and then pumps: progress
 * and completion reach the callbacks only when the main-thread queue is run. The pump also drains
 * the autorelease pool, so receivers and responses that a test reads afterwards are held by a Ref,
 * while a WeakRef shows when the client has let a target go. Covered are success, a table of
 * failures, cancelling, parallel transfers and sending again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HttpFixture.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/files/FileSystem.h"
#include "engine/http/HttpLimits.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "support/LoopbackPorts.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

using eng::HttpError;
using eng::test::HttpRoute;

// A response target like a scene: counts its handler calls.
struct Receiver : eng::Object {
    bool init() { return true; }
    int calls = 0;
    bool onMain = false;
    // A strong reference, so the response can still be read after the pump has drained the
    // autorelease pool.
    eng::Ref<eng::HttpResponse> last;
    void onHttpRequestCompleted(eng::Http*, eng::HttpResponse* response)
    {
        ++calls;
        onMain = eng::MainThread::isCurrent();
        last = response;
    }
};

// Letters in a fixed order, so that lost, repeated or shifted pieces show up in a comparison. The
// i / 7 term stretches the repeat from 26 bytes to 91; neither 1024 nor 8192 is a multiple of
// that, so swapped chunks of those sizes differ.
std::string pattern(std::size_t n)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 31 + i / 7) % 26);
    return s;
}

using HttpThreaded = HttpFixture;

TEST_F(HttpThreaded, CompletesOnTheMainThreadLaterNeverInsideSend)
{
    server.route("/list", HttpRoute{200, "3\n1 s1 10.0.0.1 9000 1\n"});
    eng::WeakRef<Receiver> watch;
    // Held by a Ref because the pool is drained below while the test still relies on the request.
    eng::Ref<eng::HttpRequest> request = eng::HttpRequest::create();
    {
        // No Ref is kept here on purpose: after the drain the request's callback target is what
        // keeps the receiver alive, and the weak reference can watch it go.
        auto* receiver = eng::make<Receiver>();
        watch = receiver;
        request->setUrl(server.url("/list"));
        request->setTag("getip");
        request->setResponseCallback(receiver, &Receiver::onHttpRequestCompleted);
        eng::Http::shared().send(request);
        EXPECT_EQ(receiver->calls, 0);
    }
    eng::AutoreleasePool::shared().drain();
    ASSERT_TRUE(watch);  // the request keeps its target alive
    // The server answers, but nothing reaches the handler until the main
    // thread runs its queue.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the queue to fill without running it, so the completion is known to be waiting
    // when the call count is checked.
    while (eng::MainThread::pending() == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(watch->calls, 0);
    // One pump both runs the handler and drains the pool, so the receiver may already be gone when
    // the condition is next tested; an expired reference therefore counts as done.
    ASSERT_TRUE(pumpUntil([&] { return !watch || watch->calls > 0; }));
    // The handler ran once, on the main thread, and the target was let go.
    EXPECT_FALSE(watch);
    EXPECT_EQ(eng::Http::shared().pending(), 0u);
    EXPECT_EQ(server.requestCount("/list"), 1u);
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(HttpThreaded, ResponseCarriesStatusBodyAndTag)
{
    std::string body = pattern(5000);
    // A zero byte inside the body shows that it is carried by length and not cut off like a C
    // string.
    body[10] = '\0';
    server.route("/bytes", HttpRoute{200, body});
    eng::Ref<Receiver> receiver = eng::make<Receiver>();
    auto* request = eng::HttpRequest::create();
    request->setUrl(server.url("/bytes"));
    request->setTag("getip");
    request->setResponseCallback(receiver.get(), &Receiver::onHttpRequestCompleted);
    eng::Http::shared().send(request);
    ASSERT_TRUE(pumpUntil([&] { return receiver->calls > 0; }));
    EXPECT_TRUE(receiver->onMain);
    ASSERT_TRUE(receiver->last);
    EXPECT_TRUE(receiver->last->ok());
    EXPECT_EQ(receiver->last->status(), 200);
    EXPECT_EQ(receiver->last->body(), body);
    EXPECT_EQ(receiver->last->request()->tag(), "getip");
    EXPECT_TRUE(receiver->last->error().empty());
}

// Columns: name, how the server (or address) fails, the expected code.
struct FailureCase {
    const char* name;
    // Prepares the server and the request and returns the URL. The marks {refusing}, {silent} and
    // {dir} stand for ports and a folder that exist only once the test body runs, which fills them
    // in.
    std::function<std::string(eng::test::HttpServer&, eng::HttpRequest&)> arrange;
    HttpError code;
    // 0 in the rows that end without a recorded status, 200 in those where the answer had begun
    // and its body then failed.
    long status;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class HttpFailures : public HttpFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailures, EndWithAClearCode)
{
    const FailureCase& c = GetParam();
    eng::test::RefusingPort refusing;
    eng::test::SilentPort silent;
    eng::test::TempDir dir;
    auto* request = eng::HttpRequest::create();
    // Set before arrange is called, so that a row can replace it with a shorter limit.
    request->setTimeout(5);
    std::string url = c.arrange(server, *request);
    url = eng::text::replaceFirst(url, "{refusing}", std::to_string(refusing.port()));
    url = eng::text::replaceFirst(url, "{silent}", std::to_string(silent.port()));
    // The mark is replaced in the request's own setting, since arrange has already stored the path
    // there. Rows that write no file keep their empty path.
    request->setOutputFile(eng::text::replaceFirst(request->outputFile(), "{dir}", dir.path()));
    request->setUrl(url);
    eng::Ref<eng::HttpResponse> got;
    request->setResponseCallback(nullptr, [&](eng::Http*, eng::HttpResponse* r) { got = r; });
    eng::Log::shared().clear();
    eng::Http::shared().send(request);
    // Longer than the 5 seconds the request itself may take, so a timeout is reported by the
    // client before the test gives up.
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(got); }, std::chrono::milliseconds(8000)));
    EXPECT_FALSE(got->ok());
    EXPECT_EQ(got->code(), c.code) << got->error();
    EXPECT_EQ(got->status(), c.status);
    EXPECT_FALSE(got->error().empty());
    EXPECT_TRUE(eng::Log::shared().contains("failed"));
    // A failed download must leave no file behind, neither an empty one nor the part that had
    // arrived.
    if (!request->outputFile().empty()) EXPECT_FALSE(eng::fs::isFile(request->outputFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Http, HttpFailures,
    ::testing::Values(
        FailureCase{"status404",
                    [](auto& s, auto&) {
                        return s.url("/none");  // no route
                    },
                    HttpError::HttpStatus, 404},
        FailureCase{"status503",
                    [](auto& s, auto&) {
                        s.route("/busy", HttpRoute{503, "busy"});
                        return s.url("/busy");
                    },
                    HttpError::HttpStatus, 503},
        FailureCase{"refused", [](auto&, auto&) { return std::string("http://127.0.0.1:{refusing}/"); },
                    HttpError::Refused, 0},
        FailureCase{"nameDoesNotResolve",
                    [](auto&, auto& r) {
                        // The .invalid domain is reserved and never resolves; the shorter limit
                        // bounds the wait where a resolver is slow to say so.
                        r.setTimeout(3);
                        return std::string("http://tk-no-such-host.invalid/list");
                    },
                    HttpError::CouldNotResolve, 0},
        FailureCase{"overallTimeOut",
                    [](auto& s, auto& r) {
                        // The answer is held back for 4 seconds against a limit of 0.3, so the
                        // margin is wide even on a slow machine.
                        s.route("/slow", HttpRoute{200, "late", "text/plain", 4000});
                        r.setTimeout(0.3);
                        return s.url("/slow");
                    },
                    HttpError::TimedOut, 0},
        FailureCase{"connectTimeOut",
                    [](auto&, auto& r) {
                        // Only the connect limit is shortened; the overall one stays at 5 seconds.
                        // Both kinds of timeout carry the same code.
                        r.setConnectTimeout(0.3);
                        return std::string("http://127.0.0.1:{silent}/");
                    },
                    HttpError::TimedOut, 0},
        FailureCase{"droppedBeforeAnswer",
                    [](auto& s, auto&) {
                        HttpRoute drop;
                        drop.drop = true;
                        s.route("/drop", drop);
                        return s.url("/drop");
                    },
                    HttpError::Dropped, 0},
        FailureCase{"closedMidBody",
                    [](auto& s, auto&) {
                        HttpRoute cut{200, std::string(10000, 'x')};
                        // The server closes after 3000 of 10000 bytes. The status line has arrived
                        // by then, hence Dropped together with status 200.
                        cut.cutAfter = 3000;
                        s.route("/cut", cut);
                        return s.url("/cut");
                    },
                    HttpError::Dropped, 200},
        FailureCase{"writeFailed",
                    [](auto& s, auto& r) {
                        s.route("/file", HttpRoute{200, "data"});
                        // There is no slash after the mark: the rows rely on the temporary
                        // folder's path ending in one. The subfolder is not created, so the output
                        // file can't be opened.
                        r.setOutputFile("{dir}missing-folder/out.bin");
                        return s.url("/file");
                    },
                    HttpError::WriteFailed, 0},
        FailureCase{"cutToFileRemovesThePart",
                    [](auto& s, auto& r) {
                        HttpRoute cut{200, std::string(10000, 'x')};
                        cut.cutAfter = 3000;
                        s.route("/cut", cut);
                        r.setOutputFile("{dir}part.bin");
                        return s.url("/cut");
                    },
                    HttpError::Dropped, 200},
        FailureCase{"otherScheme", [](auto&, auto&) { return std::string("file:///etc/passwd"); }, HttpError::BadUrl,
                    0},
        FailureCase{"declaredBodyOverTheCap",
                    [](auto& s, auto&) {
                        // One byte over the cap, with the length declared, so the size is known
                        // before the body arrives.
                        s.route("/big", HttpRoute{200, std::string(eng::HttpLimits::kMaxMemoryBodyBytes + 1, 'b')});
                        return s.url("/big");
                    },
                    HttpError::TooLarge, 200},
        FailureCase{"chunkedBodyOverTheCap",
                    [](auto& s, auto&) {
                        HttpRoute big{200, std::string(eng::HttpLimits::kMaxMemoryBodyBytes + 1, 'b')};
                        // A chunked answer declares no total length, so here the cap can be
                        // enforced only by counting the bytes as they come in.
                        big.chunked = true;
                        s.route("/big", big);
                        return s.url("/big");
                    },
                    HttpError::TooLarge, 200}),
    eng::test::RowName());

TEST_F(HttpThreaded, AChunkedBodyAtTheCapIsWhole)
{
    // Exactly the cap, one byte less than in the failing rows: the limit is inclusive.
    HttpRoute full{200, std::string(eng::HttpLimits::kMaxMemoryBodyBytes, 'f')};
    full.chunked = true;
    server.route("/full", full);
    auto* request = eng::HttpRequest::create();
    request->setUrl(server.url("/full"));
    eng::Ref<eng::HttpResponse> got;
    request->setResponseCallback(nullptr, [&](eng::Http*, eng::HttpResponse* r) { got = r; });
    eng::Http::shared().send(request);
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(got); }, std::chrono::milliseconds(8000)));
    ASSERT_TRUE(got->ok()) << got->error();
    EXPECT_EQ(got->body().size(), static_cast<std::size_t>(eng::HttpLimits::kMaxMemoryBodyBytes));
}

TEST_F(HttpThreaded, ErrorStatusKeepsTheBody)
{
    // An error status makes the request fail, but the server's text is still handed over for the
    // caller to read.
    server.route("/gone", HttpRoute{410, "gone for good"});
    eng::Ref<eng::HttpResponse> got;
    auto* request = eng::HttpRequest::create();
    request->setUrl(server.url("/gone"));
    request->setResponseCallback(nullptr, [&](eng::Http*, eng::HttpResponse* r) { got = r; });
    eng::Http::shared().send(request);
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(got); }));
    EXPECT_EQ(got->code(), HttpError::HttpStatus);
    EXPECT_EQ(got->body(), "gone for good");
}

TEST_F(HttpThreaded, UntrustedCertificateIsRefused)
{
    eng::test::HttpServer tls(eng::test::HttpServer::Tls::On);
    ASSERT_TRUE(tls.start());
    tls.route("/list", HttpRoute{200, "secret list"});
    eng::Ref<eng::HttpResponse> got;
    auto* request = eng::HttpRequest::create();
    request->setUrl(tls.url("/list"));
    request->setResponseCallback(nullptr, [&](eng::Http*, eng::HttpResponse* r) { got = r; });
    eng::Http::shared().send(request);
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(got); }));
    EXPECT_EQ(got->code(), HttpError::Tls) << got->error();
    EXPECT_TRUE(got->body().empty());
    // The certificate is rejected during the handshake, before the request is sent, so the server
    // has no request on record.
    EXPECT_EQ(tls.requestCount("/list"), 0u);
}

TEST_F(HttpThreaded, ProgressOnTheMainThreadReachesTheWholeBodyBeforeTheHandler)
{
    // 64 KiB in pieces of 8 KiB makes 8 pieces, 15 ms apart, which spreads the body over many pump
    // turns.
    HttpRoute slow{200, pattern(64 * 1024)};
    slow.chunkBytes = 8 * 1024;
    slow.chunkDelayMs = 15;
    server.route("/pkg", slow);
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
    bool progressOffMain = false;
    std::size_t progressBeforeHandler = 0;
    eng::Ref<eng::HttpResponse> got;
    auto* request = eng::HttpRequest::create();
    request->setUrl(server.url("/pkg"));
    request->setProgressCallback([&](std::int64_t total, std::int64_t received) {
        // The flag is only ever switched on, so a single report from another thread is enough to
        // fail the test.
        progressOffMain |= !eng::MainThread::isCurrent();
        seen.emplace_back(total, received);
    });
    request->setResponseCallback(nullptr, [&](eng::Http*, eng::HttpResponse* r) {
        got = r;
        // Notes how many reports had come when the handler ran; an equal count at the end means
        // that none came after it.
        progressBeforeHandler = seen.size();
    });
    eng::Http::shared().send(request);
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(got); }));
    ASSERT_TRUE(got->ok()) << got->error();
    EXPECT_FALSE(progressOffMain);
    // At least 3 and not 8, so the test does not depend on getting one report for each piece sent.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(progressBeforeHandler, seen.size());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].second, seen[i - 1].second);
        EXPECT_NE(seen[i], seen[i - 1]);  // no repeats
    }
    const std::pair<std::int64_t, std::int64_t> whole{64 * 1024, 64 * 1024};
    EXPECT_EQ(seen.back(), whole);
}

TEST_F(HttpThreaded, CancelStopsTheTransferAndNoCallbackFollows)
{
    // 40 pieces of 1 KiB, 50 ms apart, take about 2 seconds, which leaves plenty of body unsent
    // when the first report cancels the transfer.
    HttpRoute slow{200, pattern(40 * 1024)};
    slow.chunkBytes = 1024;
    slow.chunkDelayMs = 50;
    server.route("/pkg", slow);
    eng::WeakRef<Receiver> watch;
    int progressCalls = 0;
    auto* request = eng::HttpRequest::create();
    {
        auto* receiver = eng::make<Receiver>();
        watch = receiver;
        request->setUrl(server.url("/pkg"));
        request->setResponseCallback(receiver, &Receiver::onHttpRequestCompleted);
        request->setProgressCallback([&](std::int64_t, std::int64_t received) {
            ++progressCalls;
            // Reports with nothing received yet are let through, so the cancel comes from inside a
            // callback and in the middle of the body.
            if (received > 0) eng::Http::shared().cancel(request);
        });
    }
    // Taken before the first pump: the progress callback uses the raw pointer, and neither the
    // drain nor the cancel may free the request under it.
    eng::Ref<eng::HttpRequest> keep = request;
    eng::Http::shared().send(request);
    ASSERT_TRUE(pumpUntil([&] { return progressCalls > 0 && eng::Http::shared().pending() == 0; }));
    int callsAtCancel = progressCalls;
    EXPECT_FALSE(watch);  // the target was released by the cancel
    // The server sees the client go away long before the body's end.
    ASSERT_TRUE(pumpUntil([&] { return server.abandonedBodies() > 0; }));
    // The condition never holds, so this simply pumps for the full 200 ms and gives a stray
    // callback the chance to show itself. The false result is expected.
    pumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(progressCalls, callsAtCancel);
}

TEST_F(HttpThreaded, CancelBeforeAnyAnswer)
{
    server.route("/slow", HttpRoute{200, "late", "text/plain", 3000});
    bool called = false;
    auto* request = eng::HttpRequest::create();
    request->setUrl(server.url("/slow"));
    request->setResponseCallback(nullptr, [&](eng::Http*, eng::HttpResponse*) { called = true; });
    eng::Http::shared().send(request);
    eng::Http::shared().cancel(request);
    // Checked without a pump in between: the cancel takes effect at once, not on a later
    // main-thread turn.
    EXPECT_EQ(eng::Http::shared().pending(), 0u);
    // Far shorter than the 3 seconds the answer is held back, so what this would catch is a
    // completion delivered because of the cancel.
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_FALSE(called);
}

TEST_F(HttpThreaded, TransfersRunSideBySide)
{
    server.route("/slow", HttpRoute{200, "slow", "text/plain", 1500});
    server.route("/fast", HttpRoute{200, "fast"});
    std::vector<std::string> order;
    // The slow request goes first and is held back for 1.5 seconds. A client that ran one transfer
    // at a time would finish them in sending order, and the result would be "slow", "fast".
    for (const char* path : {"/slow", "/fast"}) {
        auto* request = eng::HttpRequest::create();
        request->setUrl(server.url(path));
        request->setResponseCallback(nullptr,
                                     [&order](eng::Http*, eng::HttpResponse* r) { order.push_back(r->body()); });
        eng::Http::shared().send(request);
    }
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpThreaded, BodyToFileIsOwnerOnly)
{
    std::string body = pattern(20000);
    server.route("/pkg.zip", HttpRoute{200, body});
    eng::test::TempDir dir;
    eng::Ref<eng::HttpResponse> got;
    auto* request = eng::HttpRequest::create();
    request->setUrl(server.url("/pkg.zip"));
    request->setOutputFile(dir.file("pkg.zip"));
    request->setResponseCallback(nullptr, [&](eng::Http*, eng::HttpResponse* r) { got = r; });
    eng::Http::shared().send(request);
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(got); }));
    ASSERT_TRUE(got->ok()) << got->error();
    // With an output file set, the body goes there and is not kept in memory as well.
    EXPECT_TRUE(got->body().empty());
    EXPECT_EQ(eng::fs::readFile(dir.file("pkg.zip")), body);
    EXPECT_EQ(eng::test::fileMode(dir.file("pkg.zip")), 0600);
}

TEST_F(HttpThreaded, HandlerMaySendTheSameRequestAgain)
{
    server.route("/list", HttpRoute{200, "1"});
    eng::WeakRef<Receiver> watch;
    int calls = 0;
    auto* request = eng::HttpRequest::create();
    {
        auto* receiver = eng::make<Receiver>();
        watch = receiver;
        request->setUrl(server.url("/list"));
        // The request is captured as a raw pointer: it owns this callback, so a Ref in here would
        // make it keep itself alive.
        request->setResponseCallback(receiver, [&calls, request](eng::Http* client, eng::HttpResponse*) {
            // Only the first call sends again, so exactly two requests reach the server. The
            // callback has to survive its own first run for the second answer to arrive.
            if (++calls == 1) client->send(request);
        });
    }
    eng::Http::shared().send(request);
    eng::AutoreleasePool::shared().drain();
    // Waiting for the pending count too makes sure that the client has finished with the second
    // round before the receiver's release is checked.
    ASSERT_TRUE(pumpUntil([&] { return calls == 2 && eng::Http::shared().pending() == 0; }));
    EXPECT_FALSE(watch);
    EXPECT_EQ(server.requestCount("/list"), 2u);
}

}  // namespace
