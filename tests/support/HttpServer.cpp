/*
 * Serves HTTP or HTTPS on the loopback address from a table of routes that the test fills, and
 * records the requests it gets. A listening thread passes every request to handle(), which notes
 * it, copies its route and then acts out the delay, hold, dropped connection or slow or cut body
 * the route asks for. One mutex guards the routes, the records and the stopping flag, and one
 * condition variable wakes handlers that wait. stop() has to wake those handlers before it can
 * join the thread.
 */
#include "support/HttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#ifndef TK_TESTS_DIR
#error "TK_TESTS_DIR must name the tests folder"
#endif

namespace eng::test {

namespace {

const char* const kWarmUpPath = "/.tk-warm-up";

// Gives -1 for a descriptor that is not a socket, has no peer or is not IPv4, so a caller may
// probe arbitrary numbers.
int localPort(int fd, bool peer)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size)
                  : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    if (rc != 0 || address.sin_family != AF_INET) return -1;
    return ntohs(address.sin_port);
}

}  // namespace

HttpServer::HttpServer(Tls tls) : tls_(tls) {}

HttpServer::~HttpServer()
{
    stop();
}

void HttpServer::route(const std::string& path, HttpRoute route)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier route for the path; a request already being answered goes on with its
    // own copy.
    routes_[path] = std::move(route);
}

bool HttpServer::start()
{
    if (server_) return true;
    if (tls_ == Tls::On) {
        server_ = std::make_unique<httplib::SSLServer>(TK_TESTS_DIR "/support/data/test-server.crt",
                                                       TK_TESTS_DIR "/support/data/test-server.key");
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    if (!server_->is_valid()) {
        server_.reset();
        return false;
    }
    // One request per connection, so dropping a connection affects no other request.
    server_->set_keep_alive_max_count(1);
    // Every request is answered before routing: httplib's own route table
    // matches with std::regex, which nothing here needs.
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        handle(&req, &res);
        return httplib::Server::HandlerResponse::Handled;
    });
    // The system picks a free port, so url() is of use only after a successful start.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        server_.reset();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Cleared here so that a server can be started again after stop().
        stopping_ = false;
    }
    // The thread uses a plain pointer, which stays valid because stop() joins the thread before it
    // destroys the server.
    httplib::Server* server = server_.get();
    thread_ = std::thread([server] { server->listen_after_bind(); });
    warmUp();
    return true;
}

// httplib builds function-local statics (its table of request methods) on
// the first request. Its worker threads then read them through the inline
// fast path of the static guard, which ThreadSanitizer cannot see in the
// uninstrumented library, so two first requests at once look like a race.
// One whole request served before the test starts builds them on one
// worker; every other worker then takes its jobs from the pool's queue
// after that, under the pool's mutex, which orders it for real.
void HttpServer::warmUp()
{
    if (tls_ == Tls::On) {
        httplib::SSLClient client("127.0.0.1", port_);
        client.enable_server_certificate_verification(false);
        (void)client.Get(kWarmUpPath);
    } else {
        httplib::Client client("127.0.0.1", port_);
        (void)client.Get(kWarmUpPath);
    }
}

void HttpServer::stop()
{
    if (!server_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex and announced before the join: a handler still waiting in a hold or
        // a pause would otherwise keep its worker busy and the join from returning.
        stopping_ = true;
    }
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string HttpServer::url(const std::string& path) const
{
    return std::string(tls_ == Tls::On ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRecord> HttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the test can read it while requests keep arriving.
    return records_;
}

std::size_t HttpServer::requestCount(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [&](const HttpRecord& r) { return r.path == path; }));
}

void HttpServer::release(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changes the table, which waiting handlers look at again, not their copies. The path
        // stays released until route() sets it anew.
        routes_[path].held = false;
    }
    wake_.notify_all();
}

bool HttpServer::waitForRelease(const std::string& path)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Every path shares one condition variable, so a handler woken by another path's release
    // checks its own flag and sleeps on.
    wake_.wait(lock, [&] { return stopping_ || !routes_[path].held; });
    return !stopping_;
}

