/*
 * Runs several actions side by side on one target. Each step hands the same dt to every child not
 * yet flagged in finished_; a child that ends is flagged and stopped, and the whole is done once
 * all flags are set.
 */
#include "engine/actions/Parallel.h"

#include <algorithm>

#include "engine/core/List.h"

namespace eng {

Parallel* Parallel::create(const List* actions)
{
    std::vector<Action*> list;
    if (actions != nullptr) {
        for (Object* o : *actions) {
            // Null entries and objects that are not actions fail the cast and are skipped.
            if (auto* a = dynamic_cast<Action*>(o)) list.push_back(a);
        }
    }
    return make<Parallel>(list);
}

bool Parallel::init(const std::vector<Action*>& actions)
{
    for (Action* a : actions) {
        if (a == nullptr) continue;
        actions_.emplace_back(a);
        duration_ = std::max(duration_, a->durationMicros());
    }
    finished_.assign(actions_.size(), false);
    return true;
}

void Parallel::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    // Clears the flags of an earlier run, so the action can be started again.
    finished_.assign(actions_.size(), false);
    for (const Ref<Action>& a : actions_) a->startWithTarget(target);
}

void Parallel::stop()
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i] && actions_[i]->isRunning()) actions_[i]->stop();
        // Flagged even when the child was not running, so done() holds after a stop.
        finished_[i] = true;
    }
    Action::stop();
}

void Parallel::step(Micros dt)
{
    elapsed_ += dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        Action* action = actions_[i].get();
        action->step(dt);
        // A callback of the step may have stopped this action.
        if (!isRunning()) return;
        if (action->done()) {
            // Flagged before the stop, so that if stopping the child leads back into stop() here,
            // this child is passed over.
            finished_[i] = true;
            action->stop();
        }
    }
}

bool Parallel::done() const
{
    // With no children this is true, so an empty Parallel is done at once.
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

Action* Parallel::clone() const
{
    std::vector<Action*> copies;
    for (const Ref<Action>& a : actions_) copies.push_back(a->clone());
    return make<Parallel>(copies);
}

Action* Parallel::reversed() const
{
    std::vector<Action*> copies;
    for (const Ref<Action>& a : actions_) {
        Action* r = a->reversed();
        if (r == nullptr) return nullptr;
        copies.push_back(r);
    }
    return make<Parallel>(copies);
}

std::vector<Action*> Parallel::children() const
{
    std::vector<Action*> out;
    for (const Ref<Action>& a : actions_) out.push_back(a.get());
    return out;
}

}  // namespace eng
