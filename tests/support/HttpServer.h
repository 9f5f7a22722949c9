#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace eng::test {

/// What the server does for one path.
struct HttpRoute {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    /// Wait this long before answering (cut short when the server stops).
    int delayMs = 0;
    /// Hold the answer until release(path) (cut short when the server stops).
    bool held = false;
    /// Close the connection without sending anything.
    bool drop = false;
    /// Close the connection after this many body bytes, although the
    /// headers announce the whole body (-1: send it all).
    long cutAfter = -1;
    /// Send the body in pieces of this size with a pause between them
    /// (0: at once).
    std::size_t chunkBytes = 0;
    int chunkDelayMs = 0;
    /// Send the body with chunked transfer coding, without a Content-Length.
    bool chunked = false;
};

/// One request the server saw.
struct HttpRecord {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;
};

/// A real HTTP server on a free 127.0.0.1 port for tests, on cpp-httplib:
/// serves the routes the test set (unknown paths get 404), records every
/// request, and can answer slowly, drop the connection or close it
/// mid-body. With Tls::On it speaks HTTPS with a self-signed test
/// certificate that no client trusts. The test starts and stops it; the
/// destructor stops it. Thread-safe.
class HttpServer {
public:
    enum class Tls { Off, On };

    explicit HttpServer(Tls tls = Tls::Off);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void route(const std::string& path, HttpRoute route);
    /// Lets the held answers of `path` go, and the later ones at once.
    void release(const std::string& path);
    /// Binds and starts serving; false when it cannot.
    [[nodiscard]] bool start();
    void stop();

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" (or https) followed by `path`.
    std::string url(const std::string& path) const;

    std::vector<HttpRecord> requests() const;
    std::size_t requestCount(const std::string& path) const;
    /// Bodies the client stopped reading before their end.
    std::size_t abandonedBodies() const { return abandoned_; }

private:
    void handle(const void* request, void* response);
    bool pause(int ms);
    bool waitForRelease(const std::string& path);
    void dropConnection(int remotePort) const;
    void warmUp();

    Tls tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, HttpRoute> routes_;
    std::vector<HttpRecord> records_;
    std::atomic<std::size_t> abandoned_{0};
};

}  // namespace eng::test
