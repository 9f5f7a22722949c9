#pragma once
#include <string>

namespace tkclient {

/// One goal the bot plays from the hub, a screen road at a time, once the
/// road into the game has reached the hub. Owned by the bot; main thread.
class HubRoad {
public:
    enum class Status { Playing, Done, Failed };

    virtual ~HubRoad() = default;
    /// One decision after a frame, when the bot's last touch has settled.
    virtual void afterFrame() = 0;
    /// What it waits for, for a time-out's message.
    virtual std::string waitingFor() const = 0;
    /// An alert now is one the road asked for (a confirmation, a result)
    /// rather than a failure.
    virtual bool expectsAlert() const { return false; }
    /// How the bot's run ends when the road is done ("the bot …").
    virtual std::string doneText() const = 0;

    Status status() const { return status_; }
    /// Why it failed, or how it ended.
    const std::string& message() const { return message_; }

protected:
    void fail(const std::string& message)
    {
        status_ = Status::Failed;
        message_ = message;
    }
    void finish(const std::string& message)
    {
        status_ = Status::Done;
        message_ = message;
    }

    Status status_ = Status::Playing;
    std::string message_;
};

}  // namespace tkclient
