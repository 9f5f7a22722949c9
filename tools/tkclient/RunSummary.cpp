/*
 * Keeps a run's tallies and turns them into the closing lines of its trace. Requests and frames
 * are paired by command number alone, through a count of open requests that sending raises and
 * receiving lowers. lines() only reads the tallies, so it can be called at any point of a run.
 */
#include "RunSummary.h"

#include <cstdio>

#include "net/Command.h"
#include "util/CcbLoaderUtil.h"

namespace tkclient {

namespace {

int total(const std::map<short, int>& counts)
{
    int sum = 0;
    for (const auto& entry : counts) sum += entry.second;
    return sum;
}

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

void RunSummary::requestSent(short cmd)
{
    ++sent_[cmd];
    if (cmd != kCmdHeartbeat) ++pending_[cmd];
}

void RunSummary::frameReceived(short cmd)
{
    ++received_[cmd];
    auto it = pending_.find(cmd);
    // One frame settles one request: 530 sent twice and received once leaves "530 (1)". The test
    // against 0 keeps a frame nobody asked for from driving the count negative and hiding a later
    // request.
    if (it != pending_.end() && it->second > 0) --it->second;
}

void RunSummary::screenShown(const std::string& className)
{
    screens_.insert(className);
}

std::string RunSummary::unanswered() const
{
    std::string text;
    for (const auto& [cmd, count] : pending_) {
        // Settled commands stay in the map with a count of 0.
        if (count == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(cmd) + " (" + std::to_string(count) + ")";
    }
    return text;
}

std::vector<std::string> RunSummary::lines(bool reached, double clientSeconds, double wallSeconds) const
{
    int layoutClasses = 0;
    for (const std::string& name : screens_) {
        for (std::size_t i = 0; i < CcbLoaderUtil::entryCount(); ++i) {
            if (name == CcbLoaderUtil::entries()[i].className) {
                ++layoutClasses;
                // Stops at the first match, so a class listed twice in the registry still counts
                // once.
                break;
            }
        }
    }
    const std::string missing = unanswered();
    return {
        std::string("goal ") + (reached ? "reached" : "not reached"),
        "time: " + secondsText(clientSeconds) + " on the client's clock, " + secondsText(wallSeconds) +
            " on the wall clock",
        "screens: " + std::to_string(screens_.size()) + " shown, " + std::to_string(layoutClasses) + " of the " +
            std::to_string(CcbLoaderUtil::entryCount()) + " layout classes",
        "commands: " + std::to_string(total(sent_)) + " requests of " + std::to_string(sent_.size()) + " kinds, " +
            std::to_string(total(received_)) + " frames received of " + std::to_string(received_.size()) + " kinds",
        "alerts: " + std::to_string(alerts_),
        "unanswered: " + (missing.empty() ? std::string("none") : missing),
    };
}

}  // namespace tkclient
