#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tkclient {

/// What a run did, for the lines that end its trace: the requests sent and
/// the frames received by command, the requests no frame of their command
/// followed, the screens shown (the classes of the layout registry among
/// them) and the alerts seen. Fed by the runner and the scene watcher;
/// main thread.
class RunSummary {
public:
    void requestSent(short cmd);
    void frameReceived(short cmd);
    void screenShown(const std::string& className);
    void alertShown() { ++alerts_; }

    /// The requests still waiting for a frame of their command, as
    /// "530 (1)" joined by ", "; empty when every request was answered. The
    /// heartbeat is not counted: the server answers none.
    std::string unanswered() const;
    /// The summary: whether the goal was reached, the client's and the
    /// wall clock's time, the screens, the commands, the alerts and the
    /// unanswered requests, one line each.
    std::vector<std::string> lines(bool reached, double clientSeconds, double wallSeconds) const;

private:
    std::map<short, int> sent_;
    std::map<short, int> received_;
    std::map<short, int> pending_;
    std::set<std::string> screens_;
    int alerts_ = 0;
};

}  // namespace tkclient
