/*
 * Runs a TCP server on a loopback port the system picks, with its own thread that cuts arriving
 * bytes into frames, records them as requests and answers from a script keyed by command. Test
 * threads change the script, the pacing and the outboxes under one mutex, and write to a pipe when
 * the poll loop has to look again. The loop polls without the lock, then accepts, reads and writes
 * with it held. A condition variable tells waiting tests of new connections, requests and
 * closings. Closed connections stay in the list, marked as closed.
 */
#include "support/game/FakeGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/core/Log.h"
#include "net/FrameWriter.h"

namespace eng::test {

namespace {

sockaddr_in loopbackAddress(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Asks the system which port a socket bound to port 0 was given, in host byte order; 0 when the
// query fails.
int boundPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

}  // namespace

FakeGameServer::FakeGameServer() = default;

FakeGameServer::~FakeGameServer()
{
    stop();
}

// Does nothing and reports success when the thread already exists. The port is known before the
// thread starts, so a client may connect as soon as this returns true.
bool FakeGameServer::start()
{
    if (thread_.joinable()) return true;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) {
        eng::log("FakeGameServer: socket failed (errno %d)", errno);
        return false;
    }
    int reuse = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    // Set on the listening socket before listen, because accepted sockets inherit the size and TCP
    // settles its window scaling during the handshake.
    if (receiveBuffer_ > 0) ::setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, sizeof receiveBuffer_);
    sockaddr_in address = loopbackAddress(0);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 8) != 0 ||
        ::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        eng::log("FakeGameServer: cannot listen (errno %d)", errno);
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    port_ = boundPort(listenFd_);
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

// Ends the thread first, then closes the descriptors, so that the loop never polls one that is
// gone. A second call finds no joinable thread and returns. The recorded requests and the
// connection count are kept.
void FakeGameServer::stop()
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& client : clients_) {
        if (!client->closed) closeLocked(*client);
    }
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    listenFd_ = wakeFds_[0] = wakeFds_[1] = -1;
}

// Binds a port without listening and releases it again, which gives a number where a connection
// should be refused. Returns 0 when no port could be bound.
int FakeGameServer::closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(0);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) port = boundPort(fd);
    if (fd >= 0) ::close(fd);
    return port;
}

std::string FakeGameServer::frame(short command, const std::string& body)
{
    return FrameWriter::encode(command, body).value_or(std::string());
}

std::string FakeGameServer::header(int declaredLength, short command)
{
    return FrameWriter::header(declaredLength, command);
}

// Appends to the fixed reply, so two calls for one command send both frames, in call order, for
// every such request.
void FakeGameServer::answer(short command, short replyCommand, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_[command].fixed += frame(replyCommand, body);
}

void FakeGameServer::answerRaw(short command, std::string bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_[command].fixed += bytes;
}

// Replaces an earlier function for the command; its result follows any fixed reply. The function
// runs on the server thread with the mutex held, so it must not call methods of this server that
// take the mutex.
void FakeGameServer::onRequest(short command, std::function<std::string(const ReceivedRequest&)> reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_[command].computed = std::move(reply);
}

void FakeGameServer::clearScript()
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_.clear();
}

void FakeGameServer::setSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

// The caller must hold the mutex. Connections are stored in the order they were accepted, so the
// search runs from the back and skips closed ones.
FakeGameServer::Client* FakeGameServer::newestLocked()
{
    for (auto it = clients_.rbegin(); it != clients_.rend(); ++it) {
        if (!(*it)->closed) return it->get();
    }
    return nullptr;
}

void FakeGameServer::pushRaw(std::string bytes)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Client* client = newestLocked();
        if (client == nullptr) {
            eng::log("FakeGameServer: push of %zu bytes with no connection dropped", bytes.size());
            return;
        }
        client->outbox.push_back(Outgoing{std::move(bytes), false});
    }
    wake();
}

// Queues a close marker instead of closing at once, so bytes queued earlier are sent before the
// connection ends.
void FakeGameServer::closeClient()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Client* client = newestLocked();
        if (client == nullptr) return;
        client->outbox.push_back(Outgoing{std::string(), true});
    }
    wake();
}

// The sizes are used in turn and start over at the end; an empty list turns chunking off.
void FakeGameServer::setWriteChunks(std::vector<std::size_t> sizes, Micros pause)
{
    // A size of 0 would allow no bytes to be sent, and a list holding only zeros would never get a
    // reply out.
    for (std::size_t& size : sizes) size = std::max<std::size_t>(size, 1);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        writeChunks_ = std::move(sizes);
        writePause_ = pause;
    }
    wake();
}