bool HttpServer::pause(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A plain sleep would hold up stop(); this wait ends as soon as stopping_ is set, and false
    // tells the caller to give up.
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
    return !stopping_;
}

// httplib hides the connection's socket; the one whose peer is the
// request's remote port on our local port is it.
void HttpServer::dropConnection(int remotePort) const
{
    for (int fd = 3; fd < 4096; ++fd) {
        // Both ports must match. With the server on 8080 and a client on 50000, the server's
        // socket has local 8080 and peer 50000, while a client socket in this same process has
        // them the other way round and is passed over. The socket is shut down but not closed, as
        // httplib still owns the descriptor.
        if (localPort(fd, false) == port_ && localPort(fd, true) == remotePort) {
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

void HttpServer::handle(const void* request, void* response)
{
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);
    HttpRoute route;
    bool known = false;
    // Left out of the records, so that tests see and count only their own requests.
    if (req.path == kWarmUpPath) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        HttpRecord record{req.method, req.path, {}};
        // When a header is repeated, the last value stays.
        for (const auto& header : req.headers) record.headers[header.first] = header.second;
        records_.push_back(std::move(record));
        auto it = routes_.find(req.path);
        if (it != routes_.end()) {
            // Copied so that the waits and the sending below run without the mutex.
            route = it->second;
            known = true;
        }
    }
    if (!known) {
        res.status = 404;
        res.set_content("no route", "text/plain");
        return;
    }
    // The delay comes first, then the hold, then the drop, so a route can combine them. Each wait
    // returns early when the server stops.
    if (route.delayMs > 0 && !pause(route.delayMs)) return;
    if (route.held && !waitForRelease(req.path)) return;
    if (route.drop) {
        dropConnection(req.remote_port);
        return;
    }
    res.status = route.status;
    if (route.chunked) {
        // The provider runs after this method has returned, so it shares ownership of the body.
        auto body = std::make_shared<std::string>(route.body);
        res.set_chunked_content_provider(route.contentType, [this, body](size_t offset, httplib::DataSink& sink) {
            // Pieces of at most 64 KiB: a body of 150000 bytes goes out as 65536, 65536 and 18928.
            // An empty body writes nothing and is done at once.
            const size_t n = std::min<size_t>(body->size() - offset, 64 * 1024);
            if (n > 0 && !sink.write(body->data() + offset, n)) {
                // A failed write means the connection is gone; it is counted as abandoned.
                ++abandoned_;
                return false;
            }
            if (offset + n >= body->size()) sink.done();
            return true;
        });
        return;
    }
    // A negative cutAfter means no cut, while 0 cuts before the first byte.
    if (route.cutAfter < 0 && route.chunkBytes == 0) {
        res.set_content(route.body, route.contentType);
        return;
    }
    auto body = std::make_shared<std::string>(route.body);
    // The full size is announced even when the body will be cut, so the client can tell that bytes
    // are missing.
    res.set_content_provider(body->size(), route.contentType,
                             [this, body, route](size_t offset, size_t length, httplib::DataSink& sink) {
                                 if (route.cutAfter >= 0 && offset >= static_cast<size_t>(route.cutAfter)) return false;
                                 size_t n = length;
                                 if (route.chunkBytes > 0) n = std::min(n, route.chunkBytes);
                                 // For a body of 1000 with chunkBytes 400 and cutAfter 600, the
                                 // calls write 400 and then 200, and the third, at offset 600,
                                 // ends the transfer.
                                 if (route.cutAfter >= 0) n = std::min(n, static_cast<size_t>(route.cutAfter) - offset);
                                 // The first piece goes out without the delay.
                                 if (offset > 0 && route.chunkDelayMs > 0 && !pause(route.chunkDelayMs)) return false;
                                 if (!sink.write(body->data() + offset, n)) {
                                     ++abandoned_;
                                     return false;
                                 }
                                 return true;
                             });
}

}  // namespace eng::test
