/*
 * Keeps the unanswered requests in the order they were sent, so an answer settles the oldest one
 * of its command.
 */
#include "OwedAnswers.h"

#include <algorithm>

#include "net/Command.h"

namespace tkclient {

namespace {

// Requests never answered are forgotten once this many are kept.
constexpr std::size_t kMostKept = 256;

}  // namespace

void OwedAnswers::sent(short cmd, Clock::time_point at)
{
    if (cmd == kCmdHeartbeat) return;
    requests_.push_back(Request{cmd, at});
    // Each call adds one entry, so dropping one oldest entry holds the limit.
    if (requests_.size() > kMostKept) requests_.pop_front();
}

void OwedAnswers::received(short cmd)
{
    auto it = std::find_if(requests_.begin(), requests_.end(), [cmd](const Request& r) { return r.cmd == cmd; });
    // A frame that matches no request changes nothing.
    if (it != requests_.end()) requests_.erase(it);
}

bool OwedAnswers::owed(Clock::time_point now, Clock::duration window) const
{
    return std::any_of(requests_.begin(), requests_.end(), [&](const Request& r) { return now - r.at < window; });
}

}  // namespace tkclient
