#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HubRoad.h"

namespace tkclient {

class Trace;

/// Plays several goals one after the other, each from the hub: when one is
/// done the way back to the hub is walked (Return after Return) and the
/// next starts. The trace marks each goal's start and end. Owned by the
/// bot; main thread.
class TourBot : public HubRoad {
public:
    /// One goal of the tour: its name and how to start it.
    struct Part {
        std::string name;
        std::function<std::unique_ptr<HubRoad>(Fingers)> start;
    };

    TourBot(Trace& trace, Fingers fingers, std::vector<Part> parts);

    void afterFrame() override;
    std::string waitingFor() const override;
    std::string doneText() const override;
    bool expectsAlert() const override { return road_ != nullptr && road_->expectsAlert(); }

private:
    Trace& trace_;
    std::vector<Part> parts_;
    std::size_t next_ = 0;
    std::unique_ptr<HubRoad> road_;
    std::vector<std::string> ended_;
};

}  // namespace tkclient
