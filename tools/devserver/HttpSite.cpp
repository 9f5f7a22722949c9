#include "HttpSite.h"

#include <httplib.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace devserver {

namespace {

// A request the site serves only so that httplib's first-use statics are
// built before any other request (see start()).
const char* const kWarmUpPath = "/.devserver-warm-up";

}  // namespace

std::string HttpSite::serverListPage(const std::string& host, int gamePort)
{
    return "1\n1 DevServer " + host + " " + std::to_string(gamePort) + " 1\n";
}

HttpSite::HttpSite(std::string serverListPage, std::string patchDir)
    : page_(std::move(serverListPage)), patchDir_(std::move(patchDir))
{
}

HttpSite::~HttpSite()
{
    stop();
}

bool HttpSite::start(const std::string& address, int port)
{
    if (server_) return true;
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(1);
    // Answered before routing: the few fixed paths need no regular
    // expressions (httplib's own route table).
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The payment notify's form fields arrive in the body, which only
        // a route reads.
        if (req.method == "POST" && req.path == kPayNotifyPath) return httplib::Server::HandlerResponse::Unhandled;
        answer(&req, &res);
        return httplib::Server::HandlerResponse::Handled;
    });
    server_->Post(kPayNotifyPath, [this](const httplib::Request& req, httplib::Response& res) { answer(&req, &res); });
    port_ = port == 0 ? server_->bind_to_any_port(address) : (server_->bind_to_port(address, port) ? port : -1);
    if (port_ <= 0) {
        eng::log("devserver: cannot listen for HTTP on %s:%d", address.c_str(), port);
        server_.reset();
        port_ = 0;
        return false;
    }
    httplib::Server* server = server_.get();
    thread_ = std::thread([server] { server->listen_after_bind(); });
    // httplib builds function-local statics on its first request; one whole
    // request served here, before anyone else's, builds them on one worker
    // so that later workers only read them. It also proves the site serves.
    httplib::Client client(address == "0.0.0.0" ? "127.0.0.1" : address, port_);
    client.set_connection_timeout(5);
    if (!client.Get(kWarmUpPath)) {
        eng::log("devserver: the HTTP site on port %d does not answer", port_);
        stop();
        return false;
    }
    return true;
}

void HttpSite::stop()
{
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::optional<std::string> HttpSite::readPatchFile(const char* name) const  // HTTP threads
{
    if (patchDir_.empty()) return std::nullopt;
    const std::string path = eng::fs::join(patchDir_, name);
    // A file that is not there is the normal case of "no patch": no log line.
    if (!eng::fs::isFile(path)) return std::nullopt;
    return eng::fs::readFile(path);
}

void HttpSite::answer(const void* request, void* response) const  // HTTP threads
{
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);
    const bool arena = req.path == kArenaViewPushPath && arenaViewPush_;
    const bool nanban = req.path == kNanbanViewPushPath && nanbanViewPush_;
    const bool five = req.path == kFiveViewPushPath && fiveViewPush_;
    if (req.method == "POST" && (arena || nanban || five)) {
        const std::optional<int> pushed = arena ? arenaViewPush_() : nanban ? nanbanViewPush_() : fiveViewPush_();
        if (!pushed) {
            res.status = 503;
            res.set_content("the game side is not running\n", "text/plain");
            return;
        }
        res.set_content("pushed " + std::to_string(*pushed) + "\n", "text/plain");
        return;
    }
    if (req.method == "POST" && req.path == kPayNotifyPath && payNotify_) {
        const int amount = std::atoi(req.get_param_value("amount").c_str());
        const int count = std::atoi(req.get_param_value("count").c_str());
        if (!req.has_param("extra") || !payNotify_(amount, count, req.get_param_value("extra"))) {
            res.status = 400;
            res.set_content("fail\n", "text/plain");
            return;
        }
        res.set_content("success\n", "text/plain");
        return;
    }
    if (req.method != "GET" && req.method != "HEAD") {
        res.status = 405;
        res.set_content("only GET\n", "text/plain");
        return;
    }
    if (req.path == kWarmUpPath) {
        res.set_content("", "text/plain");
        return;
    }
    if (req.path == kServerListPath) {
        res.set_content(page_, "text/plain");
        return;
    }
    if (req.path == kVersionPath) {
        std::optional<std::string> version = readPatchFile(kVersionFile);
        res.set_content(version ? *version : std::string("-1\n"), "text/plain");
        return;
    }
    if (req.path == kPackagePath) {
        std::optional<std::string> package = readPatchFile(kPackageFile);
        if (package) {
            res.set_content(*package, "application/zip");
            return;
        }
    }
    res.status = 404;
    res.set_content("not found\n", "text/plain");
}

}  // namespace devserver
