#pragma once
#include <cstdint>

#include "engine/actions/IntervalAction.h"

/// Blinks a node's opacity from `from` up to `to` and back once per
/// `period`, in step with the wall clock rather than with the action's own
/// time, so every node blinking with the same period shows the same
/// opacity at the same moment whenever it started. Meant to be wrapped in
/// a repeat-forever action. Periods are whole seconds; one below a second
/// blinks as a one-second period. Reference-counted.
class SynchroBlink : public eng::IntervalAction {
public:
    static SynchroBlink* create(float period, int from, int to) { return eng::make<SynchroBlink>(period, from, to); }
    bool init(float period, int from, int to) { return initWithDuration(period, from, to); }
    bool initWithDuration(float period, int from, int to);

    /// Sets the opacity for the wall clock's position in the cycle.
    void update(float t) override;
    eng::Action* clone() const override;
    std::string params() const override;

    /// The position in the current cycle of the wall clock, in 10 ms units.
    std::int64_t currentTimeInMS() const;

private:
    float period_ = 1;
    int delta_ = 0;
    int from_ = 0;
    int to_ = 0;
};
