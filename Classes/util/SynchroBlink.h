#pragma once
#include <string>

#include "engine/actions/IntervalAction.h"

/// Blinks a node's opacity from `from` up to `to` and back once per period,
/// in phase with the wall clock rather than with its own start, so every
/// node blinking with the same period shows the same opacity at the same
/// moment. Lasts one period (wrap it in a repeat-forever action). Periods
/// under one second blink as one-second periods. Reference-counted.
class SynchroBlink : public eng::IntervalAction {
public:
    static SynchroBlink* create(float period, int from, int to) { return eng::make<SynchroBlink>(period, from, to); }
    bool init(float period, int from, int to) { return initWithDuration(period, from, to); }
    bool initWithDuration(float period, int from, int to);

    /// Sets the opacity for the wall clock's present moment; t is not used.
    void update(float t) override;
    eng::Action* clone() const override;
    std::string params() const override;

    /// The position in the current blink cycle, in units of 10 ms.
    int currentTimeInMS() const;
    /// The opacity for the wall clock's present moment.
    std::uint8_t currentOpacity() const;

    float period() const { return period_; }
    int from() const { return from_; }
    int to() const { return to_; }

private:
    float period_ = 1;
    int delta_ = 0;
    int from_ = 0;
    int to_ = 0;
    // As given, for clone().
    int givenFrom_ = 0;
    int givenTo_ = 0;
};
