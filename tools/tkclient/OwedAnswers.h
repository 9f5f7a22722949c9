#pragma once
#include <chrono>
#include <deque>

namespace tkclient {

/// The requests the game server still owes a frame of their command, with
/// the wall time each was sent. On the stepped clock the client's time must
/// not run ahead of a server that is about to answer: a loaded machine
/// would otherwise see the bot's waits run out on the client's clock while
/// the answer is still on its way. The heartbeat is not counted (the server
/// answers none). Main thread.
class OwedAnswers {
public:
    using Clock = std::chrono::steady_clock;

    void sent(short cmd, Clock::time_point at);
    /// A frame of `cmd` answers the oldest request of that command.
    void received(short cmd);
    /// True while a request sent less than `window` before `now` is unanswered.
    bool owed(Clock::time_point now, Clock::duration window) const;

private:
    struct Request {
        short cmd;
        Clock::time_point at;
    };
    std::deque<Request> requests_;
};

}  // namespace tkclient
