#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Action;
class Node;

/// Steps every running action at step 3 of the frame: targets in the order
/// they first received an action (a target whose actions all ended starts
/// over at the end), each target's actions in the order they were run. An
/// action run in frame N first steps in frame N+1 with that frame's dt
/// (after the time scale). A finished action gets update(1) and stop() and
/// is removed in the same pass; actions removed during a pass are not
/// stepped again, ones added during it first step in the next frame.
/// Targets and actions are retained while they run. Pause state belongs to
/// a target's actions (set by add()'s `paused` when it has none). The one
/// instance lives for the process. Main thread only.
class Actions {
public:
    static Actions& shared();

    /// Starts `action` on `target` now (startWithTarget). An action object
    /// runs once: a started one is refused (assert in debug builds).
    void add(Action* action, Node* target, bool paused);
    /// Stops and removes one action.
    void remove(Action* action);
    void removeAllFor(Node* target);
    /// Stops and removes the target's first action with the tag.
    void removeByTag(int tag, Node* target);
    /// The target's first running action with the tag, else null.
    Action* byTag(int tag, const Node* target) const;
    std::size_t countFor(const Node* target) const;
    /// The target's running actions in run order.
    std::vector<Action*> runningFor(const Node* target) const;
    std::size_t targetCount() const { return targets_.size(); }

    void pause(Node* target);
    /// The target's actions count again from the next frame.
    void resume(Node* target);
    bool isPaused(const Node* target) const;

    /// Step 3 of the frame; `dtMicros` is the unscaled frame dt.
    void step(std::int64_t dtMicros);

    /// Every action stopped and removed (test isolation).
    void reset();

private:
    Actions() = default;

    struct Target {
        Node* node = nullptr;
        std::vector<Ref<Action>> actions;
        bool paused = false;
        unsigned long long resumedAt = 0;
    };
    using TargetPtr = std::shared_ptr<Target>;

    Target* find(const Node* target) const;
    void detach(Target& entry, std::size_t index);
    void prune();

    std::vector<TargetPtr> targets_;
    std::unordered_map<const Node*, TargetPtr> byNode_;
    std::vector<Ref<Action>> scratch_;
    int stepping_ = 0;
};

}  // namespace eng
