/*
 * Runs actions one after another on one target. current_ marks the active child; when that child
 * ends, step stops it, moves on and starts the next with the time left over, so several may end in
 * one frame. The sequence is done when current_ passes the last child.
 */
#include "engine/actions/Sequence.h"

#include "engine/core/List.h"

namespace eng {

namespace {

Action::Micros saturatingAdd(Action::Micros a, Action::Micros b)
{
    // Compares by subtraction so that a sum beyond kForeverMicros is not computed; an endless part
    // makes the whole endless.
    if (a == Action::kForeverMicros || b == Action::kForeverMicros || a > Action::kForeverMicros - b) {
        return Action::kForeverMicros;
    }
    return a + b;
}

}  // namespace

Sequence* Sequence::create(const List* actions)
{
    std::vector<Action*> list;
    if (actions != nullptr) {
        for (Object* o : *actions) {
            if (auto* a = dynamic_cast<Action*>(o)) list.push_back(a);
        }
    }
    return make<Sequence>(list);
}

bool Sequence::init(const std::vector<Action*>& actions)
{
    for (Action* a : actions) {
        if (a == nullptr) continue;
        actions_.emplace_back(a);
        duration_ = saturatingAdd(duration_, a->durationMicros());
    }
    return true;
}

void Sequence::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    current_ = 0;
    // Later children start only when reached, so they capture the values left by those before
    // them.
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::stop()
{
    // Earlier children were stopped in step and later ones have not started. current_ stays put,
    // so a sequence stopped midway does not count as done.
    if (current_ < actions_.size() && actions_[current_]->isRunning()) actions_[current_]->stop();
    Action::stop();
}

void Sequence::step(Micros dt)
{
    elapsed_ += dt;
    Micros remaining = dt;
    while (current_ < actions_.size()) {
        Action* action = actions_[current_].get();
        action->step(remaining);
        // A callback of the step may have stopped this sequence.
        if (!isRunning() || !action->done()) return;
        // Given 15 ms, a 10 ms child leaves 5 ms, which the next child receives in the same frame.
        remaining = action->leftoverMicros();
        action->stop();
        ++current_;
        if (current_ < actions_.size()) actions_[current_]->startWithTarget(target());
    }
}

Action* Sequence::clone() const
{
    std::vector<Action*> copies;
    for (const Ref<Action>& a : actions_) copies.push_back(a->clone());
    return make<Sequence>(copies);
}

Action* Sequence::reversed() const
{
    std::vector<Action*> copies;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        Action* r = (*it)->reversed();
        if (r == nullptr) return nullptr;
        copies.push_back(r);
    }
    return make<Sequence>(copies);
}

std::vector<Action*> Sequence::children() const
{
    std::vector<Action*> out;
    for (const Ref<Action>& a : actions_) out.push_back(a.get());
    return out;
}

}  // namespace eng
