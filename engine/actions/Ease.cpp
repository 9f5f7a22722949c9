/*
 * Wraps one action and bends the fraction it receives. The inner action is started and stopped
 * with the wrapper, but its own step() isn't called from here: the wrapper's clock drives it
 * through update().
 */
#include "engine/actions/Ease.h"

namespace eng {

bool Ease::init(EaseKind curve, Action* action)
{
    // Refusing null here lets the other methods use inner_ unchecked.
    if (action == nullptr) return false;
    curve_ = curve;
    inner_ = action;
    return true;
}

void Ease::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::stop()
{
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

void Ease::update(float t)
{
    inner_->update(easeValue(curve_, t));
}

Action* Ease::clone() const
{
    return create(curve_, inner_->clone());
}

Action* Ease::reversed() const
{
    // Stays as it is for the symmetric in-out curves, which are their own mirror.
    EaseKind mirrored = curve_;
    switch (curve_) {
        case EaseKind::SineIn:
            mirrored = EaseKind::SineOut;
            break;
        case EaseKind::SineOut:
            mirrored = EaseKind::SineIn;
            break;
        case EaseKind::SineInOut:
        case EaseKind::ElasticInOut:
            break;
        case EaseKind::BackOut:
            return nullptr;
    }
    Action* r = inner_->reversed();
    return r == nullptr ? nullptr : create(mirrored, r);
}

}  // namespace eng
