#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Geometry.h"

namespace eng {
class EditBox;
class Node;
}  // namespace eng

class CardPickerLayer;

namespace tkclient {

class RoadFight;

/// One goal the bot plays from the hub, a screen road at a time, once the
/// road into the game has reached the hub. Owned by the bot; main thread.
class HubRoad {
public:
    enum class Status { Playing, Done, Failed };
    /// Taps a point in design coordinates with a word for the trace.
    using Tap = std::function<void(float x, float y, const std::string& what)>;
    /// Drags a finger from one point to another, then lifts it.
    using Drag = std::function<void(eng::Point from, eng::Point to, const std::string& what)>;
    /// How a road touches the screen: the bot's own taps and drags.
    struct Fingers {
        Tap tap;
        Drag drag;
    };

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
    explicit HubRoad(Fingers fingers) : fingers_(std::move(fingers)) {}

    void tap(float x, float y, const std::string& what) { fingers_.tap(x, y, what); }
    void drag(eng::Point from, eng::Point to, const std::string& what) { fingers_.drag(from, to, what); }
    /// Taps the middle of `node`; fails naming `what` when it is not shown.
    bool tapNode(eng::Node* node, const std::string& what);
    /// Types `text` into `box` as a player does: the first call taps the
    /// box (false), a call once its keyboard is open types and closes it
    /// (true). Fails naming `what` when the box is not shown.
    bool typeInto(eng::EditBox* box, const std::string& text, const std::string& what);
    /// Taps the bar of row `row` of a card picker's current page (right of
    /// the card's head, which opens the card's detail instead); false when
    /// the page does not show that row.
    bool tapPickerRow(CardPickerLayer* picker, int row, const std::string& what);
    /// Plays `fight` a frame on and fails the road with its fault, or with
    /// `stall` when the battle scene has not come within 60 s of this step
    /// (an empty `stall` waits on). True once the fight is done.
    bool fightOn(RoadFight& fight, const std::string& stall);
    /// One step of the way back to the hub as a player goes: true once the
    /// hub is the settled screen; otherwise, at most every half second while
    /// a settled screen shows, a tap on the title bar's Return, or on the
    /// bottom bar's home button where there is none.
    bool towardHub();
    const Fingers& fingers() const { return fingers_; }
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

    /// A new step starts now: framesInStep() counts from here.
    void markStep();
    /// Frames of the client's own clock since the current step started.
    unsigned long long framesInStep() const;

    Status status_ = Status::Playing;
    std::string message_;

private:
    Fingers fingers_;
    unsigned long long stepFrame_ = firstFrame();
    unsigned long long lastBackFrame_ = 0;
    static unsigned long long firstFrame();
};

}  // namespace tkclient