// While reading is off, arriving bytes stay in the system's buffers, and once these are full the
// peer can send no more.
void FakeGameServer::setReading(bool reading)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reading_ = reading;
    }
    wake();
}

// A limit of 0 means a full buffer per read. The pause counts for each connection separately, from
// its own last read.
void FakeGameServer::setReadPace(std::size_t bytesPerRead, Micros pause)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        readLimit_ = bytesPerRead;
        readPause_ = pause;
    }
    wake();
}

std::vector<ReceivedRequest> FakeGameServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::string FakeGameServer::receivedBytes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::size_t FakeGameServer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return accepted_;
}

std::size_t FakeGameServer::openConnections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return !c->closed; }));
}

// Counts requests since the server was constructed, not since this call, so a count already
// reached returns at once. False when the bound passes first.
bool FakeGameServer::waitForRequests(std::size_t n, Millis bound) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return requests_.size() >= n; });
}

bool FakeGameServer::waitForConnections(std::size_t n, Millis bound) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return accepted_ >= n; });
}

bool FakeGameServer::waitForNoConnection(Millis bound) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [&] {
        return std::none_of(clients_.begin(), clients_.end(), [](const auto& c) { return !c->closed; });
    });
}

// The pipe does not block: when it is full the byte is lost, but those already in it wake the loop
// just as well.
void FakeGameServer::wake()
{
    char byte = 1;
    if (wakeFds_[1] >= 0) {
        [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &byte, 1);
    }
}

void FakeGameServer::run()  // server thread
{
    std::vector<pollfd> fds;
    std::vector<Client*> polled;
    for (;;) {
        fds.clear();
        polled.clear();
        int timeoutMs = 100;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            fds.push_back(pollfd{wakeFds_[0], POLLIN, 0});
            fds.push_back(pollfd{listenFd_, POLLIN, 0});
            const auto now = Clock::now();
            // Shortens the poll to the nearest due time. The cast drops fractions, so 1 ms is
            // added: with 7.6 ms left it waits 8, where 7 would wake too early.
            auto waitFor = [&](Clock::time_point at) {
                auto ms = std::chrono::duration_cast<Millis>(at - now).count() + 1;
                timeoutMs = std::min<int>(timeoutMs, static_cast<int>(std::max<long long>(ms, 0)));
            };
            for (auto& client : clients_) {
                if (client->closed) continue;
                short events = 0;
                if (reading_) {
                    if (now >= client->nextRead)
                        events |= POLLIN;
                    else
                        waitFor(client->nextRead);
                }
                if (!client->outbox.empty()) {
                    if (now >= client->nextWrite)
                        events |= POLLOUT;
                    else
                        waitFor(client->nextWrite);
                }
                fds.push_back(pollfd{client->fd, events, 0});
                polled.push_back(client.get());
            }
        }
        // The lock is not held here, so tests can queue work meanwhile. The pointers in polled
        // stay valid because connections are held by pointer and none is removed from the list.
        if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) return;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(wakeFds_[0], drain, sizeof drain) > 0) {
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        if (fds[1].revents & POLLIN) acceptClient();
        for (std::size_t i = 0; i < polled.size(); ++i) {
            Client& client = *polled[i];
            // The first two poll entries are the pipe and the listening socket, so connection i is
            // at i + 2. One accepted just above is not in polled and waits for the next round.
            const short revents = fds[i + 2].revents;
            if (client.closed) continue;
            if (revents & POLLIN)
                readFrom(client);
            else if ((revents & (POLLHUP | POLLERR)) && !reading_)
                closeLocked(client);
            if (!client.closed && (revents & POLLOUT)) writeTo(client);
        }
    }
}

void FakeGameServer::acceptClient()  // server thread, lock held
{
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    // Pieces written apart must leave apart, not be held back and merged.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto client = std::make_unique<Client>();
    client->fd = fd;
    client->id = static_cast<int>(++accepted_);
    clients_.push_back(std::move(client));
    changed_.notify_all();
}

