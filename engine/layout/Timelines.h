#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/layout/Timeline.h"

namespace eng {

class Action;
class Node;

/// The named timelines of one loaded layout, kept beside its root node for
/// as long as the root lives. run(name) turns a timeline into actions on
/// the nodes it animates (each node's properties at time 0 are set at
/// once); running one stops the one under way. When a timeline reaches
/// its duration every animated property holds its last keyframe's value
/// and the completion callback is told the name. Reference-counted; holds
/// its nodes weakly. Main thread only.
class Timelines : public Object {
public:
    /// The timelines of the layout whose root is `root`, or null when it
    /// declared none.
    static Timelines* of(const Node* root);
    /// Makes and keeps the timelines of `root` (the reader's use).
    static Timelines* attach(Node* root, std::vector<Timeline> timelines);

    bool init(Node* root, std::vector<Timeline> timelines);

    std::vector<std::string> names() const;
    bool has(const std::string& name) const;
    /// The timeline's duration in seconds; 0 when unknown.
    float duration(const std::string& name) const;
    /// The timeline marked to play when the layout is loaded, or "".
    std::string autoPlayName() const;

    /// Starts the named timeline; false (logged) when the layout has none
    /// of that name or its root is gone.
    bool run(const std::string& name);
    /// Stops the timeline under way where it is; no completion call.
    void stop();
    /// The timeline under way, or "".
    const std::string& running() const { return running_; }
    /// Told the name of each timeline that reaches its end.
    void setCompletion(std::function<void(const std::string& name)> fn) { completion_ = std::move(fn); }

private:
    const Timeline* find(const std::string& name) const;
    void finish(const std::string& name);

    struct Running {
        WeakRef<Node> node;
        Ref<Action> action;
    };

    WeakRef<Node> root_;
    std::vector<Timeline> timelines_;
    std::vector<Running> actions_;
    std::string running_;
    std::function<void(const std::string&)> completion_;
};

}  // namespace eng
