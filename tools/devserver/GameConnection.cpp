/*
 * Runs one client socket as two linked asynchronous loops, one reading requests and one writing
 * answers, with an idle timer beside them. Bytes go from the read buffer through the frame cutter
 * to the service, and the frames it returns are encoded into an outbox that is written one string
 * at a time. The count of unsent bytes ties the loops together: above the limit reading pauses,
 * and a finished write resumes it. Pending handlers hold a shared pointer to the connection, so
 * start needs an object that a shared pointer already owns.
 */
#include "GameConnection.h"

#include <asio/write.hpp>

#include "engine/core/Log.h"
#include "net/FrameWriter.h"

namespace devserver {

GameConnection::GameConnection(asio::ip::tcp::socket socket, int id, GameService& service,
                               std::chrono::seconds idleTimeout, Closed onClosed)
    : socket_(std::move(socket)),
      idleTimer_(socket_.get_executor()),
      idleTimeout_(idleTimeout),
      service_(service),
      onClosed_(std::move(onClosed))
{
    session_.connection = id;
}

void GameConnection::start()  // network thread
{
    std::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    armIdleTimer();
    readSome();
}

// Reached from a failed read or write, a malformed frame, the timer or the owner. The flag is set
// before anything else, so a repeated call returns at once, late handlers do nothing and onClosed_
// runs a single time.
void GameConnection::close()  // network thread
{
    if (closed_) return;
    closed_ = true;
    std::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    idleTimer_.cancel();
    outbox_.clear();
    pendingBytes_ = 0;
    if (onClosed_) onClosed_(session_.connection);
}

void GameConnection::push(std::vector<WireFrame> frames)  // network thread
{
    if (closed_) return;
    queue(std::move(frames));
}

void GameConnection::readSome()  // network thread
{
    if (closed_ || reading_) return;
    reading_ = true;
    socket_.async_read_some(
        asio::buffer(buffer_),
        [self = shared_from_this()](const std::error_code& error, std::size_t bytes) { self->onRead(error, bytes); });
}

void GameConnection::onRead(const std::error_code& error, std::size_t bytes)  // network thread
{
    reading_ = false;
    if (closed_) return;
    if (error) {
        // End of stream included: a frame cut short by it is dropped.
        if (cutter_.buffered() > 0) {
            eng::log("devserver: connection %d closed in the middle of a frame (%zu bytes dropped)",
                     session_.connection, cutter_.buffered());
        } else {
            eng::log("devserver: connection %d closed (%s)", session_.connection, error.message().c_str());
        }
        close();
        return;
    }
    cutter_.append(std::string_view(buffer_.data(), bytes));
    for (;;) {
        WireFrame request;
        FrameCutter::Result result = cutter_.next(request);
        if (result == FrameCutter::Result::NeedMore) break;
        if (result == FrameCutter::Result::Malformed) {
            eng::log("devserver: connection %d sent a frame of declared length %d; closing it", session_.connection,
                     cutter_.badLength());
            close();
            return;
        }
        // Only a whole frame restarts the idle clock, so a client that trickles bytes without
        // finishing a frame still times out.
        armIdleTimer();
        queue(service_.handle(session_, request));
    }
    // The limit is tested after the whole chunk is answered. With too much unsent no read starts
    // here, and onWritten starts it again once the backlog has shrunk.
    if (pendingBytes_ <= kMaxPendingBytes) readSome();
}

void GameConnection::queue(std::vector<WireFrame> frames)  // network thread
{
    for (WireFrame& frame : frames) {
        std::optional<std::string> bytes = FrameWriter::encode(frame.command, frame.body);
        if (!bytes) {
            eng::log("devserver: connection %d: an answer %d of %zu bytes is too long to send", session_.connection,
                     frame.command, frame.body.size());
            continue;
        }
        // Counts the encoded size, not the body's, because onWritten subtracts the bytes that went
        // to the socket.
        pendingBytes_ += bytes->size();
        outbox_.push_back(std::move(*bytes));
    }
    writeNext();
}

void GameConnection::writeNext()  // network thread
{
    // One write at a time, since overlapping async_write calls could mix their frames on the
    // stream. The front string stays in the outbox as the write's buffer; a push_back on a deque
    // does not move it.
    if (closed_ || writing_ || outbox_.empty()) return;
    writing_ = true;
    asio::async_write(socket_, asio::buffer(outbox_.front()),
                      [self = shared_from_this()](const std::error_code& error, std::size_t bytes) {
                          self->onWritten(error, bytes);
                      });
}

void GameConnection::onWritten(const std::error_code& error, std::size_t bytes)  // network thread
{
    writing_ = false;
    if (closed_) return;
    if (error) {
        eng::log("devserver: connection %d: write failed (%s); closing it", session_.connection,
                 error.message().c_str());
        close();
        return;
    }
    pendingBytes_ -= bytes;
    outbox_.pop_front();
    writeNext();
    if (pendingBytes_ <= kMaxPendingBytes) readSome();
}

void GameConnection::armIdleTimer()  // network thread
{
    if (idleTimeout_.count() <= 0) return;
    // Setting a new expiry cancels the wait in progress, so each whole frame pushes the deadline
    // back.
    idleTimer_.expires_after(idleTimeout_);
    idleTimer_.async_wait([self = shared_from_this()](const std::error_code& error) {
        // A wait replaced by a newer one ends aborted, or (when it had
        // already expired) finds the timer moved into the future.
        if (error || self->closed_ || self->idleTimer_.expiry() > asio::steady_timer::clock_type::now()) return;
        eng::log("devserver: connection %d sent nothing whole for %lld s; closing it", self->session_.connection,
                 static_cast<long long>(self->idleTimeout_.count()));
        self->close();
    });
}

}  // namespace devserver