// Takes one read's worth of bytes, which may hold part of a frame or several, and handles each
// frame that is complete. Replies are queued in request order and sent after the loop.
void FakeGameServer::readFrom(Client& client)  // server thread, lock held
{
    char buffer[65536];
    std::size_t want = readLimit_ > 0 ? std::min(readLimit_, sizeof buffer) : sizeof buffer;
    ssize_t n = ::recv(client.fd, buffer, want, MSG_DONTWAIT);
    if (n < 0) {
        if (errno != EAGAIN && errno != EINTR) closeLocked(client);
        return;
    }
    if (n == 0) {
        closeLocked(client);
        return;
    }
    if (readPause_.count() > 0) client.nextRead = Clock::now() + readPause_;
    std::string_view bytes(buffer, static_cast<std::size_t>(n));
    received_.append(bytes);
    client.stream.append(bytes);
    client.cutter.append(bytes);
    for (;;) {
        WireFrame frame;
        FrameCutter::Result result = client.cutter.next(frame);
        if (result == FrameCutter::Result::NeedMore) break;
        if (result == FrameCutter::Result::Malformed) {
            eng::log("FakeGameServer: malformed request stream (declared length %d), connection %d closed",
                     client.cutter.badLength(), client.id);
            // Requests cut before the bad length stay recorded, but their replies still in the
            // outbox are dropped with the connection.
            closeLocked(client);
            return;
        }
        ReceivedRequest request;
        request.connection = client.id;
        request.command = frame.command;
        // The recorded bytes are the frame's own wire bytes: they end where
        // the bytes still buffered by the cutter begin.
        const std::size_t size = frame.body.size() + 6;
        // A frame is its body plus 6 header bytes. With frames of 8 and 12 bytes in a stream of
        // 20, the first leaves 12 buffered, so it ends at 8 and starts at 0; the second leaves
        // none, ends at 20 and starts at 8.
        const std::size_t end = client.stream.size() - client.cutter.buffered();
        request.bytes = client.stream.substr(end - size, size);
        request.body = std::move(frame.body);
        // A silent server still records the request below; only the scripted reply is left out.
        if (!silent_) {
            auto found = script_.find(request.command);
            if (found != script_.end()) {
                std::string reply = found->second.fixed;
                if (found->second.computed) reply += found->second.computed(request);
                if (!reply.empty()) client.outbox.push_back(Outgoing{std::move(reply), false});
            }
        }
        requests_.push_back(std::move(request));
        changed_.notify_all();
    }
    // Kept while part of a frame is buffered, since its first bytes are needed once the rest
    // arrives.
    if (client.cutter.buffered() == 0) client.stream.clear();
    if (!client.outbox.empty()) writeTo(client);
}

// Sends from the front of the outbox until it is empty, the socket takes no more, a close marker
// is reached or, when chunked, one piece has gone out. What is left waits for the next POLLOUT.
void FakeGameServer::writeTo(Client& client)  // server thread, lock held
{
    const bool chunked = !writeChunks_.empty();
    while (!client.outbox.empty()) {
        if (client.outbox.front().close) {
            closeLocked(client);
            return;
        }
        if (chunked && Clock::now() < client.nextWrite) return;
        std::size_t limit = static_cast<std::size_t>(-1);
        if (chunked) {
            // A chunk may span replies: with sizes 3 and 5 and 10 bytes queued, pieces of 3, 5 and
            // 2 leave, and the next reply's first byte completes the third chunk. The pause begins
            // only when a chunk is complete.
            if (client.chunkLeft == 0) client.chunkLeft = writeChunks_[client.chunkIndex++ % writeChunks_.size()];
            limit = client.chunkLeft;
        }
        std::string piece;
        // Joins queued replies up to the limit but never past a close marker, as bytes behind it
        // must not be sent.
        for (const Outgoing& out : client.outbox) {
            if (out.close || piece.size() >= limit) break;
            piece.append(out.bytes, 0, limit - piece.size());
        }
        ssize_t n = ::send(client.fd, piece.data(), piece.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) {
            if (errno != EAGAIN && errno != EINTR) closeLocked(client);
            return;
        }
        auto left = static_cast<std::size_t>(n);
        while (left > 0) {
            Outgoing& front = client.outbox.front();
            std::size_t take = std::min(left, front.bytes.size());
            front.bytes.erase(0, take);
            left -= take;
            if (front.bytes.empty()) client.outbox.pop_front();
        }
        // An empty push adds no bytes to count off, so it is dropped here; left in place it would
        // keep the outbox from ever being empty.
        while (!client.outbox.empty() && !client.outbox.front().close && client.outbox.front().bytes.empty()) {
            client.outbox.pop_front();
        }
        if (chunked) {
            client.chunkLeft -= static_cast<std::size_t>(n);
            if (client.chunkLeft == 0) client.nextWrite = Clock::now() + writePause_;
            return;
        }
        if (static_cast<std::size_t>(n) < piece.size()) return;
    }
}

// Also called by stop, once the thread has ended. Unsent bytes are discarded, and the notification
// lets waitForNoConnection check again.
void FakeGameServer::closeLocked(Client& client)  // server thread, lock held
{
    if (client.fd >= 0) ::close(client.fd);
    client.fd = -1;
    client.closed = true;
    client.outbox.clear();
    changed_.notify_all();
}

}  // namespace eng::test
