/*
 * Runs an inner action on a fixed node, whatever node the wrapper itself is started on. Time,
 * updates and completion go through to the inner action.
 */
#include "engine/actions/OnTarget.h"

#include "engine/scene/Node.h"

namespace eng {

bool OnTarget::init(Node* target, Action* action)
{
    // Refusing null here is what lets the other methods use inner_ unchecked.
    if (target == nullptr || action == nullptr) return false;
    forced_ = target;
    inner_ = action;
    return true;
}

Action::Micros OnTarget::durationMicros() const
{
    return inner_->durationMicros();
}

void OnTarget::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(forced_.get());
}

void OnTarget::stop()
{
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

void OnTarget::step(Micros dt)
{
    elapsed_ += dt;
    inner_->step(dt);
}

bool OnTarget::done() const
{
    return inner_->done();
}

void OnTarget::update(float t)
{
    inner_->update(t);
}

Action* OnTarget::clone() const
{
    return create(forced_.get(), inner_->clone());
}

Action* OnTarget::reversed() const
{
    Action* r = inner_->reversed();
    return r == nullptr ? nullptr : create(forced_.get(), r);
}

ActionInfo OnTarget::describe() const
{
    ActionInfo info = Action::describe();
    // Reports the node really driven, not the one the wrapper was started on.
    info.target = forced_.get();
    return info;
}

}  // namespace eng
