#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

/// Does nothing for a while (a delay in a sequence). Reference-counted.
class Wait : public IntervalAction {
public:
    static Wait* create(float seconds) { return make<Wait>(seconds); }
    bool init(float seconds) { return initWithDuration(seconds); }
    Action* clone() const override { return sameDuration(create(duration())); }
    Action* reversed() const override { return clone(); }
};

}  // namespace eng
