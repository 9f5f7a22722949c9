/*
 * Turns keyframed timelines into engine actions and keeps one Timelines object per layout root in
 * a process-wide table, filled by attach and read by of. Starting a timeline stops the one under
 * way, builds a chain of segments per track, joins the chains of one node side by side, and puts a
 * TimelineEnd on the root to measure the whole duration. When that fires, finish writes the last
 * keyframes, stops what is left and tells the completion callback. The list of running actions and
 * the running name describe the same run, so they are filled and cleared together.
 */
#include "engine/layout/Timelines.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/actions/Ease.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/layout/KeyframeTween.h"
#include "engine/layout/NodeSideTable.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

NodeSideTable<Ref<Timelines>>& table()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static NodeSideTable<Ref<Timelines>>* const t = new NodeSideTable<Ref<Timelines>>();
    return *t;
}

// A track of these types gets Jump segments whatever its easing says, so a Curve is never wrapped
// round one.
bool isDiscrete(PropType type)
{
    return type == PropType::Bool || type == PropType::String || type == PropType::Choice;
}

/// Calls its function once its exact duration in microseconds has passed.
class TimelineEnd : public Action {
public:
    bool init(Micros micros, std::function<void()> fn)
    {
        micros_ = micros;
        fn_ = std::move(fn);
        return true;
    }
    Micros durationMicros() const override { return micros_; }
    void update(float t) override
    {
        // Set before the call, so an update that arrives during or after the function cannot run
        // it a second time.
        if (t < 1.0f || fired_) return;
        fired_ = true;
        // The function may stop this very action: keep it until it returns.
        Ref<Action> self(this);
        if (fn_) fn_();
    }
    // The copy starts unfired and so calls the function once on its own account.
    Action* clone() const override { return make<TimelineEnd>(micros_, fn_); }

private:
    Micros micros_ = 0;
    std::function<void()> fn_;
    bool fired_ = false;
};

/// The track as one action: segments from keyframe to keyframe.
Action* trackAction(const Timeline::Track& track)
{
    // The track must have at least one keyframe, since front() is read unchecked; run skips empty
    // tracks before coming here.
    const PropertyRule* p = track.property;
    const auto& kfs = track.keyframes;
    std::vector<Action*> steps;
    // A first keyframe after time 0 needs a lead-in segment, or all later ones would start too
    // early. With keyframes at 500000 and 800000 the steps last 500000 and 300000 microseconds.
    if (kfs.front().timeMicros > 0) {
        steps.push_back(KeyframeTween::create(kfs.front().timeMicros, p, KeyframeTween::Mode::Jump, kfs.front().value,
                                              kfs.front().value));
    }
    for (std::size_t k = 1; k < kfs.size(); ++k) {
        const Timeline::Keyframe& from = kfs[k - 1];
        const Timeline::Keyframe& to = kfs[k];
        const std::int64_t d = to.timeMicros - from.timeMicros;
        // The easing of the earlier keyframe governs the segment, so the easing of the last
        // keyframe is not read.
        bool jump = isDiscrete(p->animatedType) || from.easing.mode == KeyframeEasing::Mode::Instant;
        Action* segment = KeyframeTween::create(d, p, jump ? KeyframeTween::Mode::Jump : KeyframeTween::Mode::Tween,
                                                from.value, to.value);
        if (!jump && from.easing.mode == KeyframeEasing::Mode::Curve)
            segment = Ease::create(from.easing.curve, segment);
        steps.push_back(segment);
    }
    // A lone keyframe at time 0 makes no segment: run has already applied its value, and null
    // tells it there is nothing to start.
    if (steps.empty()) return nullptr;
    if (steps.size() == 1) return steps.front();
    return make<Sequence>(steps);
}

}  // namespace

Timelines* Timelines::of(const Node* root)
{
    if (root == nullptr) return nullptr;
    Ref<Timelines>* found = table().find(root);
    return found ? found->get() : nullptr;
}

Timelines* Timelines::attach(Node* root, std::vector<Timeline> timelines)
{
    if (root == nullptr) return nullptr;
    Timelines* t = make<Timelines>(root, std::move(timelines));
    if (t == nullptr) return nullptr;
    // The table's reference keeps the object alive; attaching again to the same root puts the new
    // object in place of the old.
    table().at(root) = t;
    return t;
}

bool Timelines::init(Node* root, std::vector<Timeline> timelines)
{
    root_ = root;
    timelines_ = std::move(timelines);
    return true;
}

