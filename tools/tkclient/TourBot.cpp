/*
 * Runs a list of goals one at a time: each frame either goes to the running goal or walks back to
 * the hub and starts the next one. next_ is advanced at the start, so while road_ is set the
 * running goal is parts_[next_ - 1]. A goal that fails ends the tour with its own message.
 */
#include "TourBot.h"

#include <utility>

#include "Trace.h"

namespace tkclient {

namespace {

constexpr unsigned long long kBackFrames = 60 * 60;

}  // namespace

TourBot::TourBot(Trace& trace, Fingers fingers, std::vector<Part> parts)
    : HubRoad(std::move(fingers)), trace_(trace), parts_(std::move(parts))
{
}

std::string TourBot::waitingFor() const
{
    if (road_ != nullptr) return road_->waitingFor() + " (the tour's " + parts_[next_ - 1].name + ")";
    return next_ < parts_.size() ? "the hub before the tour's " + parts_[next_].name : "nothing";
}

std::string TourBot::doneText() const
{
    std::string names;
    for (const std::string& name : ended_) names += (names.empty() ? "" : ", ") + name;
    return "the bot played the tour: " + names;
}

void TourBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    if (road_ != nullptr) {
        road_->afterFrame();
        if (road_->status() == Status::Failed) {
            fail(road_->message());
            return;
        }
        if (road_->status() != Status::Done) return;
        trace_.line("bot", "the tour's " + parts_[next_ - 1].name + " is done: " + road_->doneText());
        ended_.push_back(parts_[next_ - 1].name);
        road_.reset();
        // The limit on the walk back counts from here, not from the goal's start; the same frame
        // already takes the first step to the hub.
        markStep();
    }
    if (next_ >= parts_.size()) {
        finish(doneText());
        return;
    }
    if (!towardHub()) {
        if (framesInStep() > kBackFrames) fail("no way back to the hub before the tour's " + parts_[next_].name);
        return;
    }
    trace_.line("bot", "the tour's " + parts_[next_].name + " starts");
    road_ = parts_[next_].start(fingers());
    ++next_;
}

}  // namespace tkclient
