#include "net/SocketClient.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "net/Command.h"
#include "net/FrameCutter.h"
#include "net/FrameWriter.h"
#include "net/SocketException.h"
#include "net/SocketResponse.h"
#include "net/TCPClientSocket.h"
#include "net/WireLimits.h"

/// One open connection: the socket and the receive thread reading it.
struct SocketClient::Link {
    std::unique_ptr<TCPClientSocket> socket;
    std::thread receiver;
};

SocketClient* SocketClient::instance_ = nullptr;

namespace {

/// The socket error text without its line feed, for one log line.
std::string reasonOf(const SocketException& e)
{
    std::string text = e.message();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

SocketClient* SocketClient::shareSocketClient()
{
    if (instance_ == nullptr) {
        auto* client = new SocketClient();
        client->init();
        instance_ = client;
    }
    return instance_;
}

void SocketClient::resetForTesting()
{
    SocketClient* old = instance_;
    if (old == nullptr) return;
    instance_ = nullptr;
    old->disconnect();
    old->reapAttempts(true);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

bool SocketClient::init()
{
    eng::Scheduler::shared().addTimer(this, &SocketClient::dispatchResponse, 0);
    eng::Scheduler::shared().pause(this);
    return true;
}

SocketClient::~SocketClient()
{
    disconnect();
    reapAttempts(true);
}

bool SocketClient::hasConnection() const
{
    std::lock_guard<std::mutex> lock(linkMutex_);
    return link_ != nullptr;
}

bool SocketClient::isConnected() const
{
    std::lock_guard<std::mutex> lock(linkMutex_);
    return link_ != nullptr && link_->socket->IsConnected();
}

TCPClientSocket* SocketClient::currentSocket() const  // main thread
{
    // Only the main thread removes the link, so the socket stays valid
    // after the lock is released.
    std::lock_guard<std::mutex> lock(linkMutex_);
    return link_ ? link_->socket.get() : nullptr;
}

bool SocketClient::initConnect(bool useDefaultAddress)  // main thread
{
    closeLink();
    reapAttempts(false);
    queue_.open();

    std::string host;
    int port = kDefaultPort;
    if (useDefaultAddress) {
        if (hooks_.defaultIp) host = hooks_.defaultIp();
    } else {
        std::optional<SocketClientHooks::Endpoint> server;
        if (hooks_.chosenServer) server = hooks_.chosenServer();
        if (!server) {
            eng::log("SocketClient: no server chosen, connect failed");
            connectResult_.store(kConnectFailed);
            return true;
        }
        host = server->host;
        port = server->port;
    }

    IPAddress address;
    try {
        address.SetHostName(host.c_str(), false);
    } catch (const SocketException& e) {
        eng::log("SocketClient: cannot resolve \"%s\": %s", host.c_str(), reasonOf(e).c_str());
        connectResult_.store(kConnectFailed);
        return true;
    }

    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> lock(linkMutex_);
        generation = ++generation_;
        connectResult_.store(kConnecting);
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread(&SocketClient::connectThreadMain, this, generation, address, host, port,
                           sendTimeoutMillis_.load(), done);
        attempts_.push_back(Attempt{std::move(thread), done});
    } catch (const std::system_error& e) {
        eng::log("SocketClient: cannot start the connect thread: %s", e.what());
        connectResult_.store(kConnectFailed);
    }
    return true;
}

void SocketClient::connectThreadMain(unsigned generation, IPAddress address, std::string host, int port,
                                     int sendTimeoutMillis, std::shared_ptr<std::atomic<bool>> done)  // connect thread
{
    std::unique_ptr<TCPClientSocket> socket;
    try {
        socket = std::make_unique<TCPClientSocket>(address, port);
        // A blocked write on the main thread gives up after this long
        // without progress (and then returns what it wrote so far).
        timeval timeout{sendTimeoutMillis / 1000, static_cast<suseconds_t>((sendTimeoutMillis % 1000) * 1000)};
        socket->SetSockOpt(SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    } catch (const SocketException& e) {
        eng::log("SocketClient: connect to %s:%d failed: %s", host.c_str(), port, reasonOf(e).c_str());
        socket.reset();
    } catch (...) {
        eng::log("SocketClient: connect to %s:%d failed", host.c_str(), port);
        socket.reset();
    }
    {
        std::lock_guard<std::mutex> lock(linkMutex_);
        if (generation == generation_) {
            if (socket) {
                auto link = std::make_unique<Link>();
                link->socket = std::move(socket);
                try {
                    link->receiver = std::thread(&SocketClient::receiveThreadMain, this, link->socket.get());
                    // Published before the result, so that a poller that sees 1 finds it.
                    link_ = std::move(link);
                    connectionCount_.fetch_add(1);
                    connectResult_.store(kConnected);
                } catch (const std::system_error&) {
                    eng::log("SocketClient: cannot start the receive thread");
                    connectResult_.store(kConnectFailed);
                }
            } else {
                connectResult_.store(kConnectFailed);
            }
        } else if (socket) {
            eng::log("SocketClient: connection to %s:%d from an abandoned attempt closed", host.c_str(), port);
        }
    }
    socket.reset();
    done->store(true);
}

void SocketClient::receiveThreadMain(TCPClientSocket* socket)  // receive thread
{
    FrameCutter cutter;
    std::vector<char> buffer(WireLimits::kReadChunk);
    try {
        bool unusable = false;
        while (!unusable) {
            int n = socket->RecvData(buffer.data(), static_cast<int>(buffer.size()));
            cutter.append(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            bool queued = false;
            for (;;) {
                WireFrame frame;
                FrameCutter::Result result = cutter.next(frame);
                if (result == FrameCutter::Result::NeedMore) break;
                if (result == FrameCutter::Result::Malformed) {
                    eng::log("SocketClient: frame length %d out of range, connection dropped", cutter.badLength());
                    unusable = true;
                    break;
                }
                const short command = frame.command;
                const ResponseQueue::Push pushed = queue_.push(std::move(frame));
                if (pushed == ResponseQueue::Push::Full) {
                    eng::log(
                        "SocketClient: frame %d would take the undispatched frames over %zu bytes, connection "
                        "dropped",
                        command, WireLimits::kMaxQueuedBytes);
                    unusable = true;
                    break;
                }
                queued = pushed == ResponseQueue::Push::Queued || queued;
            }
            if (queued) signalResponse();
        }
    } catch (const SocketException& e) {
        eng::log("SocketClient: connection ended: %s", reasonOf(e).c_str());
    } catch (...) {
        eng::log("SocketClient: connection ended");
    }
    socket->ClearConnected();
}

void SocketClient::signalResponse()  // receive thread
{
    // One wake-up in flight is enough: the dispatch step runs until the
    // queue is empty.
    if (signalPending_.exchange(true)) return;
    eng::runOnMainThread([] {
        SocketClient* client = instance_;
        if (client == nullptr) return;
        client->signalPending_.store(false);
        eng::Scheduler::shared().resume(client);
    });
}

void SocketClient::closeLink()  // main thread
{
    std::unique_ptr<Link> link;
    {
        std::lock_guard<std::mutex> lock(linkMutex_);
        ++generation_;
        link = std::move(link_);
    }
    if (!link) return;
    link->socket->ClearConnected();
    // The receive thread is blocked in a read: shutting the socket down ends
    // it, and the object is released only once the thread is gone.
    try {
        link->socket->Shutdown();
    } catch (const SocketException& e) {
        eng::log("SocketClient: shutdown: %s", reasonOf(e).c_str());
    }
    if (link->receiver.joinable()) link->receiver.join();
}

void SocketClient::reapAttempts(bool all)  // main thread
{
    for (auto it = attempts_.begin(); it != attempts_.end();) {
        if (all || it->done->load()) {
            if (it->thread.joinable()) it->thread.join();
            it = attempts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SocketClient::reconnect()  // main thread
{
    {
        std::lock_guard<std::mutex> lock(linkMutex_);
        if (link_ && connectResult_.load() != kConnectFailed && link_->socket->IsConnected()) return;
    }
    closeLink();
    queue_.close();
    initConnect(false);
    if (hooks_.startCheck) hooks_.startCheck();
}

void SocketClient::disconnect()  // main thread
{
    bool inFlight = std::any_of(attempts_.begin(), attempts_.end(), [](const Attempt& a) { return !a.done->load(); });
    closeLink();
    queue_.close();
    // The abandoned attempt will not report: it failed, as far as pollers go.
    int connecting = kConnecting;
    if (inFlight) connectResult_.compare_exchange_strong(connecting, kConnectFailed);
    reapAttempts(false);
}

bool SocketClient::writeWhole(TCPClientSocket& socket, short cmd, const std::string& frame)  // main thread
{
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const int piece = static_cast<int>(std::min<std::size_t>(frame.size() - sent, INT_MAX));
        try {
            sent += static_cast<std::size_t>(socket.SendData(frame.data() + sent, piece));
        } catch (const SocketException& e) {
            if (e.code() == SocketException::errInterrupted) continue;
            eng::log("SocketClient: write of command %d failed after %zu of %zu bytes: %s", cmd, sent, frame.size(),
                     reasonOf(e).c_str());
            return false;
        }
    }
    return true;
}

bool SocketClient::keepDropped(short cmd, const std::string& body)  // main thread
{
    return hooks_.requestDropped && hooks_.requestDropped(cmd, body);
}

void SocketClient::sendData(short cmd, const std::string& body)  // main thread
{
    TCPClientSocket* socket = currentSocket();
    if (socket == nullptr || !socket->IsConnected()) keepDropped(cmd, body);
    if (socket == nullptr) {
        // While an attempt is under way a new one would only abandon it.
        const bool inFlight =
            std::any_of(attempts_.begin(), attempts_.end(), [](const Attempt& a) { return !a.done->load(); });
        if (!inFlight && hooks_.sessionStarted && hooks_.sessionStarted()) {
            eng::log("SocketClient: no connection, command %d dropped, reconnecting", cmd);
            if (hooks_.setLastSendTime) hooks_.setLastSendTime(eng::Clock::shared().wallNow());
            reconnect();
            return;
        }
        eng::log("SocketClient: no connection, command %d dropped", cmd);
        return;
    }
    if (!socket->IsConnected()) {
        eng::log("SocketClient: connection lost, command %d dropped, reconnecting", cmd);
        // A request that starts a reconnect counts as the last request: an
        // idle session's heartbeat retries an unreachable server every 120 s,
        // not every second.
        if (hooks_.setLastSendTime) hooks_.setLastSendTime(eng::Clock::shared().wallNow());
        reconnect();
        return;
    }
    std::optional<std::string> frame = FrameWriter::encode(cmd, body);
    if (!frame) {
        eng::log("SocketClient: body of %zu bytes too long, command %d dropped", body.size(), cmd);
        return;
    }
    if (hooks_.setLastSendTime) hooks_.setLastSendTime(eng::Clock::shared().wallNow());
    if (!writeWhole(*socket, cmd, *frame)) {
        // Part of the frame may be on the wire: the stream cannot be trusted
        // any more. The connection is dead from now on; the next request
        // reconnects.
        socket->ClearConnected();
        try {
            socket->Shutdown();
        } catch (const SocketException&) {
        }
        // A kept request goes out again after the reconnect: the road into
        // the game must not wait for a later request to notice.
        if (keepDropped(cmd, body)) reconnect();
        return;
    }
    if (hooks_.requestSent) hooks_.requestSent(cmd, body);
    if (cmd != kCmdHeartbeat && hooks_.showLoading) hooks_.showLoading(commandName(cmd));
}

void SocketClient::dispatchResponse(float)  // main thread
{
    std::optional<WireFrame> frame = queue_.take();
    if (!frame) {
        eng::Scheduler::shared().pause(this);
        return;
    }
    if (hooks_.frameReceived) hooks_.frameReceived(frame->command, frame->body);
    eng::Ref<SocketResponse> response = SocketResponse::create();
    response->setCmdKey(eng::Text::create(commandName(frame->command)));
    response->setBody(eng::Text::create(std::move(frame->body)));
    const std::string name = response->getCmdKey()->str();
    eng::Notifications& centre = eng::Notifications::shared();
    // Unknown commands (no observer) are posted all the same: the "l" post
    // may still end a wait. They are logged so that a missing handler shows.
    if (centre.observerCount(name) == 0) {
        eng::log("SocketClient: no observer for %s (%zu bytes)", name.c_str(), response->getBody()->size());
    }
    centre.post(name, response->getBody());
    centre.post(commandWaitName(frame->command));
    // An observer may have disconnected (queue gone) or drained the queue.
    if (queue_.idle()) eng::Scheduler::shared().pause(this);
}