std::vector<std::string> Timelines::names() const
{
    std::vector<std::string> out;
    for (const Timeline& t : timelines_) out.push_back(t.name);
    return out;
}

bool Timelines::has(const std::string& name) const
{
    return find(name) != nullptr;
}

float Timelines::duration(const std::string& name) const
{
    const Timeline* t = find(name);
    // Divided as double and narrowed last, to keep precision: 1500000 microseconds give 1.5.
    return t ? static_cast<float>(static_cast<double>(t->durationMicros) / 1e6) : 0.0f;
}

std::string Timelines::autoPlayName() const
{
    // If several timelines are marked, the first in document order wins.
    for (const Timeline& t : timelines_) {
        if (t.autoPlay) return t.name;
    }
    return {};
}

// The first of several equal names wins. The pointer leads into timelines_, so it holds only until
// that vector is changed, which init alone does.
const Timeline* Timelines::find(const std::string& name) const
{
    for (const Timeline& t : timelines_) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

bool Timelines::run(const std::string& name)
{
    const Timeline* timeline = find(name);
    Node* root = root_.get();
    if (timeline == nullptr || root == nullptr) {
        logTagged(LogPriority::Error, "layout", "timeline %s: %s", name.c_str(),
                  timeline == nullptr ? "the layout has no timeline of that name" : "its layout is gone");
        return false;
    }
    // Keeps this object alive while the calls below reach into nodes and actions.
    Ref<Timelines> keep(this);
    // Must come before the new actions are recorded, since it empties actions_ and running_. It
    // also comes before the first keyframes are applied, so the old run's actions no longer
    // compete with them.
    stop();

    // One action per node: its tracks side by side, in document order.
    std::vector<std::pair<Node*, std::vector<Action*>>> byNode;
    for (const Timeline::Track& track : timeline->tracks) {
        Node* node = track.node.get();
        if (node == nullptr || track.keyframes.empty()) continue;
        // A keyframe at time 0 shows at once, without waiting for the first action update. A track
        // that starts later is left to its lead-in segment.
        if (track.keyframes.front().timeMicros == 0) {
            track.property->apply(*node, track.keyframes.front().value, ApplyContext{});
        }
        Action* action = trackAction(track);
        if (action == nullptr) continue;
        // A linear search keeps the nodes in the order in which they first appear in the tracks.
        auto it = std::find_if(byNode.begin(), byNode.end(), [node](const auto& e) { return e.first == node; });
        if (it == byNode.end()) {
            byNode.emplace_back(node, std::vector<Action*>{action});
        } else {
            it->second.push_back(action);
        }
    }
    for (auto& [node, actions] : byNode) {
        Action* action = actions.size() == 1 ? actions.front() : make<Parallel>(actions);
        node->run(action);
        actions_.push_back(Running{node, action});
    }
    // Held weakly because this object owns the action through actions_: a strong reference in the
    // callback would close a cycle and neither would be freed.
    WeakRef<Timelines> weak(this);
    // Timed by the timeline's own duration and not by its tracks, so a timeline whose tracks are
    // empty or whose nodes are gone still reaches its end.
    Action* end = make<TimelineEnd>(timeline->durationMicros, [weak, name] {
        if (Timelines* self = weak.get()) self->finish(name);
    });
    root->run(end);
    actions_.push_back(Running{root, end});
    running_ = name;
    return true;
}

void Timelines::stop()
{
    // The list is moved out and the state cleared first, so code that calls back in while an
    // action stops finds no run under way and cannot disturb the loop.
    std::vector<Running> actions = std::move(actions_);
    actions_.clear();
    running_.clear();
    for (Running& r : actions) {
        Node* node = r.node.get();
        if (node != nullptr && r.action->isRunning()) node->stop(r.action.get());
    }
}

void Timelines::finish(const std::string& name)
{
    // An end that belongs to a timeline no longer under way is ignored.
    if (running_ != name) return;
    Ref<Timelines> keep(this);
    // Every property ends on its last keyframe, whatever the frame steps.
    if (const Timeline* timeline = find(name)) {
        for (const Timeline::Track& track : timeline->tracks) {
            if (Node* node = track.node.get(); node != nullptr && !track.keyframes.empty()) {
                track.property->apply(*node, track.keyframes.back().value, ApplyContext{});
            }
        }
    }
    // Comes before the callback so that a timeline started from there is not stopped again here.
    // It also stops the TimelineEnd that made this call; the reference that action holds to itself
    // keeps `name` valid for the callback.
    stop();
    if (completion_) completion_(name);
}

}  // namespace eng
