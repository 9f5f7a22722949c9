#pragma once
#include "engine/actions/Action.h"

namespace eng {

/// Base of actions that last a set time and change their target through
/// update(t); project code derives its own (rolling numbers, blinking).
/// A subclass calls initWithDuration() from its init, captures start
/// values in startWithTarget() (calling the base first), applies t in
/// update(), and implements clone() (and reversed() when it has one).
/// Reference-counted.
class IntervalAction : public Action {
public:
    Micros durationMicros() const override { return duration_; }

protected:
    bool initWithDuration(float seconds)
    {
        duration_ = toMicros(seconds);
        return true;
    }
    /// `fresh` (a copy made through create()) given exactly this action's
    /// duration in µs, which seconds as float may not round-trip.
    template <class T>
    T* sameDuration(T* fresh) const
    {
        if (fresh != nullptr) static_cast<IntervalAction*>(fresh)->duration_ = duration_;
        return fresh;
    }
    /// a to b by t, exactly b at t = 1.
    static float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

private:
    Micros duration_ = 0;
};

}  // namespace eng
