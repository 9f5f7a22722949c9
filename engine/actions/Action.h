#pragma once
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Node;

/// An action as data: what describe() returns, for tests that check an
/// action tree without running it. Plain value.
struct ActionInfo {
    std::string kind;
    std::int64_t durationMicros = 0;
    int tag = -1;
    /// The kind's parameters as text ("to=(10,20)"), empty when none.
    std::string params;
    /// The node an OnTarget action runs its inner action on; else null.
    const Node* target = nullptr;
    std::vector<ActionInfo> children;

    /// One line: kind, duration, tag, parameters, children in brackets.
    std::string toString() const;
};

/// Something that changes a node over time, stepped by eng::Actions at
/// step 3 of every frame. Time is kept in integer microseconds, so an
/// action of d seconds ends in the frame in which d has elapsed. An action
/// object runs once (clone() for another run). Reference-counted; the
/// manager retains what it runs, composites retain their children.
///
/// Life: startWithTarget() captures start values (at run time); step(dt)
/// adds the frame's dt and calls update(t) with t = elapsed / duration
/// (clamped to 1; 1 at once for duration 0); done() once the duration has
/// elapsed; stop() when it finishes or is removed.
class Action : public Object {
public:
    using Micros = std::int64_t;
    /// Duration of actions that never end.
    static constexpr Micros kForeverMicros = INT64_MAX;
    static constexpr int kInvalidTag = -1;

    /// Seconds to whole microseconds (rounded).
    static Micros toMicros(float seconds);

    /// The kind's name: the class name without the namespace by default.
    virtual std::string kind() const;
    /// Exact duration; kForeverMicros for never-ending actions.
    virtual Micros durationMicros() const = 0;
    float duration() const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The node it runs on, between startWithTarget() and stop().
    Node* target() const { return target_; }
    /// True once started (an action runs once).
    bool isStarted() const { return started_; }
    bool isRunning() const { return running_; }

    virtual void startWithTarget(Node* target);
    /// The end, finished or removed: called once per start.
    virtual void stop();
    virtual void step(Micros dt);
    virtual bool done() const;
    /// t from 0 to 1 (easings may go beyond).
    virtual void update(float t);
    Micros elapsedMicros() const { return elapsed_; }
    /// The part of the elapsed time beyond the duration: what the next
    /// action of a sequence (or the next run of a repeat) starts with.
    Micros leftoverMicros() const;

    /// A fresh, unstarted copy.
    virtual Action* clone() const = 0;
    /// The action played backwards, or null when the kind has no reverse.
    virtual Action* reversed() const;

    virtual std::vector<Action*> children() const { return {}; }
    /// Parameters as text for describe().
    virtual std::string params() const { return {}; }
    virtual ActionInfo describe() const;

protected:
    /// Steps a composite forward to `t` of its duration (under an ease).
    void advanceToFraction(float t);
    /// elapsed / duration clamped to [0, 1]; 1 for duration 0.
    float progress() const;

    Micros elapsed_ = 0;

private:
    friend class Actions;
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
    bool started_ = false;
    bool running_ = false;
    // Bookkeeping of eng::Actions.
    bool managed_ = false;
    unsigned long long addedFrame_ = 0;
};

}  // namespace eng
