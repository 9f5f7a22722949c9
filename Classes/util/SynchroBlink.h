#pragma once
#include "engine/actions/IntervalAction.h"

/// Blinks its target's opacity from `from` up to `to` and back once per
/// `period` (whole seconds, at least 1), in step with the wall clock, so
/// every node blinking with the same period shows the same opacity at the
/// same moment whenever it started. Normally wrapped in a repeat-forever
/// action. Reference-counted.
class SynchroBlink : public eng::IntervalAction {
public:
    static SynchroBlink* create(float period, int from, int to) { return eng::make<SynchroBlink>(period, from, to); }
    bool init(float period, int from, int to) { return initWithDuration(period, from, to); }
    bool initWithDuration(float period, int from, int to);

    /// Sets the opacity of the wall clock's moment (the action's own
    /// progress is not used).
    void update(float t) override;
    eng::Action* clone() const override;

    /// The position in the current cycle in units of 10 ms.
    long currentTimeInMS() const;

private:
    float period_ = 1;
    int delta_ = 0;
    int from_ = 0;
    int to_ = 0;
};
